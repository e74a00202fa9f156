// An object that points at another object of the model, possibly of another document.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPrdPointing : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrdPointing, KVRBaseUnknown)
public:
  // position 1: the object pointed at, with a reference; E_FAIL and null when it is gone.
  virtual HRESULT GetPointedObject(KVRBaseUnknown** oObject) = 0;
};
KVR_DECLARE_HANDLER(KVRIPrdPointing);
