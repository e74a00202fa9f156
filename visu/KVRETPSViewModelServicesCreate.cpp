/*
 * Creates the view model services on request: the tie registered on the late type passes the call
 * to the static MakeServices.
 */
#include "visu/KVRETPSViewModelServicesCreate.h"

#include "om/KVRICreateInstance.h"
#include "visu/KVRTPSViewModelServices.h"

HRESULT KVRETPSViewModelServicesCreate::MakeServices(void** oPPV) {
  // The cast below fixes which base the untyped output points at, so a caller must read it back as
  // KVRBaseUnknown.
  if (!oPPV)
    return E_FAIL;
  *oPPV = static_cast<KVRBaseUnknown*>(new KVRTPSViewModelServices);
  return S_OK;
}

class TIEKVRICreateInstanceKVRETPSViewModelServicesCreate
    : public KVRTie<KVRICreateInstance, KVRETPSViewModelServicesCreate> {
public:
  using KVRTie::KVRTie;
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_FAIL;
    return KVRETPSViewModelServicesCreate::MakeServices(oPPV);
  }
};

KVR_IMPLEMENT_CLASS(KVRETPSViewModelServicesCreate, CodeExtension, "KVRTPSViewModelServices")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRETPSViewModelServicesCreate,
                        TIEKVRICreateInstanceKVRETPSViewModelServicesCreate)
