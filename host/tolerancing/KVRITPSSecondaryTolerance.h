// The secondary-tolerance interface, answered by tolerances with a secondary value.
// It has no methods of its own here.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSSecondaryTolerance : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSSecondaryTolerance, KVRBaseUnknown, "{75A60FA0-4006-11D3-A92C-006094B99C4B}")
};
KVR_DECLARE_HANDLER(KVRITPSSecondaryTolerance);
