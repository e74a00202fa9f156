// Marks a feature that can carry a thread (a hole).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPrtThreadable : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtThreadable, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIPrtThreadable);
