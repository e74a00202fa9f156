// A profile tolerance with a shifted tolerance zone.
// It has no methods of its own here.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSShiftedProfileTolerance : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSShiftedProfileTolerance, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITPSShiftedProfileTolerance);
