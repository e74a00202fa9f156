// The mark of an object that can be the UI-active object of an editor (a product instance).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIUIActivate : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIUIActivate, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIUIActivate);
