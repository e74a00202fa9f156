// A datum reference frame annotation (the type marker of its kind); it has no methods of its
// own here.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSReferenceFrame : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSReferenceFrame, KVRBaseUnknown,
                             "{335352E6-432A-11D3-A92D-006094B99C4B}")
};
KVR_DECLARE_HANDLER(KVRITPSReferenceFrame);
