// The technological result of a user feature. Its queries come with the Parts that use them.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPrtTechResUserFeature : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtTechResUserFeature, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIPrtTechResUserFeature);
