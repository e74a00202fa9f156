// The objects that point at a model object (TTRS that represent it, annotations on it).
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRIPointingObjects : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPointingObjects, KVRBaseUnknown)
public:
  // position 1: a new list, deleted by the caller, of the pointing objects that answer iIID,
  // in the order they came to point at the object; null when there are none.
  virtual KVRListValKVRBaseUnknown_var* ListPointingObjects(const IID& iIID) = 0;
};
KVR_DECLARE_HANDLER(KVRIPointingObjects);
