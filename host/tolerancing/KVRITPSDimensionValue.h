// The dimension-value interface. Every annotation answers it: those that are no dimensions have none of the value attributes that its readers look for.
// It has no methods of its own here.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSDimensionValue : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSDimensionValue, KVRBaseUnknown, "{5EE4A2B1-EF57-4AF7-A026-4D66C2A2FDA5}")
};
KVR_DECLARE_HANDLER(KVRITPSDimensionValue);
