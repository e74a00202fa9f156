// The code extension on the late type "KVRTPSViewModelServices" whose class factory makes the
// view model services.
#pragma once

#include "om/KVRRegistration.h"

class KVR_EXPORT KVRETPSViewModelServicesCreate : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRETPSViewModelServicesCreate, KVRBaseUnknown)
public:
  // A new KVRTPSViewModelServices in *oPPV (as KVRBaseUnknown); E_FAIL for a null output.
  static HRESULT MakeServices(void** oPPV);
};
