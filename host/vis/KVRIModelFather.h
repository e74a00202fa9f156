// The objects under which an object is connected in the visualisation graph.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRIModelFather : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIModelFather, KVRBaseUnknown)
public:
  // position 1: a new list (deleted by the caller) holding a copy of the object's fathers, in
  // the order they connected it; null when it has none.
  virtual KVRListValKVRBaseUnknown_var* GetFathers() = 0;
};
KVR_DECLARE_HANDLER(KVRIModelFather);
