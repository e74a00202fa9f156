// A publication: an element that a product exposes to the products above it.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPrdPublication : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrdPublication, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIPrdPublication);
