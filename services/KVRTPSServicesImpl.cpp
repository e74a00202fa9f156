/*
 * Exposes the general services through COM-style interfaces and routes two dispatch calls to other
 * components. A call on an interface enters a tie object, which passes it with its arguments to
 * the implementation object, and most calls end in the inherited service code. The dispatch calls
 * end instead in a delegate, another component used through the same KVRIQDMServices interface.
 * Delegates are created on first need and kept in the implementation object, so later calls
 * through either interface of that object reuse them.
 */
#include "services/KVRTPSServicesImpl.h"

#include "feature/LifeCycleObject.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRRegistration.h"
#include "services/KVRITPSServices.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRComponentTables.h"

namespace {

// Component numbers that EnsureDelegate passes to KVRQDMInstantiateComponent. Each belongs to one
// member: 57 fills _K1Delegate and 58 fills _K2Delegate.
constexpr int kK1Delegate = 57;
constexpr int kK2Delegate = 58;

} // namespace

KVRTPSServicesImpl::KVRTPSServicesImpl() = default;

KVRTPSServicesImpl::~KVRTPSServicesImpl() {
  // Counterpart of the KVRTPSPurifyPush in CreateInstance, under the same flag.
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPop(this);
}

// Fills the slot at most once: a delegate already there is kept and iNumber is then ignored. After
// a failure the slot stays null, so the next call tries again.
bool KVRTPSServicesImpl::EnsureDelegate(int iNumber, KVRIQDMServices_var& ioDelegate) {
  if (!ioDelegate) {
    KVRIQDMServices_var made;
    if (SUCCEEDED(KVRQDMInstantiateComponent(iNumber, made.Out())))
      ioDelegate = made;
  }
  // The pointer is tested rather than the result code, so a creation that reports success but
  // yields no object also counts as failure.
  return !!ioDelegate;
}

// Chooses the delegate afresh on each call from the class of the object's implementation. E_FAIL
// comes back for a null object, for one without LifeCycleObject and when the delegate can't be
// created; otherwise the result is the delegate's own. iArgument is passed on unread.
HRESULT KVRTPSServicesImpl::DispatchToGenerationDelegate(IUnknown* iObject, void* iArgument) {
  if (!iObject)
    return E_FAIL;
  // Only this flag outlives the block below; the lifeCycle pointer goes out of scope before the
  // delegate is called.
  bool isK1 = false;
  {
    LifeCycleObject_var lifeCycle;
    if (FAILED(iObject->QueryInterface(LifeCycleObject::ClassIID, lifeCycle.Out())) || !lifeCycle)
      return E_FAIL;
    // A missing implementation is not an error here: isK1 stays false and the object goes to
    // _K2Delegate.
    KVRBaseUnknown* implementation = lifeCycle->GetImpl();
    isK1 = implementation && implementation->IsAKindOf("KVRElement");
  }
  // This must be a reference to the member. With a copy, EnsureDelegate would fill a local
  // variable and a new component would be created on every call.
  KVRIQDMServices_var& delegate = isK1 ? _K1Delegate : _K2Delegate;
  // The number and the slot must follow the same flag. For a KVRElement they are 57 and
  // _K1Delegate, for anything else 58 and _K2Delegate.
  if (!EnsureDelegate(isK1 ? kK1Delegate : kK2Delegate, delegate))
    return E_FAIL;
  return delegate->DispatchToGenerationDelegate(iObject, iArgument);
}

// Needs no choice, as the target is fixed. It shares _K2Delegate with
// DispatchToGenerationDelegate, so whichever runs first creates it for both.
HRESULT KVRTPSServicesImpl::DispatchToK2Delegate(void* iFirst, void* iSecond) {
  if (!EnsureDelegate(kK2Delegate, _K2Delegate))
    return E_FAIL;
  return _K2Delegate->DispatchToK2Delegate(iFirst, iSecond);
}

// The class factory of the component: a new implementation without delegates.
class TIEKVRICreateInstanceKVRTPSServicesImpl
    : public KVRTie<KVRICreateInstance, KVRTPSServicesImpl> {
public:
  using KVRTie::KVRTie;
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_INVALIDARG;
    // The new object is handed out as a KVRBaseUnknown pointer. That base is inherited virtually,
    // so its address may differ from the object's own, and a caller must turn the void pointer
    // back into KVRBaseUnknown and no other type.
    auto* services = new KVRTPSServicesImpl;
    if (KVRTPSPurifyEnv)
      KVRTPSPurifyPush(services, "KVRTPSServicesImpl");
    *oPPV = static_cast<KVRBaseUnknown*>(services);
    return S_OK;
  }
};

// The forwarders. The two methods named as the object's own virtual operations
// (GetContextPath, DispatchToK2Delegate) and the generation dispatch go through the
// implementation; every other method goes straight to KVRTPSServices. Both interfaces share
// their first methods.
template <class I>
class TIEGeneralServicesKVRTPSServicesImpl : public KVRTie<I, KVRTPSServicesImpl> {
public:
  using KVRTie<I, KVRTPSServicesImpl>::KVRTie;
  // The qualified name makes this a non-virtual call: a method of the same name added to
  // KVRTPSServicesImpl would not be reached from here. The "this->" is required because the base
  // class depends on the template parameter.
  HRESULT GetNLSType(const KVRITPS* a, KVRUnicodeString& b) override {
    return this->Impl()->KVRTPSServices::GetNLSType(a, b);
  }
  HRESULT GetNLSSuperType(const KVRITPS* a, KVRUnicodeString& b) override {
    return this->Impl()->KVRTPSServices::GetNLSSuperType(a, b);
  }
  HRESULT GetNLSIcon(const IUnknown* a, KVRUnicodeString& b) override {
    return this->Impl()->KVRTPSServices::GetNLSIcon(a, b);
  }
  HRESULT DispatchToGenerationDelegate(IUnknown* a, void* b) override {
    return this->Impl()->DispatchToGenerationDelegate(a, b);
  }
  HRESULT SetVisu3dModeForAllTPSSets(KVRBoolean a, int b) override {
    return this->Impl()->KVRTPSServices::SetVisu3dModeForAllTPSSets(a, b);
  }
  HRESULT SetWorkbenchContextForAllTPSSets(int a) override {
    return this->Impl()->KVRTPSServices::SetWorkbenchContextForAllTPSSets(a);
  }
  HRESULT EvaluateWorkbenchContext(const KVRUnicodeString& a, KVRBoolean& b) override {
    return this->Impl()->KVRTPSServices::EvaluateWorkbenchContext(a, b);
  }
  // Left unqualified because GetContextPath is virtual in KVRTPSServices, so an override in the
  // object's class takes effect.
  HRESULT GetContextPath(KVRITPSSet* a, KVRPathElement** b) override {
    return this->Impl()->GetContextPath(a, b);
  }
  HRESULT ConvertToParallelOnScreen(KVRITPSSet* a, KVRBoolean b, KVRBoolean c) override {
    return this->Impl()->KVRTPSServices::ConvertToParallelOnScreen(a, b, c);
  }
  HRESULT ConvertTolerance(double a, const char16_t* b, const char16_t* c, double* d,
                           double* e) override {
    return this->Impl()->KVRTPSServices::ConvertTolerance(a, b, c, d, e);
  }
  HRESULT DispatchToK2Delegate(void* a, void* b) override {
    return this->Impl()->DispatchToK2Delegate(a, b);
  }
};

// Adds the methods that KVRIQDMServices has beyond the shared ones. The base is a concrete class
// here, so Impl() is found without "this->".
class TIEKVRIQDMServicesKVRTPSServicesImpl
    : public TIEGeneralServicesKVRTPSServicesImpl<KVRIQDMServices> {
public:
  using TIEGeneralServicesKVRTPSServicesImpl::TIEGeneralServicesKVRTPSServicesImpl;
  // This overload works on the sets the caller lists; the KVRITPSServices tie forwards the one
  // without a list.
  HRESULT UpdateTolerancingSets(KVRTPSGraphicUpdateMode a, KVRITPSList* b, int c) override {
    return Impl()->KVRTPSServices::UpdateTolerancingSets(a, b, c);
  }
  HRESULT GetTPSSetsOfCurrentDocument(KVRITPSList** a) override {
    return Impl()->KVRTPSServices::GetTPSSetsOfCurrentDocument(a);
  }
  HRESULT ConvertParamUnitToMKS(double& a, double& b) override {
    return Impl()->KVRTPSServices::ConvertParamUnitToMKS(a, b);
  }
  HRESULT IsHighLevelFeature(KVRBaseUnknown* a, KVRBoolean& b) override {
    return Impl()->KVRTPSServices::IsHighLevelFeature(a, b);
  }
  HRESULT IsHighLevelPartFeature(KVRBaseUnknown* a, KVRBoolean& b) override {
    return Impl()->KVRTPSServices::IsHighLevelPartFeature(a, b);
  }
  HRESULT IsHighLevelUDFFeature(KVRBaseUnknown* a, KVRBoolean& b) override {
    return Impl()->KVRTPSServices::IsHighLevelUDFFeature(a, b);
  }
  HRESULT IsHighLevelBodyFeature(KVRBaseUnknown* a, KVRBoolean& b) override {
    return Impl()->KVRTPSServices::IsHighLevelBodyFeature(a, b);
  }
  HRESULT ExtractTRPathElement(KVRITerTechRes* a, KVRPathElement** b) override {
    return Impl()->KVRTPSServices::ExtractTRPathElement(a, b);
  }
  HRESULT RetrieveFacesfromTR(const KVRBaseUnknown_var& a, KVRSO** b) override {
    return Impl()->KVRTPSServices::RetrieveFacesfromTR(a, b);
  }
  HRESULT GetReferenceGeomFromConnector(KVRBaseUnknown_var& a) override {
    return Impl()->KVRTPSServices::GetReferenceGeomFromConnector(a);
  }
  HRESULT AddTRGeometryToHSO(KVRBaseUnknown* a, KVRHSO* b, KVRBoolean c, KVRBoolean d) override {
    return Impl()->KVRTPSServices::AddTRGeometryToHSO(a, b, c, d);
  }
  HRESULT GetTRGeomFromFace(KVRPathElement* a, KVRBaseUnknown** b) override {
    return Impl()->KVRTPSServices::GetTRGeomFromFace(a, b);
  }
  HRESULT IsHighLevelTTRS(KVRITTRS* a, KVRBoolean& b) override {
    return Impl()->KVRTPSServices::IsHighLevelTTRS(a, b);
  }
  HRESULT CheckViewOrCapture(IUnknown* a) override {
    return Impl()->KVRTPSServices::CheckViewOrCapture(a);
  }
  HRESULT GetTPSLinkedToHighLevelGeom(KVRITPSTTRSServices* a, KVRPathElement* b,
                                      KVRITPSList** c) override {
    return Impl()->KVRTPSServices::GetTPSLinkedToHighLevelGeom(a, b, c);
  }
  // The path pointer travels by reference, so the service can replace the caller's pointer.
  HRESULT CreateDrwConnectorOnTR(KVRPathElement*& a) override {
    return Impl()->KVRTPSServices::CreateDrwConnectorOnTR(a);
  }
  KVRBoolean CheckValidTTRS(KVRITPS* a, KVRITTRS* b) override {
    return Impl()->KVRTPSServices::CheckValidTTRS(a, b);
  }
  HRESULT IsTTRSGeometryValidForAllTPS(IUnknown* a, KVRBoolean& b) override {
    return Impl()->KVRTPSServices::IsTTRSGeometryValidForAllTPS(a, b);
  }
  HRESULT GetImpactingFeatureList(IUnknown* a, KVRListValKVRBaseUnknown_var& b) override {
    return Impl()->KVRTPSServices::GetImpactingFeatureList(a, b);
  }
  HRESULT GetStandardandSetInfo(IUnknown* a, KVRBoolean& b, KVRBoolean& c, int& d) override {
    return Impl()->KVRTPSServices::GetStandardandSetInfo(a, b, c, d);
  }
  HRESULT GetListOfReferencedStandards(KVRIQDMSet* a, KVRListValKVRUnicodeString& b) override {
    return Impl()->KVRTPSServices::GetListOfReferencedStandards(a, b);
  }
  // The interface takes a raw pointer but the service wants a KVRIQDMSet_var. The temporary made
  // here lasts until the call has returned.
  HRESULT GetListOfEngSymbolsForNotes(KVRIQDMSet* a, KVRListValKVRUnicodeString& b,
                                      KVRListValKVRUnicodeString& c) override {
    return Impl()->KVRTPSServices::GetListOfEngSymbolsForNotes(KVRIQDMSet_var(a), b, c);
  }
  HRESULT GetEngSymbolImage(KVRIQDMSet* a, KVRUnicodeString& b, unsigned char*& c, unsigned int& d,
                            KVRBoolean& e) override {
    return Impl()->KVRTPSServices::GetEngSymbolImage(KVRIQDMSet_var(a), b, c, d, e);
  }
  // Returns the answer itself and no HRESULT, so a caller can't tell a failure from a plain no.
  KVRBoolean Is_ISO_14405_2016_Supported(KVRBaseUnknown* a) override {
    return Impl()->KVRTPSServices::Is_ISO_14405_2016_Supported(KVRBaseUnknown_var(a));
  }
  KVRBoolean IsAsmeOrAnsiStandard(KVRBaseUnknown* a) override {
    return Impl()->KVRTPSServices::IsAsmeOrAnsiStandard(KVRBaseUnknown_var(a));
  }
  KVRBoolean Is_ASME_145_2018_Supported(IUnknown* a, KVRBoolean b) override {
    return Impl()->KVRTPSServices::Is_ASME_145_2018_Supported(a, b);
  }
};

class TIEKVRITPSServicesKVRTPSServicesImpl
    : public TIEGeneralServicesKVRTPSServicesImpl<KVRITPSServices> {
public:
  using TIEGeneralServicesKVRTPSServicesImpl::TIEGeneralServicesKVRTPSServicesImpl;
  HRESULT UpdateTolerancingSets(KVRTPSGraphicUpdateMode a, int b) override {
    return Impl()->KVRTPSServices::UpdateTolerancingSets(a, b);
  }
};

// Each entry ties an interface to the implementation and to the tie class that serves it, so a
// renamed tie class must be changed here too.
KVR_IMPLEMENT_CLASS(KVRTPSServicesImpl, Implementation, "KVRTPSServicesImpl")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSServicesImpl,
                        TIEKVRICreateInstanceKVRTPSServicesImpl)
KVR_TIE_FORWARDER_ENTRY(KVRIQDMServices, KVRTPSServicesImpl, TIEKVRIQDMServicesKVRTPSServicesImpl)
KVR_TIE_FORWARDER_ENTRY(KVRITPSServices, KVRTPSServicesImpl, TIEKVRITPSServicesKVRTPSServicesImpl)
