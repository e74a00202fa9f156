// The class factory of the DRF services component, on its late type.
#pragma once

#include "om/KVRICreateInstance.h"

class KVR_EXPORT KVRTPSDRFServicesImplCodeExt : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRTPSDRFServicesImplCodeExt, KVRBaseUnknown)
public:
  // A new KVRTPSDRFServicesImpl with its creation reference.
  HRESULT CreateInstance(void** oObject);
};
