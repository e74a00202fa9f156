// The private side of a user-defined feature instance (a marker here).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIUdfFeatureInstancePrivate : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIUdfFeatureInstancePrivate, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIUdfFeatureInstancePrivate);
