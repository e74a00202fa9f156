// A light annotation set (a set of lightweight annotations, also a cluster element).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSLightSet : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSLightSet, KVRBaseUnknown,
                             "{66664499-6EA0-41CF-9582-10E11DE95351}")
};
KVR_DECLARE_HANDLER(KVRITPSLightSet);
