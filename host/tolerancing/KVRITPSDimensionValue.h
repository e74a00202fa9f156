// The dimension-value interface {5EE4A2B1...}. Every annotation answers it, so listing the
// objects that point at a TTRS with it gives the annotations that use the TTRS.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSDimensionValue : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSDimensionValue, KVRBaseUnknown,
                             "{5EE4A2B1-EF57-4AF7-A026-4D66C2A2FDA5}")
};
KVR_DECLARE_HANDLER(KVRITPSDimensionValue);
