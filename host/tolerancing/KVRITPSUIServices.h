// The tolerancing UI services of the host (component TPS 26). The positions after the first
// come with the services that call them.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSUIServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSUIServices, KVRBaseUnknown)
public:
  // position 1: how broken geometry shows on annotations: 0 never, 1 as soon as one RGE of the
  // annotation is broken, 2 when all are.
  virtual HRESULT GetBrokenDisplayMode(int& oMode) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSUIServices);
