// A user-defined feature instance, whose result holds the geometry made from its template. Its queries come with the Parts that use them.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIUdfFeature : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIUdfFeature, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIUdfFeature);
