// A drafting object whose consistency can be checked.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIDftCheckableObject : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDftCheckableObject, KVRBaseUnknown)
public:
  // position 1: checks the object and brings it in line with its model.
  virtual HRESULT Check() = 0;
};
KVR_DECLARE_HANDLER(KVRIDftCheckableObject);
