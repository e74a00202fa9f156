/*
 * Creates DRF services objects on request: a KVRICreateInstance call enters through the tie class,
 * which forwards it to the extension's CreateInstance.
 */
#include "drf/KVRTPSDRFServicesImplCodeExt.h"

#include "drf/KVRTPSDRFServicesImpl.h"
#include "om/KVRRegistration.h"

#include <new>

HRESULT KVRTPSDRFServicesImplCodeExt::CreateInstance(void** oObject) {
  if (!oObject)
    return E_INVALIDARG;
  *oObject = nullptr;
  // A failed allocation gives null here, not std::bad_alloc, and so becomes E_FAIL with *oObject
  // already cleared.
  auto* services = new (std::nothrow) KVRTPSDRFServicesImpl;
  if (!services)
    return E_FAIL;
  *oObject = static_cast<KVRBaseUnknown*>(services);
  // The void* holds a KVRBaseUnknown address, so callers must cast it back to that type first.
  return S_OK;
}

class TIEKVRICreateInstanceKVRTPSDRFServicesImplCodeExt
    : public KVRTie<KVRICreateInstance, KVRTPSDRFServicesImplCodeExt> {
public:
  using KVRTie::KVRTie;
  HRESULT CreateInstance(void** oObject) override { return Impl()->CreateInstance(oObject); }
};

KVR_IMPLEMENT_CLASS(KVRTPSDRFServicesImplCodeExt, CodeExtension, "KVRTPSDRFServicesImpl")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSDRFServicesImplCodeExt,
                        TIEKVRICreateInstanceKVRTPSDRFServicesImplCodeExt)
