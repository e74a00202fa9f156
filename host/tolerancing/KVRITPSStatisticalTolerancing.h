// Whether the tolerance of an annotation is statistical.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSStatisticalTolerancing : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSStatisticalTolerancing, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT IsStatistical(KVRBoolean* oStatistical) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSStatisticalTolerancing);
