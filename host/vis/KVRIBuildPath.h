// The pick path of a model object below a given path.
#pragma once

#include "om/KVRHandler.h"

class KVRPathElement;

class KVR_EXPORT KVRIBuildPath : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIBuildPath, KVRBaseUnknown)
public:
  // position 1: a new path (one reference for the caller) that runs down to the object: the
  // object's own path when iContext is null, else iContext followed by the objects from
  // below its leaf down to this one. E_FAIL and null when the object does not lie below the
  // context's leaf.
  virtual HRESULT ExtractPathElement(KVRPathElement* iContext, KVRPathElement** oPath) = 0;
};
KVR_DECLARE_HANDLER(KVRIBuildPath);
