// Marks the regular annotation sets that an annotation container or a TTRS container holds;
// containers list their sets through it.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSPrivateSet : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSPrivateSet, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITPSPrivateSet);
