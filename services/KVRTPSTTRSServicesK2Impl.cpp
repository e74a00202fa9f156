#include "services/KVRTPSTTRSServicesK2Impl.h"

#include "om/KVRICreateInstance.h"
#include "services/KVRTPSTTRSServicesTie.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRComponentTables.h"
#include "ttrs/KVRTTRSServices.h"

namespace {

constexpr int kQDMModelManager = 23;
constexpr int kQDMClusterServices = 46;

} // namespace

KVRTPSTTRSServicesK2Impl::KVRTPSTTRSServicesK2Impl() {
  KVRQDMInstantiateComponent(kQDMModelManager, _modelManager.Out());
  KVRQDMInstantiateComponent(kQDMClusterServices, _clusterServices.Out());
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPush(this, "KVRTPSTTRSServicesK2Impl");
}

KVRTPSTTRSServicesK2Impl::~KVRTPSTTRSServicesK2Impl() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPop(this);
}

// A null or removed TTRS cannot be removed; the modeler decides for the others.
HRESULT KVRTPSTTRSServicesK2Impl::RemoveTTRSIfPossible(KVRITTRS* iTTRS) {
  if (!iTTRS || iTTRS->IsNull())
    return E_FAIL;
  return KVRTTRSServices::RemoveTTRSIfPossible(iTTRS);
}

// The other edits and the link queries of K2 TTRS are not built yet.
HRESULT KVRTPSTTRSServicesK2Impl::ChangeTTRSProperties(KVRITTRS*, KVRTTRSCanonicityRespecType,
                                                       KVRMmrTTRSClass, unsigned char) {
  return E_NOTIMPL;
}
HRESULT KVRTPSTTRSServicesK2Impl::ChangeTTRSBlocMath(KVRITTRS*, KVRMathPoint, KVRMathDirection,
                                                     double) {
  return E_NOTIMPL;
}
HRESULT KVRTPSTTRSServicesK2Impl::GetPointingTTRS(KVRIRGE*, KVRITTRSList**) {
  return E_NOTIMPL;
}
HRESULT KVRTPSTTRSServicesK2Impl::GetTPSLinkedToTTRS(KVRITTRS*, KVRITPSList**) {
  return E_NOTIMPL;
}
HRESULT KVRTPSTTRSServicesK2Impl::GetTPSGeomLinkedToTTRS(KVRITTRS*, KVRITPSList**) {
  return E_NOTIMPL;
}
HRESULT KVRTPSTTRSServicesK2Impl::GetTTRSComposedOfTTRS(KVRITTRS*, KVRITTRSList**) {
  return E_NOTIMPL;
}

// The class factory: a new delegate with its two components.
class TIEKVRICreateInstanceKVRTPSTTRSServicesK2Impl
    : public KVRTTRSServicesFactoryTie<KVRTPSTTRSServicesK2Impl> {
public:
  using KVRTTRSServicesFactoryTie::KVRTTRSServicesFactoryTie;
};

// The methods of the component that the K2 delegate answers itself: both list-linking forms
// run its GetTPSLinkedToTTRS, and K1 selection components are not a K2 question. Class
// names, node types and the selection queries of K2 objects are not built yet.
template <class B> class KVRTTRSServicesK2Tie : public B {
public:
  using B::B;
  HRESULT GetTTRSClassNLSName(KVRITTRS*, KVRUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetTTRSNodeType(KVRITTRS*, KVRUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetTPSLinkedToTTRSCreatingList(KVRITTRS* a, KVRITPSList** b) override {
    return this->Impl()->GetTPSLinkedToTTRS(a, b);
  }
  HRESULT GetTPSLinkedToTTRSOfObject(KVRBaseUnknown*, KVRITPSList**, KVRRawCollint*) override {
    return E_NOTIMPL;
  }
  HRESULT GetTTRSOfSelectedObject(KVRBaseUnknown*, int, KVRITTRSList**, KVRRawCollint*) override {
    return E_NOTIMPL;
  }
  HRESULT GetTTRSFromSelection(KVRBaseUnknown*, KVRIUnknownList**) override { return E_NOTIMPL; }
  HRESULT GetK1SelectionComponents(KVRBaseUnknown*, KVRIUnknownList**) override { return E_FAIL; }
};

class TIEKVRITPSTTRSServicesKVRTPSTTRSServicesK2Impl
    : public KVRTTRSServicesK2Tie<
          KVRTTRSServicesTie<KVRITPSTTRSServices, KVRTPSTTRSServicesK2Impl>> {
public:
  using KVRTTRSServicesK2Tie::KVRTTRSServicesK2Tie;
};

class TIEKVRIQDMTTRSServicesKVRTPSTTRSServicesK2Impl
    : public KVRTTRSServicesK2Tie<KVRQDMTTRSServicesTie<KVRTPSTTRSServicesK2Impl>> {
public:
  using KVRTTRSServicesK2Tie::GetTTRSFromSelection;
  using KVRTTRSServicesK2Tie::KVRTTRSServicesK2Tie;
  HRESULT GetTTRSFromSelection(KVRBaseUnknown*, KVRIUnknownList**, int*, KVRBaseUnknown*) override {
    return E_NOTIMPL;
  }
  HRESULT GetTPSAndViewsPointingObject(KVRBaseUnknown*, KVRListValKVRBaseUnknown_var&) override {
    return E_NOTIMPL;
  }
};

KVR_IMPLEMENT_CLASS(KVRTPSTTRSServicesK2Impl, Implementation, "KVRNull")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSTTRSServicesK2Impl,
                        TIEKVRICreateInstanceKVRTPSTTRSServicesK2Impl)
KVR_TIE_FORWARDER_ENTRY(KVRIQDMTTRSServices, KVRTPSTTRSServicesK2Impl,
                        TIEKVRIQDMTTRSServicesKVRTPSTTRSServicesK2Impl)
KVR_TIE_FORWARDER_ENTRY(KVRITPSTTRSServices, KVRTPSTTRSServicesK2Impl,
                        TIEKVRITPSTTRSServicesKVRTPSTTRSServicesK2Impl)
