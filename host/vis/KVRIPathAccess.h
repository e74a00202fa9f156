// The pick path of a host object: its context path and itself.
#pragma once

#include "vis/KVRPathElement.h"

class KVR_EXPORT KVRIPathAccess : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPathAccess, KVRBaseUnknown)
public:
  // position 1: a new path, with one reference for the caller, ending at the object.
  virtual HRESULT GetPath(KVRPathElement** oPath) = 0;
};
KVR_DECLARE_HANDLER(KVRIPathAccess);
