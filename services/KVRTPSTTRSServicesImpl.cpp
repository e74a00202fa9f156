/*
 * Routes TTRS service calls to one of two delegates, chosen by whether the object asked about is a
 * K1 object or not. A caller reaches a tie class, which forwards to the implementation; that tests
 * the object, fetches the matching delegate and hands the call on with its result. The delegates
 * are made on first use and kept in the component, so later calls share them. Methods that fill a
 * list may first make it for the caller, and take it back if the delegate fails. The search for
 * annotations and views pointing at an object bypasses the delegates and uses a shared function.
 */
#include "services/KVRTPSTTRSServicesImpl.h"

#include "feature/LifeCycleObject.h"
#include "om/KVRICreateInstance.h"
#include "services/KVRTPSPointingObjects.h"
#include "services/KVRTPSTTRSServicesTie.h"
#include "tolerancing/KVRComponentTables.h"
#include "ttrs/KVRIRGE.h"

namespace {

// Delegate passes one of these numbers to KVRTPSInstantiateComponent to choose which component is
// made, so each must stay paired with its own cached member.
constexpr int kK1Delegate = 16;
constexpr int kK2Delegate = 17;

// K1 objects have a life cycle whose implementation is a kind of "KVRElement".
bool IsK1(IUnknown* iObject) {
  // False is the answer for whatever cannot be shown to be K1: a null object, one without
  // LifeCycleObject, or one whose life cycle has no implementation. K2 is therefore the default
  // route, and callers that accept null end up at the K2 delegate.
  if (!iObject)
    return false;
  LifeCycleObject_var lifeCycle;
  if (FAILED(iObject->QueryInterface(LifeCycleObject::ClassIID, lifeCycle.Out())) || !lifeCycle)
    return false;
  KVRBaseUnknown* implementation = lifeCycle->GetImpl();
  return implementation && implementation->IsAKindOf("KVRElement");
}

// Makes the list in *ioList when it holds null; false when there is no out-pointer or the
// list cannot be made. oMade tells whether this call made it.
template <class L> bool MakeListIfNull(L** ioList, HRESULT (*iCreate)(L**), bool& oMade) {
  // Set before any return, so a caller can read oMade whatever the answer is. With a list already
  // in *ioList the answer is true and oMade stays false, which is what later protects the caller's
  // list from being released.
  oMade = false;
  if (!ioList)
    return false;
  if (*ioList)
    return true;
  // Success of iCreate alone is not enough: a null list counts as a failure too, so after true the
  // delegate can rely on *ioList being set.
  oMade = SUCCEEDED(iCreate(ioList)) && *ioList;
  return oMade;
}

// A list this call made is released again when the delegate failed, and the caller's pointer
// set back to null; a list the caller gave stays with the caller as it came.
template <class L> HRESULT DropMadeListOnFailure(HRESULT iResult, L** ioList, bool iMade) {
  // The result of the delegate is an argument, so the delegate has already run when *ioList is
  // read here. Example: the caller passes a null list, the list is made and the delegate returns
  // E_FAIL; the list is released, and the caller gets E_FAIL and null.
  if (FAILED(iResult) && iMade)
    ReleaseInterfacePtr(*ioList);
  return iResult;
}

} // namespace

KVRTPSTTRSServicesImpl::KVRTPSTTRSServicesImpl() = default;
KVRTPSTTRSServicesImpl::~KVRTPSTTRSServicesImpl() = default;

KVRITPSTTRSServices* KVRTPSTTRSServicesImpl::Delegate(bool iK1) {
  // A reference to the member, so that the assignment below fills the cache itself and not a copy.
  KVRITPSTTRSServices_var& delegate = iK1 ? _K1Delegate : _K2Delegate;
  if (!delegate) {
    // Made in a local first, so the cache changes only on success. After a failure it stays null,
    // and the next call tries again.
    KVRITPSTTRSServices_var made;
    if (SUCCEEDED(KVRTPSInstantiateComponent(iK1 ? kK1Delegate : kK2Delegate, made.Out())))
      delegate = made;
  }
  // The pointer is borrowed: the member keeps the reference, so callers must not release it. It is
  // null when the delegate could not be made.
  return delegate.get();
}

KVRITPSTTRSServices* KVRTPSTTRSServicesImpl::DelegateFor(IUnknown* iObject) {
  return Delegate(IsK1(iObject));
}

HRESULT KVRTPSTTRSServicesImpl::RemoveTTRSIfPossible(KVRITTRS* iTTRS) {
  // Null is refused before DelegateFor; otherwise it would count as not K1 and be sent to the K2
  // delegate.
  KVRITPSTTRSServices* delegate = iTTRS ? DelegateFor(iTTRS) : nullptr;
  return delegate ? delegate->RemoveTTRSIfPossible(iTTRS) : E_FAIL;
}

HRESULT KVRTPSTTRSServicesImpl::ChangeTTRSProperties(KVRITTRS* iTTRS,
                                                     KVRTTRSCanonicityRespecType iType,
                                                     KVRMmrTTRSClass iClass, unsigned char iFlag) {
  KVRITPSTTRSServices* delegate = iTTRS ? DelegateFor(iTTRS) : nullptr;
  return delegate ? delegate->ChangeTTRSProperties(iTTRS, iType, iClass, iFlag) : E_FAIL;
}

HRESULT KVRTPSTTRSServicesImpl::ChangeTTRSBlocMath(KVRITTRS* iTTRS, KVRMathPoint iPoint,
                                                   KVRMathDirection iDirection, double iValue) {
  KVRITPSTTRSServices* delegate = iTTRS ? DelegateFor(iTTRS) : nullptr;
  return delegate ? delegate->ChangeTTRSBlocMath(iTTRS, iPoint, iDirection, iValue) : E_FAIL;
}

HRESULT KVRTPSTTRSServicesImpl::GetRefProduct(KVRITTRS* iTTRS, KVRIProduct** oProduct) {
  // No null test here: a null TTRS goes to the K2 delegate, whose answer is returned.
  KVRITPSTTRSServices* delegate = DelegateFor(iTTRS);
  return delegate ? delegate->GetRefProduct(iTTRS, oProduct) : E_FAIL;
}

HRESULT KVRTPSTTRSServicesImpl::GetPointingTTRS(KVRIRGE* iRGE, KVRITTRSList** ioList) {
  if (!iRGE || !ioList)
    return E_FAIL;
  // The test of IsK1 is written out because a failed query must end the call with its own HRESULT.
  // IsK1 would turn that failure into false and choose the K2 delegate. A query that succeeds with
  // a null life cycle still leads to K2.
  bool k1 = false;
  {
    LifeCycleObject_var lifeCycle;
    HRESULT hr = iRGE->QueryInterface(LifeCycleObject::ClassIID, lifeCycle.Out());
    if (FAILED(hr))
      return hr;
    KVRBaseUnknown* implementation = lifeCycle ? lifeCycle->GetImpl() : nullptr;
    k1 = implementation && implementation->IsAKindOf("KVRElement");
  }
  KVRITPSTTRSServices* delegate = Delegate(k1);
  return delegate ? delegate->GetPointingTTRS(iRGE, ioList) : E_FAIL;
}

HRESULT KVRTPSTTRSServicesImpl::GetTPSLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList) {
  KVRITPSTTRSServices* delegate = DelegateFor(iTTRS);
  return delegate ? delegate->GetTPSLinkedToTTRS(iTTRS, ioList) : E_FAIL;
}

HRESULT KVRTPSTTRSServicesImpl::GetTPSGeomLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList) {
  // This call goes through KVRIQDMTTRSServices, not the interface DelegateFor returns. The null
  // test below is on the converted pointer.
  KVRIQDMTTRSServices_var delegate = DelegateFor(iTTRS);
  return delegate ? delegate->GetTPSGeomLinkedToTTRS(iTTRS, ioList) : E_FAIL;
}

HRESULT KVRTPSTTRSServicesImpl::GetTTRSComposedOfTTRS(KVRITTRS* iTTRS, KVRITTRSList** ioList) {
  KVRITPSTTRSServices* delegate = DelegateFor(iTTRS);
  return delegate ? delegate->GetTTRSComposedOfTTRS(iTTRS, ioList) : E_FAIL;
}

HRESULT KVRTPSTTRSServicesImpl::GetTPSLinkedToTTRSCreatingList(KVRITTRS* iTTRS,
                                                               KVRITPSList** ioList) {
  if (!iTTRS)
    return E_FAIL;
  KVRITPSTTRSServices* delegate = DelegateFor(iTTRS);
  bool made = false;
  // The delegate is tested first, so no list is made when nobody could fill it. A null ioList also
  // ends here with E_FAIL.
  if (!delegate || !MakeListIfNull(ioList, &KVRCreateKVRITPSList, made))
    return E_FAIL;
  return DropMadeListOnFailure(delegate->GetTPSLinkedToTTRSCreatingList(iTTRS, ioList), ioList,
                               made);
}

HRESULT KVRTPSTTRSServicesImpl::GetTPSLinkedToTTRSOfObject(KVRBaseUnknown* iObject,
                                                           KVRITPSList** ioList,
                                                           KVRRawCollint* iTagPath) {
  KVRITPSTTRSServices* delegate = DelegateFor(iObject);
  bool made = false;
  if (!delegate || !MakeListIfNull(ioList, &KVRCreateKVRITPSList, made))
    return E_FAIL;
  return DropMadeListOnFailure(delegate->GetTPSLinkedToTTRSOfObject(iObject, ioList, iTagPath),
                               ioList, made);
}

HRESULT KVRTPSTTRSServicesImpl::GetTTRSOfSelectedObject(KVRBaseUnknown* iObject, int iMode,
                                                        KVRITTRSList** ioList,
                                                        KVRRawCollint* iTagPath) {
  KVRITPSTTRSServices* delegate = DelegateFor(iObject);
  bool made = false;
  if (!delegate || !MakeListIfNull(ioList, &KVRCreateKVRITTRSList, made))
    return E_FAIL;
  return DropMadeListOnFailure(delegate->GetTTRSOfSelectedObject(iObject, iMode, ioList, iTagPath),
                               ioList, made);
}

HRESULT KVRTPSTTRSServicesImpl::GetTTRSFromSelection(KVRBaseUnknown* iSelected,
                                                     KVRIUnknownList** ioList, int* oSetKind,
                                                     KVRBaseUnknown* iProduct) {
  KVRIQDMTTRSServices_var delegate = DelegateFor(iSelected);
  // Unlike the two-argument overload, a missing delegate gives S_OK with *ioList and *oSetKind
  // untouched, so callers should initialise both. No list is made here either: a null *ioList
  // reaches the delegate as it is.
  if (!delegate)
    return S_OK;
  return delegate->GetTTRSFromSelection(iSelected, ioList, oSetKind, iProduct);
}

HRESULT KVRTPSTTRSServicesImpl::GetTTRSFromSelection(KVRBaseUnknown* iSelected,
                                                     KVRIUnknownList** ioList) {
  KVRITPSTTRSServices* delegate = DelegateFor(iSelected);
  bool made = false;
  if (!delegate || !MakeListIfNull(ioList, &KVRCreateKVRIUnknownList, made))
    return E_FAIL;
  return DropMadeListOnFailure(delegate->GetTTRSFromSelection(iSelected, ioList), ioList, made);
}

HRESULT KVRTPSTTRSServicesImpl::GetK1SelectionComponents(KVRBaseUnknown* iObject,
                                                         KVRIUnknownList** ioList) {
  // Despite the name, the object is tested as elsewhere, so one that is not K1 goes to the K2
  // delegate.
  KVRITPSTTRSServices* delegate = DelegateFor(iObject);
  bool made = false;
  if (!delegate || !MakeListIfNull(ioList, &KVRCreateKVRIUnknownList, made))
    return E_FAIL;
  return DropMadeListOnFailure(delegate->GetK1SelectionComponents(iObject, ioList), ioList, made);
}

HRESULT KVRTPSTTRSServicesImpl::GetTTRSClassNLSName(KVRITTRS* iTTRS, KVRUnicodeString& oName) {
  KVRITPSTTRSServices* delegate = DelegateFor(iTTRS);
  return delegate ? delegate->GetTTRSClassNLSName(iTTRS, oName) : E_FAIL;
}

HRESULT KVRTPSTTRSServicesImpl::GetTTRSNodeType(KVRITTRS* iTTRS, KVRUnicodeString& oType) {
  KVRITPSTTRSServices* delegate = DelegateFor(iTTRS);
  return delegate ? delegate->GetTTRSNodeType(iTTRS, oType) : E_FAIL;
}

// The same code as the K2 delegate's.
HRESULT KVRTPSTTRSServicesImpl::GetTPSAndViewsPointingObject(KVRBaseUnknown* iObject,
                                                             KVRListValKVRBaseUnknown_var& oObjects) {
  return KVRTPSGetTPSAndViewsPointingObject(iObject, oObjects, "KVRTPSTTRSServicesImpl", 642);
}

// The class factory of the component: a new implementation without delegates.
class TIEKVRICreateInstanceKVRTPSTTRSServicesImpl
    : public KVRTTRSServicesFactoryTie<KVRTPSTTRSServicesImpl> {
public:
  using KVRTTRSServicesFactoryTie::KVRTTRSServicesFactoryTie;
};

// The methods that the component adds to its base, common to both interfaces.
template <class B> class KVRTTRSServicesImplTie : public B {
public:
  using B::B;
  HRESULT GetTTRSClassNLSName(KVRITTRS* a, KVRUnicodeString& b) override {
    // B depends on the template argument, so Impl is only found through this->; a plain Impl()
    // would not compile here.
    return this->Impl()->GetTTRSClassNLSName(a, b);
  }
  HRESULT GetTTRSNodeType(KVRITTRS* a, KVRUnicodeString& b) override {
    return this->Impl()->GetTTRSNodeType(a, b);
  }
  HRESULT GetTPSLinkedToTTRSCreatingList(KVRITTRS* a, KVRITPSList** b) override {
    return this->Impl()->GetTPSLinkedToTTRSCreatingList(a, b);
  }
  HRESULT GetTPSLinkedToTTRSOfObject(KVRBaseUnknown* a, KVRITPSList** b,
                                     KVRRawCollint* c) override {
    return this->Impl()->GetTPSLinkedToTTRSOfObject(a, b, c);
  }
  HRESULT GetTTRSOfSelectedObject(KVRBaseUnknown* a, int b, KVRITTRSList** c,
                                  KVRRawCollint* d) override {
    return this->Impl()->GetTTRSOfSelectedObject(a, b, c, d);
  }
  HRESULT GetTTRSFromSelection(KVRBaseUnknown* a, KVRIUnknownList** b) override {
    return this->Impl()->GetTTRSFromSelection(a, b);
  }
  HRESULT GetK1SelectionComponents(KVRBaseUnknown* a, KVRIUnknownList** b) override {
    return this->Impl()->GetK1SelectionComponents(a, b);
  }
};

class TIEKVRITPSTTRSServicesKVRTPSTTRSServicesImpl
    : public KVRTTRSServicesImplTie<
          KVRTTRSServicesTie<KVRITPSTTRSServices, KVRTPSTTRSServicesImpl>> {
public:
  using KVRTTRSServicesImplTie::KVRTTRSServicesImplTie;
};

// The four-argument GetTTRSFromSelection declared below would hide the inherited two-argument one;
// the using declaration keeps both callable on this class.
class TIEKVRIQDMTTRSServicesKVRTPSTTRSServicesImpl
    : public KVRTTRSServicesImplTie<KVRQDMTTRSServicesTie<KVRTPSTTRSServicesImpl>> {
public:
  using KVRTTRSServicesImplTie::GetTTRSFromSelection;
  using KVRTTRSServicesImplTie::KVRTTRSServicesImplTie;
  HRESULT GetTTRSFromSelection(KVRBaseUnknown* a, KVRIUnknownList** b, int* c,
                               KVRBaseUnknown* d) override {
    return Impl()->GetTTRSFromSelection(a, b, c, d);
  }
  HRESULT GetTPSAndViewsPointingObject(KVRBaseUnknown* a,
                                       KVRListValKVRBaseUnknown_var& b) override {
    return Impl()->GetTPSAndViewsPointingObject(a, b);
  }
};

// Each entry pairs an interface with the tie class that serves it for this component, so a further
// interface needs both a tie class and an entry.
KVR_IMPLEMENT_CLASS(KVRTPSTTRSServicesImpl, Implementation, "KVRTPSTTRSServicesImpl")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSTTRSServicesImpl,
                        TIEKVRICreateInstanceKVRTPSTTRSServicesImpl)
KVR_TIE_FORWARDER_ENTRY(KVRIQDMTTRSServices, KVRTPSTTRSServicesImpl,
                        TIEKVRIQDMTTRSServicesKVRTPSTTRSServicesImpl)
KVR_TIE_FORWARDER_ENTRY(KVRITPSTTRSServices, KVRTPSTTRSServicesImpl,
                        TIEKVRITPSTTRSServicesKVRTPSTTRSServicesImpl)
