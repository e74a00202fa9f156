#include "transfer/KVRETPSUdfSchemaServices.h"

#include "om/KVRICreateInstance.h"
#include "om/KVRRegistration.h"
#include "ttrs/KVRIRGE.h"

// The instance is found through the B-rep element that carries the geometry and the features
// that generated its accesses, or is the geometry itself. This host models neither B-rep
// elements nor user-defined features, so no geometry leads to an instance.
HRESULT KVRETPSUdfSchemaServices::GetUdfFeatureOfRGE(KVRIRGE* iRGE, KVRIUdfFeature**) {
  return iRGE ? E_FAIL : E_INVALIDARG;
}

// The result body and the numbering of its faces come with the geometry tags of schemas.
HRESULT KVRETPSUdfSchemaServices::GetResultBodyOfFeature(KVRISpecObject_var iFeature,
                                                         KVRUnicodeString**, IUnknown*) {
  if (!iFeature)
    return E_INVALIDARG;
  return E_NOTIMPL;
}

// The user feature comes from the host's technological-result services, which this host does
// not have: the lookup fails as their creation would.
HRESULT KVRETPSUdfSchemaServices::GetTechResultFeatureOfRGE(
    KVRIRGE* iRGE, KVRIPrtTechResUserFeature** oUserFeature, KVRISpecObject_var&) {
  if (!iRGE || !oUserFeature)
    return E_INVALIDARG;
  return E_FAIL;
}

// Special texts are not modelled in this host: no object has one.
int KVRETPSUdfSchemaServices::GetSpecialTextFlag(IUnknown*) {
  return 0;
}

// The tool of a feature comes from the host's procedural services, which this host does not
// model: a feature has no mechanical tool here.
HRESULT KVRETPSUdfSchemaServices::GetMechanicalToolOfFeature(KVRISpecObject_var,
                                                             KVRBaseUnknown_var&,
                                                             KVRBaseUnknown_var&) {
  return E_FAIL;
}

namespace {

class TIEKVRITPSUdfSchemaServicesKVRETPSUdfSchemaServices
    : public KVRTie<KVRITPSUdfSchemaServices, KVRETPSUdfSchemaServices> {
public:
  using KVRTie::KVRTie;
  HRESULT GetUdfFeatureOfRGE(KVRIRGE* a, KVRIUdfFeature** b) override {
    return Impl()->GetUdfFeatureOfRGE(a, b);
  }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT Reserved7() override { return E_NOTIMPL; }
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT Reserved9() override { return E_NOTIMPL; }
  HRESULT Reserved10() override { return E_NOTIMPL; }
  HRESULT ReservedOperation() override { return Impl()->ReservedOperation(); }
  HRESULT Reserved12() override { return E_NOTIMPL; }
  HRESULT GetResultBodyOfFeature(KVRISpecObject_var a, KVRUnicodeString** b,
                                 IUnknown* c) override {
    return Impl()->GetResultBodyOfFeature(a, b, c);
  }
  HRESULT GetTechResultFeatureOfRGE(KVRIRGE* a, KVRIPrtTechResUserFeature** b,
                                    KVRISpecObject_var& c) override {
    return Impl()->GetTechResultFeatureOfRGE(a, b, c);
  }
  HRESULT Reserved15() override { return E_NOTIMPL; }
  HRESULT Reserved16() override { return E_NOTIMPL; }
  int GetSpecialTextFlag(IUnknown* a) override { return Impl()->GetSpecialTextFlag(a); }
  HRESULT Reserved18() override { return E_NOTIMPL; }
  HRESULT GetMechanicalToolOfFeature(KVRISpecObject_var a, KVRBaseUnknown_var& b,
                                     KVRBaseUnknown_var& c) override {
    return Impl()->GetMechanicalToolOfFeature(a, b, c);
  }
  HRESULT Reserved20() override { return E_NOTIMPL; }
  HRESULT Reserved21() override { return E_NOTIMPL; }
};

class TIEKVRICreateInstanceKVRETPSUdfSchemaServicesCodeExt
    : public KVRTie<KVRICreateInstance, KVRETPSUdfSchemaServicesCodeExt> {
public:
  using KVRTie::KVRTie;
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_FAIL;
    *oPPV = static_cast<KVRBaseUnknown*>(new KVRETPSUdfSchemaServices);
    return S_OK;
  }
};

} // namespace

KVR_IMPLEMENT_CLASS(KVRETPSUdfSchemaServices, Implementation, "KVRETPSUdfSchemaServices")
KVR_TIE_FORWARDER_ENTRY(KVRITPSUdfSchemaServices, KVRETPSUdfSchemaServices,
                        TIEKVRITPSUdfSchemaServicesKVRETPSUdfSchemaServices)
KVR_IMPLEMENT_CLASS(KVRETPSUdfSchemaServicesCodeExt, CodeExtension, "KVRETPSUdfSchemaServices")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRETPSUdfSchemaServicesCodeExt,
                        TIEKVRICreateInstanceKVRETPSUdfSchemaServicesCodeExt)
