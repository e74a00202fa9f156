// Whether a constructed geometry is available (shown in the set's lists).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMCGAvailability : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMCGAvailability, KVRBaseUnknown)
public:
  // position 1: the availability byte; writes nothing while it was never set, so the caller's
  // value stands (1 by the callers' convention).
  virtual HRESULT GetAvailability(KVRBoolean* oAvailable) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMCGAvailability);
