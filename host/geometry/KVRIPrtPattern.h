// Marker of a pattern feature of the part modeler (the features it repeats are its items).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPrtPattern : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtPattern, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIPrtPattern);
