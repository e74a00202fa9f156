// The tolerance-value interface, answered by tolerances.
// It has no methods of its own here.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSToleranceValue : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSToleranceValue, KVRBaseUnknown, "{0A519AE2-3E9F-11D3-A92B-006094B99C4B}")
};
KVR_DECLARE_HANDLER(KVRITPSToleranceValue);
