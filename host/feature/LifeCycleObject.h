// The life cycle of a model object. The object that implements it tells the generation of
// the model it belongs to: K1 objects are a kind of "KVRElement".
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT LifeCycleObject : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(LifeCycleObject, KVRBaseUnknown)
public:
  // position 1: removes the object from the model (iMode 0 or 1).
  virtual HRESULT remove(int iMode) = 0;
};
KVR_DECLARE_HANDLER(LifeCycleObject);
