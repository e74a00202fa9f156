// The properties a feature keeps under a name.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIProperty : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIProperty, KVRBaseUnknown)
public:
  // position 1: 1 when the feature holds a property of that name, else 0.
  virtual int is_property_defined(const char* iName) = 0;
};
KVR_DECLARE_HANDLER(KVRIProperty);
