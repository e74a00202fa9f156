#include "services/KVRTPSRetrieveServices.h"

#include "feature/KVRIDescendants.h"
#include "feature/KVRISpecObject.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRRegistration.h"
#include "services/KVRIQDMServices.h"
#include "services/KVRITPSRetrieveServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMServicesContainers.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSDimVisu.h"
#include "tolerancing/KVRITPSList.h"
#include "tolerancing/KVRITPSReferenceFrame.h"
#include "tolerancing/KVRITPSSetDisplayMode.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/KVRITTRSSetManagementServices.h"

#include <unordered_set>

namespace {

constexpr int kTPSTTRSServices = 1;
constexpr int kTPSPreviousAnnotationService = 9;
constexpr int kTPSModelSurfaceService = 11;
constexpr int kQDMModelManager = 23;
constexpr int kQDMRetrievalEngine = 51;
constexpr int kQDMGeneralServices = 56;

// The identity of a component, as KVRComComp compares them.
IUnknown* Identity(IUnknown* iObject) {
  IUnknown_var identity;
  if (iObject)
    iObject->QueryInterface(IUnknown::ClassIID, identity.Out());
  return identity.get();
}

// Appends to the caller's list each annotation of the source that it does not hold yet (same
// component), making the list when its pointer holds null and there is something to add. The
// list's entries go into a set once, so that merging into a long list stays linear.
void MergeTPS(KVRITPSList* iSource, KVRITPSList** ioList) {
  if (!iSource || !ioList || iSource->Size() == 0)
    return;
  if (!*ioList && (FAILED(KVRCreateKVRITPSList(ioList)) || !*ioList))
    return;
  std::unordered_set<IUnknown*> held;
  for (int i = 0; i < (*ioList)->Size(); ++i)
    held.insert(Identity((*ioList)->At(i).get()));
  for (int i = 0; i < iSource->Size(); ++i) {
    KVRITPS_var annotation = iSource->At(i);
    if (annotation && held.insert(Identity(annotation.get())).second)
      (*ioList)->Append(annotation.get());
  }
}

// Removes the entries that are the same component as an earlier one, keeping the first.
void RemoveDuplicates(KVRListValKVRBaseUnknown_var& ioList) {
  KVRListValKVRBaseUnknown_var kept;
  std::unordered_set<IUnknown*> held;
  for (int i = 1; i <= ioList.Size(); ++i)
    if (held.insert(Identity(ioList[i].get())).second)
      kept.Append(ioList[i]);
  ioList = kept;
}

// The implementation object of a component (what IsEqual compares).
KVRBaseUnknown* ImplOf(IUnknown* iObject) {
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  return object ? object->GetImpl() : nullptr;
}


} // namespace

KVRTPSRetrieveServices::KVRTPSRetrieveServices() {
  KVRTPSInstantiateComponent(kTPSTTRSServices, reinterpret_cast<void**>(&_ttrsServices));
  KVRQDMInstantiateComponent(kQDMRetrievalEngine, reinterpret_cast<void**>(&_retrievalEngine));
}

KVRTPSRetrieveServices::~KVRTPSRetrieveServices() {
  ReleaseInterfacePtr(_ttrsServices);
  ReleaseInterfacePtr(_modelSurfaceService);
  ReleaseInterfacePtr(_previousAnnotationService);
  ReleaseInterfacePtr(_retrievalEngine);
}

IUnknown* KVRTPSRetrieveServices::ModelSurfaceService() {
  if (!_modelSurfaceAsked) {
    _modelSurfaceAsked = true;
    KVRTPSInstantiateComponent(kTPSModelSurfaceService,
                               reinterpret_cast<void**>(&_modelSurfaceService));
  }
  return _modelSurfaceService;
}

IUnknown* KVRTPSRetrieveServices::PreviousAnnotationService() {
  if (!_previousAnnotationAsked) {
    _previousAnnotationAsked = true;
    KVRTPSInstantiateComponent(kTPSPreviousAnnotationService,
                               reinterpret_cast<void**>(&_previousAnnotationService));
  }
  return _previousAnnotationService;
}

// ---- Features of annotations and TTRS ----

HRESULT KVRTPSRetrieveServices::GetFeaturesOfTPS(KVRITPS* iTPS,
                                                 KVRListValKVRBaseUnknown_var** oList) {
  if (!iTPS || !oList)
    return E_FAIL;
  KVRITTRSList_var ttrsList;
  if (FAILED(iTPS->GetTTRS(ttrsList.OutTyped())) || !ttrsList)
    return E_FAIL;
  KVRITTRS_var first;
  if (FAILED(ttrsList->Item(0, first.OutTyped())))
    return E_FAIL;
  if (!first)
    return E_INVALIDARG;
  return GetFeatureFromTTRS(first.get(), oList);
}

HRESULT KVRTPSRetrieveServices::GetFeatureFromTTRS(const KVRITTRS* iTTRS,
                                                   KVRListValKVRBaseUnknown_var** oList) {
  if (!iTTRS || !oList)
    return E_INVALIDARG;
  KVRITPSTTRSServices_var services;
  if (FAILED(KVRTPSInstantiateComponent(kTPSTTRSServices, services.Out())) || !services)
    return E_FAIL;
  KVRIUnknownList* components = nullptr;
  HRESULT hr = services->GetComponentsList(const_cast<KVRITTRS*>(iTTRS), KVRTPSScanSupports,
                                           &components, nullptr);
  KVRIUnknownList_var held;
  held.Attach(components);
  services = nullptr;
  if (FAILED(hr) || !held)
    return E_FAIL;
  if (held->Size() == 0)
    return S_OK;
  *oList = new KVRListValKVRBaseUnknown_var;
  for (int i = 0; i < held->Size(); ++i)
    GetFeaturesOfComponent(MakeBaseUnknownVar(held->At(i).get()).get(), **oList);
  RemoveDuplicates(**oList);
  return S_OK;
}

HRESULT KVRTPSRetrieveServices::GetFeaturesOfComponent(KVRBaseUnknown* iComponent,
                                                       KVRListValKVRBaseUnknown_var&) {
  if (!iComponent)
    return E_FAIL;
  // Drafting connectors, product connectors and constructed geometry are the components
  // whose features are asked here; the other supports stand for no feature of their own.
  return S_FALSE;
}

HRESULT KVRTPSRetrieveServices::GetRelatedTPSAndComponents(IUnknown* iTPS, KVRITPSList** ioList,
                                                           KVRIUnknownList** ioComponents) {
  if (!iTPS || !ioList || !ioComponents)
    return E_FAIL;
  if (!*ioList)
    KVRCreateKVRITPSList(ioList);
  if (!*ioComponents)
    KVRCreateKVRIUnknownList(ioComponents);
  KVRITPS_var annotation = MakeBaseUnknownVar(iTPS);
  annotation = nullptr;
  ReleaseInterfacePtr(*ioList);
  ReleaseInterfacePtr(*ioComponents);
  return E_FAIL;
}

// ---- Annotations of a feature ----

HRESULT KVRTPSRetrieveServices::GetTPSOfFeature(KVRBaseUnknown* iFeature,
                                                KVRListValKVRBaseUnknown_var** oList,
                                                unsigned char iMode) {
  if (!iFeature || !oList)
    return E_FAIL;
  KVRIQDMServicesContainers_var manager;
  if (FAILED(KVRQDMInstantiateComponent(kQDMModelManager, manager.Out())) || !manager)
    return E_FAIL;
  KVRBaseUnknown_var root, set;
  if (FAILED(manager->GetCurrentProduct(root.OutTyped(), 0)) || !root ||
      FAILED(manager->GetSetOfProduct(root.get(), 1, set.OutTyped(), nullptr)) || !set)
    return E_FAIL;
  KVRITPSSetDisplayMode_var display = set;
  KVRBoolean shown = 0;
  if (!display || FAILED(display->Get3DVisuMode(&shown)) || !shown)
    return E_FAIL;

  KVRITPSList_var found;
  if (FAILED(KVRCreateKVRITPSList(found.OutTyped())) || !found)
    return E_FAIL;
  KVRITPSList* list = found.get();
  HRESULT hr = iMode == 1 ? GetTPSAndTTRSOfFeature(iFeature, &list, nullptr)
                          : GetTPSLinkedToFeature(iFeature, &list);
  if (FAILED(hr) || found->Size() == 0)
    return E_FAIL;
  *oList = new KVRListValKVRBaseUnknown_var;
  for (int i = 0; i < found->Size(); ++i) {
    KVRBaseUnknown_var annotation = found->At(i).get();
    if (!annotation || KVRITPSDimVisu_var(annotation) || KVRITPSReferenceFrame_var(annotation))
      continue;
    (*oList)->Append(annotation);
  }
  return S_OK;
}

HRESULT KVRTPSRetrieveServices::AddTPSOfRGE(const KVRListValKVRBaseUnknown_var& iRGE,
                                            KVRITPSList** ioList, KVRITTRSList* ioTTRS,
                                            HRESULT iAnswer) {
  HRESULT hr = iAnswer;
  std::unordered_set<KVRBaseUnknown*> inTTRSList;
  for (int i = 0; ioTTRS && i < ioTTRS->Size(); ++i)
    inTTRSList.insert(ioTTRS->At(i).get());
  auto addTTRS = [&](KVRITTRS* iTTRS) {
    if (ioTTRS && inTTRSList.insert(iTTRS).second)
      ioTTRS->Append(iTTRS);
  };
  for (int i = 1; i <= iRGE.Size(); ++i) {
    KVRIRGE_var rge = iRGE[i];
    if (!rge)
      continue;
    KVRITTRSList_var pointing;
    _ttrsServices->GetPointingTTRS(rge.get(), pointing.OutTyped());
    for (int j = 0; pointing && j < pointing->Size(); ++j) {
      KVRITTRS_var ttrs = pointing->At(j);
      if (!ttrs)
        continue;
      hr = _ttrsServices->GetTPSLinkedToTTRS(ttrs.get(), ioList);
      addTTRS(ttrs.get());
      KVRITTRSList_var composed;
      _ttrsServices->GetTTRSComposedOfTTRS(ttrs.get(), composed.OutTyped());
      for (int k = 0; composed && k < composed->Size(); ++k) {
        KVRITTRS_var top = composed->At(k);
        if (!top)
          continue;
        hr = _ttrsServices->GetTPSLinkedToTTRS(top.get(), ioList);
        addTTRS(top.get());
      }
    }
  }
  return hr;
}

HRESULT KVRTPSRetrieveServices::AddTPSOfShapeBodyOrObject(KVRBaseUnknown* iFeature,
                                                          KVRITPSList** ioList,
                                                          HRESULT iAnswer) {
  HRESULT hr = iAnswer;
  // A feature that no RGE stands for may still be linked directly to TTRS.
  if (*ioList && (*ioList)->Size() > 0)
    return hr;
  KVRITPSTTRSServices_var services;
  if (SUCCEEDED(KVRTPSInstantiateComponent(kTPSTTRSServices, services.Out())) && services)
    hr = services->GetTPSLinkedToTTRSOfObject(iFeature, ioList, nullptr);
  return hr;
}

HRESULT KVRTPSRetrieveServices::GetTPSLinkedToFeature(KVRBaseUnknown* iFeature,
                                                      KVRITPSList** ioList) {
  if (!iFeature || !ioList || !_ttrsServices)
    return E_FAIL;
  HRESULT hr = E_FAIL;
  KVRListValKVRBaseUnknown_var rgeList;
  if (KVRIDescendants_var descendants = iFeature; descendants)
    descendants->GetAllChildren("KVRIRGE", rgeList);

  KVRITTRSSetManagementServices_var management;
  KVRBaseUnknown_var owner, ttrsSet;
  if (SUCCEEDED(CreateKVRITTRSSetManagementServices(management.OutTyped())) && management &&
      SUCCEEDED(management->GetOwner(iFeature, owner.OutTyped())) && owner &&
      SUCCEEDED(management->GetTTRSSet(owner.get(), 1, ttrsSet.OutTyped(), 0, 0)) && ttrsSet)
    if (KVRIDescendants_var setDescendants = ttrsSet; setDescendants) {
      KVRListValKVRBaseUnknown_var members;
      setDescendants->GetAllChildren("KVRIRGE", members);
      KVRBaseUnknown* feature = ImplOf(iFeature);
      for (int i = 1; i <= members.Size(); ++i) {
        KVRIRGE_var rge = members[i];
        KVRBaseUnknown_var support;
        if (rge && SUCCEEDED(rge->GetSupport(support)) && support &&
            support->GetImpl() == feature)
          rgeList.Append(members[i]);
      }
    }

  KVRITPSList_var working;
  KVRITPSList* list = nullptr;
  hr = AddTPSOfRGE(rgeList, &list, nullptr, hr);
  working.Attach(list);
  hr = AddTPSOfShapeBodyOrObject(iFeature, &list, hr);
  if (list != working.get())
    working.Attach(list);
  if (!working)
    return hr;
  MergeTPS(working.get(), ioList);
  return S_OK;
}

HRESULT KVRTPSRetrieveServices::GetTPSAndTTRSOfFeature(KVRBaseUnknown*, KVRITPSList**,
                                                       KVRITTRSList**) {
  return E_NOTIMPL;
}

void KVRTPSRetrieveServices::GetCellsOfFeature(KVRBaseUnknown*, KVRListValKVRBaseUnknown_var&) {}
void KVRTPSRetrieveServices::GetGeometricalElements(KVRBaseUnknown*,
                                                    KVRListValKVRBaseUnknown_var&) {}
void KVRTPSRetrieveServices::GetRGEOfCells(KVRBaseUnknown*, KVRListValKVRBaseUnknown_var&,
                                           KVRListValKVRBaseUnknown_var&) {}

// ---- Selection paths ----

HRESULT KVRTPSRetrieveServices::RetrieveTPSAndTTRSOfPaths(KVRRawCollPV*, KVRRawCollPV*,
                                                          KVRRawCollPV*, double,
                                                          unsigned char*) {
  return E_NOTIMPL;
}
HRESULT KVRTPSRetrieveServices::GetTPSOfPath(KVRPathElement*, void*, KVRITPSList**) {
  return E_NOTIMPL;
}
HRESULT KVRTPSRetrieveServices::RetrieveForPaths(KVRRawCollPV*, KVRRawCollPV*, KVRRawCollPV*) {
  return E_NOTIMPL;
}
HRESULT KVRTPSRetrieveServices::GetConnectorsPointingLeaf(KVRPathElement*, KVRIUnknownList**) {
  return E_NOTIMPL;
}
HRESULT KVRTPSRetrieveServices::AddDefaultAnnotationsOfPath(KVRPathElement*, KVRITPSList**) {
  return E_NOTIMPL;
}
HRESULT KVRTPSRetrieveServices::AddTPSOfModelSurfaces(KVRPathElement*, KVRITPSList**) {
  return E_NOTIMPL;
}
HRESULT KVRTPSRetrieveServices::AddCounterpartsOfPreviousAnnotations(KVRITPSList**) {
  return E_NOTIMPL;
}

// ---- Pick paths and the active context ----

// Pick paths from modeler tags come with the path services of the tree.
HRESULT KVRTPSRetrieveServices::GetPickPathFromZKBIds(KVRPickPath**, KVRRawCollint*,
                                                      KVRRawCollint*, IUnknown*) {
  return E_NOTIMPL;
}
HRESULT KVRTPSRetrieveServices::GetPickPathOfRGE(KVRPickPath**, IUnknown*, KVRPathElement*,
                                                 KVRITPS*) {
  return E_NOTIMPL;
}
HRESULT KVRTPSRetrieveServices::IsSetInActiveContext(KVRITPSSet*, unsigned char*,
                                                     KVRMathTransformation*, KVRBaseUnknown**) {
  return E_NOTIMPL;
}

// ---- Registration ----

class TIEKVRICreateInstanceKVRTPSRetrieveServices
    : public KVRTie<KVRICreateInstance, KVRTPSRetrieveServices> {
public:
  using KVRTie::KVRTie;
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_FAIL;
    *oPPV = static_cast<KVRBaseUnknown*>(new KVRTPSRetrieveServices);
    return S_OK;
  }
};

class TIEKVRIQDMRetrieveServicesKVRTPSRetrieveServices
    : public KVRTie<KVRIQDMRetrieveServices, KVRTPSRetrieveServices> {
public:
  using KVRTie::KVRTie;
  HRESULT RetrieveTPSAndTTRSOfPaths(KVRRawCollPV* a, KVRRawCollPV* b, KVRRawCollPV* c, double d,
                                    unsigned char* e) override {
    return Impl()->RetrieveTPSAndTTRSOfPaths(a, b, c, d, e);
  }
  HRESULT GetTPSOfPath(KVRPathElement* a, void* b, KVRITPSList** c) override {
    return Impl()->GetTPSOfPath(a, b, c);
  }
  HRESULT GetTPSOfFeature(KVRBaseUnknown* a, KVRListValKVRBaseUnknown_var** b,
                          unsigned char c) override {
    return Impl()->GetTPSOfFeature(a, b, c);
  }
  HRESULT GetTPSLinkedToFeature(KVRBaseUnknown* a, KVRITPSList** b) override {
    return Impl()->GetTPSLinkedToFeature(a, b);
  }
  HRESULT GetFeaturesOfTPS(KVRITPS* a, KVRListValKVRBaseUnknown_var** b) override {
    return Impl()->GetFeaturesOfTPS(a, b);
  }
  HRESULT GetRelatedTPSAndComponents(IUnknown* a, KVRITPSList** b, KVRIUnknownList** c) override {
    return Impl()->GetRelatedTPSAndComponents(a, b, c);
  }
  HRESULT GetPickPathFromZKBIds(KVRPickPath** a, KVRRawCollint* b, KVRRawCollint* c,
                                IUnknown* d) override {
    return Impl()->GetPickPathFromZKBIds(a, b, c, d);
  }
  HRESULT GetPickPathOfRGE(KVRPickPath** a, IUnknown* b, KVRPathElement* c, KVRITPS* d) override {
    return Impl()->GetPickPathOfRGE(a, b, c, d);
  }
  HRESULT IsSetInActiveContext(KVRITPSSet* a, unsigned char* b, KVRMathTransformation* c,
                               KVRBaseUnknown** d) override {
    return Impl()->IsSetInActiveContext(a, b, c, d);
  }
};

class TIEKVRITPSRetrieveServicesKVRTPSRetrieveServices
    : public KVRTie<KVRITPSRetrieveServices, KVRTPSRetrieveServices> {
public:
  using KVRTie::KVRTie;
  HRESULT GetTPSOfPath(KVRPathElement* a, void* b, KVRITPSList** c) override {
    return Impl()->GetTPSOfPath(a, b, c);
  }
  HRESULT GetTPSOfFeature(KVRBaseUnknown* a, KVRListValKVRBaseUnknown_var** b) override {
    return Impl()->GetTPSOfFeature(a, b, 0);
  }
  HRESULT GetTPSLinkedToFeature(KVRBaseUnknown* a, KVRITPSList** b) override {
    return Impl()->GetTPSLinkedToFeature(a, b);
  }
  HRESULT GetFeaturesOfTPS(KVRITPS* a, KVRListValKVRBaseUnknown_var** b) override {
    return Impl()->GetFeaturesOfTPS(a, b);
  }
  HRESULT GetRelatedTPSAndComponents(IUnknown* a, KVRITPSList** b, KVRIUnknownList** c) override {
    return Impl()->GetRelatedTPSAndComponents(a, b, c);
  }
  HRESULT GetPickPathFromZKBIds(KVRPickPath** a, KVRRawCollint* b, KVRRawCollint* c,
                                IUnknown* d) override {
    return Impl()->GetPickPathFromZKBIds(a, b, c, d);
  }
  HRESULT GetPickPathOfRGE(KVRPickPath** a, IUnknown* b, KVRPathElement* c, KVRITPS* d) override {
    return Impl()->GetPickPathOfRGE(a, b, c, d);
  }
};

KVR_IMPLEMENT_CLASS(KVRTPSRetrieveServices, Implementation, "KVRTPSRetrieveServices")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSRetrieveServices,
                        TIEKVRICreateInstanceKVRTPSRetrieveServices)
KVR_TIE_FORWARDER_ENTRY(KVRIQDMRetrieveServices, KVRTPSRetrieveServices,
                        TIEKVRIQDMRetrieveServicesKVRTPSRetrieveServices)
KVR_TIE_FORWARDER_ENTRY(KVRITPSRetrieveServices, KVRTPSRetrieveServices,
                        TIEKVRITPSRetrieveServicesKVRTPSRetrieveServices)
