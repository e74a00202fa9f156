/*
 * Answers questions that link a selection, its RGE, the TTRS pointing at them and the annotations
 * pointing at those TTRS, and edits or removes a TTRS. Most answers come from the objects that
 * point at a given one, filtered by interface. GetTTRSFromSelection classifies a selection and
 * collects RGE, AddTTRSOfRGE climbs from these to TTRS, and GetTPSLinkedToTTRSOfObject goes on to
 * the annotations; light sets are searched beside that path, by tag. The two components made in
 * the constructor may be null: GetTTRSFromSelection tests them before its search helpers use them
 * unchecked. The tie classes at the end expose the delegate through its registered interfaces.
 */
#include "services/KVRTPSTTRSServicesK2Impl.h"

#include "common/KVRHandlerHelpers.h"
#include "feature/KVRISpecObject.h"
#include "om/KVRICreateInstance.h"
#include "services/KVRTPSPointingObjects.h"
#include "system/KVRMsgCatalog.h"
#include "tolerancing/KVRITPSComponent.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRITTRSFactory.h"
#include "ttrs/KVRTTRSServices.h"
#include "services/KVRTPSTTRSServicesTie.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRComponentTables.h"
#include "feature/KVRIContainer.h"
#include "feature/KVRILoadMode.h"
#include "feature/KVROmbLinkApplicativeServices.h"
#include "drafting/KVRCntrUtilities.h"
#include "drafting/KVRIDrwConnector.h"
#include "product/KVRIConnector.h"
#include "services/KVRIQDMServices.h"
#include "frame/KVRFrmEditor.h"
#include "geometry/KVRIBRepAccess.h"
#include "geometry/KVRIGeometricalElement.h"
#include "geometry/KVRIMf3DBehavior.h"
#include "geometry/KVRIMfBRep.h"
#include "geometry/KVRIPXVElements.h"
#include "product/KVRIPrdPublication.h"
#include "feature/ModelObject.h"
#include "system/KVRError.h"
#include "ttrs/KVRRGEGeometryServices.h"
#include "geometry/KVRModelSolidComponent.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRObject.h"
#include "product/KVRIPrdAppFactory.h"
#include "product/KVRIPrdPointing.h"
#include "ttrs/KVRIPointingObjects.h"
#include "product/KVRIProduct.h"
#include "tolerancing/KVRIQDMDocument.h"
#include "tolerancing/KVRIQDMSet.h"
#include "transfer/KVRIQDMDynamicManagerForRGEs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

// Component numbers for KVRQDMInstantiateComponent. The first two components are held as long as
// the delegate lives; the general services are made on demand in SearchFeatureRGE.
constexpr int kQDMModelManager = 23;
constexpr int kQDMClusterServices = 46;
constexpr int kQDMGeneralServices = 56;

} // namespace

// Neither answer is read, so construction succeeds even when a component cannot be made; its
// member then stays null and the selection methods return E_FAIL.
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

namespace {

// Used in two ways: as the filter that picks the annotations of GetTPSGeomLinkedToTTRS, and as the
// test that makes a selection count as wireframe in GetTTRSFromSelection.
constexpr IID kConstructedGeometryIID = KVR_IID("{8C4CF0D0-CEE1-11D6-BEC6-000347C379C9}");

// Makes the list in *ioList when it holds null; a list made here is released on failure.
template <class L> class MadeList {
public:
  // A list the caller already supplied is kept and _made stays false, so Finish can never release
  // something this object did not create.
  MadeList(L** ioList, HRESULT (*iCreate)(L**)) : _list(ioList) {
    if (_list && !*_list)
      _made = SUCCEEDED(iCreate(_list)) && *_list;
  }
  // False for a null ioList as well as for a failed creation, so callers need this one test before
  // they dereference *ioList.
  bool Ok() const { return _list && *_list; }
  // Passes the result through, so it can wrap a return statement. On failure a caller's own list
  // survives, together with whatever was appended before the failure.
  HRESULT Finish(HRESULT iResult) {
    if (FAILED(iResult) && _made)
      ReleaseInterfacePtr(*_list);
    return iResult;
  }

private:
  // Points at the caller's pointer and owns nothing: leaving scope without calling Finish keeps a
  // newly made list alive for the caller.
  L** _list;
  bool _made = false;
};

// Appends to the list the annotation-list elements among the objects pointing at the TTRS
// that answer iIID.
HRESULT AppendPointingComponents(KVRITTRS* iTTRS, const IID& iIID, KVRITPSList* ioList) {
  // Owned here and possibly null; a null result counts as no annotation and gives S_OK.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing = KVRTPSPointingObjects(iTTRS, iIID);
  HRESULT hr = S_OK;
  // A TTRS may carry many annotations, far apart in memory: each is asked for some places
  // ahead, so that their reads overlap (the part the list points at, then, once it is in, the
  // object's start).
  constexpr int kReadAhead = 8;
  // These value lists count from 1, unlike the interface lists (KVRITPSList, KVRITTRSList,
  // KVRIUnknownList), which are read from 0. With 20 entries, entry 12 has its first read-ahead at
  // i = 4, its second at i = 8 and is used at i = 12.
  for (int i = 1; pointing && i <= pointing->Size(); ++i) {
    if (i + kReadAhead <= pointing->Size())
      __builtin_prefetch((*pointing)[i + kReadAhead].get());
    // The dynamic_cast reads the object itself to find its start, so it runs four steps after the
    // first prefetch of the same entry; done at once, it would wait for the very read it is meant
    // to hide.
    if (i + kReadAhead / 2 <= pointing->Size())
      if (const KVRBaseUnknown* ahead = (*pointing)[i + kReadAhead / 2].get())
        __builtin_prefetch(dynamic_cast<const void*>(ahead));
    // Taken out of the list: its reference goes while the object is still at hand.
    const KVRBaseUnknown_var object = std::move((*pointing)[i]);
    // An empty entry is passed over without turning the result into a failure.
    if (!object)
      continue;
    KVRITPSComponent_var component = object;
    KVRITPS_var annotation = object;
    // An object lacking either interface makes the final answer E_FAIL, but the walk goes on, so a
    // caller who supplied the list still receives the other annotations.
    if (!component || !annotation) {
      hr = E_FAIL;
      continue;
    }
    ioList->Append(annotation.get());
  }
  return hr;
}

// Tells real composition from a mere link: true when iImpl is among the components of iComposed.
// Implementations are compared because two interface pointers to one object may differ.
bool HasComponent(KVRITTRS* iComposed, KVRBaseUnknown* iImpl) {
  KVRListValKVRBaseUnknown_var components;
  iComposed->GetComponents(components);
  for (int i = 1; i <= components.Size(); ++i)
    if (KVRITTRS_var component = components[i]; component && component->GetImpl() == iImpl)
      return true;
  return false;
}

} // namespace

// A null or removed TTRS cannot be removed; the modeler decides for the others.
HRESULT KVRTPSTTRSServicesK2Impl::RemoveTTRSIfPossible(KVRITTRS* iTTRS) {
  if (!iTTRS || !iTTRS->GetImpl() || iTTRS->IsNull())
    return E_FAIL;
  return KVRTTRSServices::RemoveTTRSIfPossible(iTTRS);
}

// Slots 1 to 3 take the point, 4 to 6 the direction and 7 the value. Numbers are written as
// passed, without the factor of 1000 that ChangeTTRSProperties applies to its own slots.
HRESULT KVRTPSTTRSServicesK2Impl::ChangeTTRSBlocMath(KVRITTRS* iTTRS, KVRMathPoint iPoint,
                                                     KVRMathDirection iDirection, double iValue) {
  KVRITTRSCanonicityRespec_var canonicity = KVRQueryVar<KVRITTRSCanonicityRespec>(iTTRS);
  if (!canonicity)
    return E_FAIL;
  // The setter's answers are not read: the values are written in this order whatever it says.
  canonicity->SetCanonicalParameter(7, iValue);
  canonicity->SetCanonicalParameter(4, iDirection.GetX());
  canonicity->SetCanonicalParameter(5, iDirection.GetY());
  canonicity->SetCanonicalParameter(6, iDirection.GetZ());
  canonicity->SetCanonicalParameter(1, iPoint.GetX());
  canonicity->SetCanonicalParameter(2, iPoint.GetY());
  canonicity->SetCanonicalParameter(3, iPoint.GetZ());
  return S_OK;
}

HRESULT KVRTPSTTRSServicesK2Impl::ChangeTTRSProperties(KVRITTRS* iTTRS,
                                                       KVRTTRSCanonicityRespecType iType,
                                                       KVRMmrTTRSClass iClass,
                                                       unsigned char iFlag) {
  // Works in the order check, read, write: the container's factory must accept the TTRS before its
  // parameters are touched, so a refusal up to that point leaves the TTRS as it was.
  if (!iTTRS)
    return E_FAIL;
  KVRISpecObject_var feature = KVRQueryVar<KVRISpecObject>(iTTRS);
  KVRBaseUnknown_var container;
  if (!feature || FAILED(feature->GetFeatContainer(container.OutTyped())))
    return E_FAIL;
  // The factory is the container seen through another interface; a container that does not offer
  // it ends the call.
  KVRITTRSFactory_var factory = container.get();
  if (!factory || FAILED(factory->AcceptTTRS(iTTRS, 0)))
    return E_FAIL;
  // The element in model units (read in millimetres, scaled back on writing).
  double point[3] = {0, 0, 0};
  // Point and direction stay zero when no element can be read, and these zeros are then written
  // like any other values.
  double direction[3] = {0, 0, 0};
  if (KVRITTRSCanonicityRespec_var canonicity = iTTRS; canonicity) {
    double values[6] = {};
    // All reads share the one buffer, so each result must be copied out before the next read
    // overwrites it. A stored 25 becomes 0.025 here and is written back as 25.
    auto read = [&](const char* iName) {
      if (FAILED(canonicity->GetParameter(iName, values)))
        return false;
      for (double& value : values)
        value *= 0.001;
      return true;
    };
    const bool pointRead = read("MRGEPoint");
    if (pointRead)
      std::copy(values, values + 3, point);
    // Tried even when the point was read. Only the last three values, the direction, are taken
    // from the line; its first three are dropped, so the point comes from MRGEPoint or stays zero.
    const bool lineRead = read("MRGELine");
    if (lineRead)
      std::copy(values + 3, values + 6, direction);
    // The plane is a fallback, asked for when both other reads failed and the requested class is
    // planar or prismatic. It then supplies point and direction together.
    if (!pointRead && !lineRead && (iClass == KVRMmrPlanar || iClass == KVRMmrPrismatic) &&
        read("MRGEPlane")) {
      std::copy(values, values + 3, point);
      std::copy(values + 3, values + 6, direction);
    }
  }
  // Slot numbers with their values, in writing order: point and direction alternate, giving 1, 4,
  // 2, 5, 3, 6.
  const std::pair<int, double> parameters[] = {{1, point[0]}, {4, direction[0]},
                                               {2, point[1]}, {5, direction[1]},
                                               {3, point[2]}, {6, direction[2]}};
  for (const auto& [index, value] : parameters)
    if (KVRITTRSCanonicityRespec_var canonicity = iTTRS; canonicity)
      canonicity->SetCanonicalParameter(index, value * 1000);
  // A TTRS without this interface passed silently through the reads and writes above and fails
  // here. When the type is refused, the six parameters are already written, but class and mode are
  // unchanged and no update runs.
  KVRITTRSCanonicityRespec_var canonicity = iTTRS;
  if (!canonicity || FAILED(canonicity->SetCanonicityType(iType, 1)))
    return E_FAIL;
  canonicity->SetTTRSClass(iClass);
  // Any nonzero flag selects mode 1, zero selects mode 2.
  iTTRS->SetModeOperation(iFlag ? 1 : 2);
  // Comes last so that the update sees the new parameters, type, class and mode together.
  feature->Update();
  return S_OK;
}

// Inserts the TTRS pointing at the RGE ahead of what the list already holds. E_FAIL means the RGE
// gives no access to its links; having none is a success.
HRESULT KVRTPSTTRSServicesK2Impl::GetPointingTTRS(KVRIRGE* iRGE, KVRITTRSList** ioList) {
  bool hasAccess = false;
  std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing =
      KVRTPSPointingObjects(iRGE, KVRITTRS::ClassIID, &hasAccess);
  if (!hasAccess)
    return E_FAIL;
  // Returns before ioList is looked at: no list is created when nothing points at the RGE, so
  // after S_OK the caller must still be ready for a null list.
  if (!pointing || pointing->Size() == 0)
    return S_OK;
  if (!ioList)
    return E_FAIL;
  if (!*ioList && (FAILED(KVRCreateKVRITTRSList(ioList)) || !*ioList))
    return E_FAIL;
  // Each object once, at its last occurrence: the walk from the end keeps a set beside it.
  std::unordered_set<KVRBaseUnknown*> taken;
  // Insertion index, starting at the front of the list. For pointing objects A, B, A, C the walk
  // from the end takes C, then A, then B, and drops the first A, so the list begins C, A, B.
  int position = 0;
  for (int i = pointing->Size(); i >= 1; --i) {
    const KVRBaseUnknown_var& object = (*pointing)[i];
    // Keyed by implementation, so the same object met through two interface pointers counts once.
    if (!object || !taken.insert(object->GetImpl()).second)
      continue;
    KVRITTRS_var ttrs = object;
    // Stops at the first object that is no TTRS; those inserted before it remain in the list.
    if (!ttrs)
      return E_FAIL;
    (*ioList)->Add(position++, ttrs.get());
  }
  return S_OK;
}

HRESULT KVRTPSTTRSServicesK2Impl::GetTPSLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList) {
  if (!iTTRS || !ioList)
    return E_FAIL;
  MadeList<KVRITPSList> list(ioList, KVRCreateKVRITPSList);
  if (!list.Ok())
    return E_FAIL;
  // A TTRS that does not offer attribute access is treated as a light one, and its annotations
  // come from the light-set search instead of from pointing links.
  if (!KVRQueryVar<KVRISpecAttrAccess>(iTTRS))
    return list.Finish(GetLightTPSWithTTRS(iTTRS, ioList));
  return list.Finish(AppendPointingComponents(iTTRS, KVRITPS::ClassIID, *ioList));
}

HRESULT KVRTPSTTRSServicesK2Impl::GetTPSGeomLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList) {
  if (!iTTRS || !ioList)
    return E_FAIL;
  MadeList<KVRITPSList> list(ioList, KVRCreateKVRITPSList);
  if (!list.Ok())
    return E_FAIL;
  // A light TTRS gives success and adds nothing; a list made just above stays with the caller,
  // empty.
  if (!KVRQueryVar<KVRISpecAttrAccess>(iTTRS))
    return S_OK;
  return list.Finish(AppendPointingComponents(iTTRS, kConstructedGeometryIID, *ioList));
}

// Walks depth first from a TTRS up to those composed of it. ioOnPath holds the implementations on
// the current branch, not everything visited, so a TTRS reached by two branches is listed twice:
// with A in B and in C, and both in D, the list reads B, D, C, D.
HRESULT KVRTPSTTRSServicesK2Impl::ComposedOf(KVRITTRS* iTTRS, KVRITTRSList* ioList,
                                             std::unordered_set<KVRBaseUnknown*>& ioOnPath) {
  bool hasAccess = false;
  std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing =
      KVRTPSPointingObjects(iTTRS, KVRITTRS::ClassIID, &hasAccess);
  // Having nothing above is a failure here, so GetTTRSComposedOfTTRS returns E_FAIL for a top TTRS
  // and releases the list if it made it.
  if (!hasAccess || !pointing || pointing->Size() == 0)
    return E_FAIL;
  KVRBaseUnknown* self = iTTRS->GetImpl();
  ioOnPath.insert(self);
  HRESULT hr = S_OK;
  for (int i = 1; i <= pointing->Size(); ++i) {
    if (!(*pointing)[i])
      continue;
    KVRITTRS_var composed = (*pointing)[i];
    if (!composed) {
      hr = E_FAIL;
      continue;
    }
    // Pointing at this TTRS is not enough: the other one must also name it among its components.
    if (!HasComponent(composed.get(), self))
      continue;
    // Appended before the cycle test, so the TTRS that closes a loop still appears: if A and B are
    // each composed of the other, starting from A gives B, A and stops.
    ioList->Append(composed.get());
    // The TTRS composed of this one follow it; a stored cycle ends the branch. The inner
    // answer does not decide this one (a top TTRS has nothing pointing at it).
    if (!ioOnPath.count(composed->GetImpl()))
      ComposedOf(composed.get(), ioList, ioOnPath);
  }
  // Taken off again on the way back, so that a sibling branch may pass through this TTRS.
  ioOnPath.erase(self);
  return hr;
}

HRESULT KVRTPSTTRSServicesK2Impl::GetTTRSComposedOfTTRS(KVRITTRS* iTTRS, KVRITTRSList** ioList) {
  if (!ioList)
    return E_FAIL;
  MadeList<KVRITTRSList> list(ioList, KVRCreateKVRITTRSList);
  // A null TTRS is tested after the list is made, so the failure goes through Finish, which
  // releases a new list.
  if (!list.Ok() || !iTTRS)
    return list.Finish(E_FAIL);
  std::unordered_set<KVRBaseUnknown*> onPath;
  return list.Finish(ComposedOf(iTTRS, *ioList, onPath));
}

// ---- Selection to RGE and TTRS ----

namespace {

// A selection answering this interface counts as a geometry feature, unless it also answers the
// constructed-geometry one, which takes precedence in GetTTRSFromSelection.
constexpr IID kGeometryFeatureIID = KVR_IID("{0DB7D528-5C0D-4F0E-A72F-A47E0A958A16}");

// Tests for an interface without keeping it: the reference obtained is dropped on return. A null
// object, or a success that delivers null, counts as no.
bool Answers(IUnknown* iObject, const IID& iIID) {
  IUnknown_var answer;
  return iObject && SUCCEEDED(iObject->QueryInterface(iIID, answer.Out())) && answer;
}

// The context kinds in which FindRGEManager will look for a manager; SearchFeatureRGE also uses
// the test to decide whether connectors are searched.
bool IsPartContext(KVRQDMDocCtxType iKind) {
  return iKind == KVRQDMDocCtxPart || iKind == KVRQDMDocCtxPartOther ||
         iKind == KVRQDMDocCtxAssemblyPart;
}

// Inserted geometry keeps the RGE the product application gave it.
bool IsInsertedGeometry(KVRBaseUnknown* iObject) {
  KVRBaseUnknown* impl = iObject->GetImpl();
  for (const char* kind :
       {"InsPoint", "InsLine", "InsCircle", "InsSphere", "InsCylinder", "InsCone", "InsPlane"})
    if (impl && impl->IsAKindOf(kind))
      return true;
  return false;
}

// Puts in front of the list, or appends, every RGE pointing at the object. An object that is
// no feature (a cell) gives them through the modeler's pointing-objects query.
void AddPointingRGE(KVRBaseUnknown* iObject, KVRIUnknownList* ioRGEs, bool iInFront) {
  bool featureLinks = false;
  std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing =
      KVRTPSPointingObjects(iObject, KVRIRGE::ClassIID, &featureLinks);
  // The modeler's list replaces the first one, and is asked for only when the object gave no
  // access to feature links, not merely when that access found nothing.
  if (!featureLinks)
    if (KVRIPointingObjects_var modeler = iObject; modeler)
      pointing.reset(modeler->ListPointingObjects(KVRIRGE::ClassIID));
  for (int i = 1; pointing && i <= pointing->Size(); ++i) {
    KVRIRGE_var rge = (*pointing)[i];
    if (!rge)
      continue;
    // Inserting at 0 each time reverses the order: RGE A then B end up as B, A at the head.
    // Appending keeps the order in which they were found.
    ioRGEs->Add(iInFront ? 0 : ioRGEs->Size(), rge.get());
  }
}

// Puts in front of the list the RGE that own the product application's links to the object;
// true when there was one.
bool AddProductLinkedRGE(KVRBaseUnknown* iObject, KVRIUnknownList* ioRGEs) {
  KVRBaseUnknown_var factoryObject;
  factoryObject.Attach(new KVRObject("KVRPrdAppFactory"));
  KVRIPrdAppFactory_var factory(factoryObject.get());
  KVRListValKVRBaseUnknown_var* raw = nullptr;
  if (!factory || FAILED(factory->GetPointingObjects(iObject, &raw)))
    return false;
  // Takes ownership of the raw list so that it is deleted on every way out.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing(raw);
  bool found = false;
  for (int i = 1; pointing && i <= pointing->Size(); ++i) {
    // The entry must be both a product link and a feature; its father is then the candidate. A
    // father that is no RGE leaves found unchanged, so the caller goes on to its geometric search.
    KVRIPrdPointing_var link = (*pointing)[i];
    KVRISpecObject_var feature = (*pointing)[i];
    KVRISpecObject_var owner;
    if (!link || !feature || FAILED(feature->GetFather(owner.OutTyped())))
      continue;
    if (KVRIRGE_var rge = owner; rge) {
      ioRGEs->Add(0, rge.get());
      found = true;
    }
  }
  return found;
}

// Puts in front of the list the RGE that owns the element's feature, when that owner is at the
// top (it has no owner of its own).
void AddTopOwnerRGE(KVRBaseUnknown* iElement, KVRIUnknownList* ioRGEs) {
  KVRISpecObject_var feature = iElement;
  KVRISpecObject_var owner, above;
  if (!feature || FAILED(feature->GetFather(owner.OutTyped())) || !owner)
    return;
  // A failed request for the owner's own father is read the same way as having none: the owner is
  // at the top.
  if (SUCCEEDED(owner->GetFather(above.OutTyped())) && above)
    return;
  if (KVRIRGE_var rge = owner; rge)
    ioRGEs->Add(0, rge.get());
}

} // namespace

// Goes from product to context, to set, to manager, and fails at the first link that is absent.
// Callers treat failure as a signal to search another way, not as an error.
HRESULT KVRTPSTTRSServicesK2Impl::FindRGEManager(int iSetKind, KVRBaseUnknown* iProduct,
                                                 KVRIQDMDynamicManagerForRGEs** oManager) {
  if (!oManager)
    return E_FAIL;
  *oManager = nullptr;
  if (!_modelManager || !_clusterServices)
    return E_FAIL;
  // The given product is preferred; the model manager's current product stands in when it is null
  // or is no product.
  KVRIProduct_var product = iProduct;
  if (!product) {
    KVRBaseUnknown_var current;
    if (FAILED(_modelManager->GetCurrentProduct(current.OutTyped(), 0)))
      return E_FAIL;
    product = current;
  }
  if (!product)
    return E_FAIL;
  KVRQDMDocCtxType kind = KVRQDMDocCtxNone;
  if (FAILED(_clusterServices->KindOfContext(product.get(), kind)) || !IsPartContext(kind))
    return E_FAIL;
  KVRBaseUnknown_var set;
  HRESULT hr = _modelManager->GetSetOfProduct(product.get(), iSetKind, set.OutTyped(), nullptr);
  KVRIQDMSet_var qdmSet = set;
  if (FAILED(hr) || !qdmSet)
    return E_FAIL;
  IUnknown_var manager;
  hr = qdmSet->GetDynamicRGEManager(manager.OutTyped());
  if (FAILED(hr) || !manager)
    return E_FAIL;
  // On success the caller receives a reference of its own to release; the callers here pass a
  // smart pointer's slot for that.
  return manager->QueryInterface(KVRIQDMDynamicManagerForRGEs::ClassIID,
                                 reinterpret_cast<void**>(oManager));
}

namespace {

// The selection's handlers.
struct Handlers {
  // Queries every interface of the selection once, up front; a member left null means the
  // selection does not answer it.
  explicit Handlers(KVRBaseUnknown* iSelected)
      : access(iSelected), mechanical(iSelected), point(iSelected), line(iSelected),
        plane(iSelected), publication(iSelected) {
    // The connector is filled only for these two kinds. Another object that answers KVRIConnector
    // leaves it null and is not routed as a connector.
    KVRBaseUnknown* impl = iSelected->GetImpl();
    if (impl && (impl->IsAKindOf("CONNECTOR") || impl->IsAKindOf("KVRPrdVConnector")))
      connector = iSelected;
  }
  KVRIBRepAccess_var access;
  KVRIMfBRep_var mechanical;
  KVRIPXVPoint_var point;
  KVRIPXVLine_var line;
  KVRIPXVPlane_var plane;
  KVRIConnector_var connector;
  KVRIPrdPublication_var publication;
};

// The element a connector leads to; null when none.
KVRBaseUnknown_var ElementOf(KVRIConnector* iConnector) {
  KVRBaseUnknown_var element;
  // The answer is not read: on failure the element simply stays null, which callers test.
  if (iConnector)
    iConnector->GiveElement(element.OutTyped());
  return element;
}

// The cells of a B-rep access, as a list.
KVRListValKVRBaseUnknown_var CellsOf(KVRIBRepAccess* iAccess) {
  // Holds one cell at most. A null access or one without a cell gives an empty list, which
  // SameCells never matches when it comes first.
  KVRListValKVRBaseUnknown_var cells;
  if (KVRCell_var cell = iAccess ? iAccess->GetCell() : nullptr; cell)
    cells.Append(KVRBaseUnknown_var(cell.get()));
  return cells;
}

} // namespace

// An empty first list is never the same as anything, so two selections without cells do not match
// each other. Needs _modelManager, which is tested before the searches start.
bool KVRTPSTTRSServicesK2Impl::SameCells(const KVRListValKVRBaseUnknown_var& iFirst,
                                         const KVRListValKVRBaseUnknown_var& iSecond) {
  KVRBoolean same = 0;
  return iFirst.Size() > 0 && SUCCEEDED(_modelManager->CompareCellLists(&iFirst, &iSecond, same)) &&
         same;
}

// Two mechanical B-rep that are the same; for features with a 3D behaviour, also their
// results (the features they were taken from).
bool KVRTPSTTRSServicesK2Impl::SameMechanicalBRep(KVRIMfBRep* iFirst, KVRIMfBRep* iSecond) {
  if (!iFirst || !iSecond || !iFirst->IsEqual(iSecond))
    return false;
  KVRBaseUnknown_var firstFeature, secondFeature;
  iFirst->GetSupportFeature(firstFeature.OutTyped());
  iSecond->GetSupportFeature(secondFeature.OutTyped());
  KVRIMf3DBehavior_var firstBehavior = firstFeature.get();
  KVRIMf3DBehavior_var secondBehavior = secondFeature.get();
  // Without a 3D behaviour on the first feature, equal B-reps are enough.
  if (!firstBehavior)
    return true;
  // Equal B-reps also suffice when neither feature is a solid. As soon as one is, the support
  // features must be equal too, so equal B-reps taken from two different solids do not match.
  if (FAILED(firstBehavior->IsASolid()) &&
      !(secondBehavior && SUCCEEDED(secondBehavior->IsASolid())))
    return true;
  return firstFeature && secondFeature && firstFeature->IsEqual(secondFeature.get());
}

// Whether the RGE's support is the selected geometry (iCell and iElement: the selection's cell
// and its geometrical element in an edited part).
bool KVRTPSTTRSServicesK2Impl::SupportIsSelection(KVRBaseUnknown* iSupport,
                                                  KVRBaseUnknown* iSelected,
                                                  KVRIBRepAccess* iAccess, KVRIMfBRep* iMechanical,
                                                  KVRCell* iCell,
                                                  KVRIGeometricalElement* iElement) {
  // Compares by the richest description both sides share: accessed cells, then the B-rep access,
  // then the mechanical B-rep, and plain identity last. The first two routes give the final answer
  // once entered, without trying the later ones.
  KVRIMfBRep_var supportBRep = iSupport;
  KVRIMmiGeometryAccess_var supportGeometry =
      supportBRep ? KVRIMmiGeometryAccess_var(iSupport) : KVRIMmiGeometryAccess_var();
  KVRIMmiGeometryAccess_var selectedGeometry =
      iMechanical ? KVRIMmiGeometryAccess_var(iSelected) : KVRIMmiGeometryAccess_var();
  if (supportGeometry && selectedGeometry) {
    auto accessedCells = [](KVRBaseUnknown* iGeometry) {
      KVRListPtrKVRCell cells;
      KVRRGEGeometryServices::Get_GeomAccess_Cells(iGeometry, cells);
      KVRListValKVRBaseUnknown_var list;
      for (int i = 1; i <= cells.Size(); ++i)
        if (cells[i])
          list.Append(KVRBaseUnknown_var(cells[i].get()));
      return list;
    };
    return SameCells(accessedCells(iSupport), accessedCells(iSelected));
  }
  // Reached when just the support has a geometry access: it is converted to a B-rep access and
  // compared directly, then by cell if the direct comparison says no.
  if (iAccess && supportGeometry) {
    KVRIBRepAccess_var corresponding;
    KVRRGEGeometryServices::GetCorrespondingBRepAccess(supportGeometry.get(),
                                                       corresponding.OutTyped());
    return corresponding && (iAccess->IsEqual(corresponding.get()) ||
                             SameCells(CellsOf(iAccess), CellsOf(corresponding.get())));
  }
  if (supportBRep) {
    if (SameMechanicalBRep(iMechanical, supportBRep.get()))
      return true;
    if (!iAccess)
      return false;
    KVRListValKVRBaseUnknown_var accesses;
    // iElement is null unless an access was selected in an edited part. One listed access with the
    // selection's cell is enough for a match.
    supportBRep->GetBRepAccesses(iElement, accesses);
    const KVRListValKVRBaseUnknown_var selectedCells = CellsOf(iAccess);
    for (int i = 1; i <= accesses.Size(); ++i)
      if (KVRIBRepAccess_var listed = accesses[i];
          listed && SameCells(CellsOf(listed.get()), selectedCells))
        return true;
    return false;
  }
  // For a support that is no B-rep: it may be the selection's cell, by pointer or by equality, or
  // the selection itself. Without a cell only the second comparison applies.
  KVRBaseUnknown* cellImpl = iCell ? iCell->GetImpl() : nullptr;
  return (cellImpl && (iSupport == cellImpl || iSupport->IsEqual(cellImpl))) ||
         iSelected->IsEqual(iSupport->GetImpl());
}

HRESULT KVRTPSTTRSServicesK2Impl::SearchPartRGE(KVRBaseUnknown* iSelected, KVRIBRepAccess* iAccess,
                                                KVRIMfBRep* iMechanical, int iSetKind,
                                                KVRBaseUnknown* iProduct, KVRIUnknownList* ioRGEs) {
  // A part opened in a lighter mode than editing has no RGE to offer.
  KVRString mode("EditMode");
  // The answer of GetRootDoc is not read; a document left null ends the search below. The mode
  // starts as EditMode, so a document that has no load mode counts as being edited.
  KVRDocument* document = nullptr;
  _clusterServices->GetRootDoc(iSelected, document);
  if (KVRILoadMode_var loadMode = document; loadMode)
    loadMode->GetLoadMode(mode);
  const bool editMode = mode == KVRString("EditMode");
  // The edit-mode condition applies to parts. Other documents go on in any mode, though without
  // the cell and element taken further down.
  if (!document || (document->IsAKindOf("KVRPart") && !editMode))
    return S_OK;
  KVRIQDMDocument_var qdmDocument = document;
  KVRIContainer_var container;
  if (!qdmDocument || FAILED(qdmDocument->GetTTRSContainer(container.OutTyped())) || !container)
    return S_OK;

  // Once a manager is obtained its answer is final: if it finds no RGE, nothing is added and the
  // container is not scanned.
  KVRIQDMDynamicManagerForRGEs_var manager;
  if (SUCCEEDED(FindRGEManager(iSetKind, iProduct, manager.OutTyped())) && manager) {
    KVRIRGE_var rge;
    if (SUCCEEDED(manager->FindRGEOfGeometry(iSelected, rge.OutTyped(), 1)) && rge)
      ioRGEs->Add(0, rge.get());
    return S_OK;
  }

  // Without a manager every RGE of the container is compared with the selection.
  KVRCell_var cell;
  KVRIGeometricalElement_var element;
  if (iAccess && editMode) {
    cell = iAccess->GetCell();
    element = cell.get();
  }
  KVRIUnknownList_var members;
  if (FAILED(container->ListMembersHere("KVRIRGE", members.OutTyped())) || !members)
    return S_OK;
  // Interface lists count from 0. Matches are put in front, so the last matching member ends up
  // first.
  for (int i = 0, count = members->Size(); i < count; ++i) {
    KVRIRGE_var rge = members->At(i);
    KVRBaseUnknown_var support;
    if (!rge || FAILED(rge->GetSupport(support)) || !support)
      continue;
    // The modeler may raise on a cell list: that RGE is left out.
    bool same = false;
    // The handler wraps the comparison alone, so one bad RGE costs only itself: same stays false,
    // the stored error is cleared and the loop continues.
    try {
      same = SupportIsSelection(support.get(), iSelected, iAccess, iMechanical, cell.get(),
                                element.get());
    } catch (const KVRError& error) {
      KVRError::GetReturn(error);
      KVRError::KVRCleanLastError();
    }
    if (same)
      ioRGEs->Add(0, rge.get());
  }
  return S_OK;
}

// Fills the list with RGE, and picks the search from what the selection is. An empty list with
// S_OK is a normal outcome; E_FAIL is for null arguments, absent components or a list that cannot
// be made.
HRESULT KVRTPSTTRSServicesK2Impl::GetTTRSFromSelection(KVRBaseUnknown* iSelected,
                                                       KVRIUnknownList** ioRGEs, int* iSetKind,
                                                       KVRBaseUnknown* iProduct) {
  if (!iSelected || !ioRGEs || !_modelManager || !_clusterServices)
    return E_FAIL;
  if (!*ioRGEs && (FAILED(KVRCreateKVRIUnknownList(ioRGEs)) || !*ioRGEs))
    return E_FAIL;
  KVRIUnknownList* rges = *ioRGEs;
  // The set kind is read and never written back; null means 1.
  const int setKind = iSetKind ? *iSetKind : 1;
  const Handlers handlers(iSelected);
  // An object the product application already links to RGE needs no geometric search.
  if (!(handlers.connector && handlers.publication) && AddProductLinkedRGE(iSelected, rges)) {
    // The product links already put their RGE in the list; direct pointers are added in front of
    // them, except for inserted geometry.
    if (!IsInsertedGeometry(iSelected))
      AddPointingRGE(iSelected, rges, true);
    return S_OK;
  }
  const bool brep = handlers.access || handlers.mechanical;
  const bool constructed = Answers(iSelected, kConstructedGeometryIID);
  const bool wireframe = handlers.point || handlers.line || handlers.plane || constructed;
  // Excludes constructed geometry, so an object answering both interfaces is handled as wireframe
  // and not as a geometry feature.
  const bool featurizable = !constructed && Answers(iSelected, kGeometryFeatureIID);
  const bool drafting = static_cast<bool>(KVRIDrwConnector_var(iSelected));
  // A B-rep that is no wireframe, feature or drafting object goes to the part search, even when it
  // is also a connector. If such an object is no B-rep either, its direct pointers are used.
  if (!handlers.connector || brep) {
    if (!wireframe && !featurizable && !drafting) {
      if (brep)
        return SearchPartRGE(iSelected, handlers.access.get(), handlers.mechanical.get(), setKind,
                             iProduct, rges);
      if (!IsInsertedGeometry(iSelected))
        AddPointingRGE(iSelected, rges, true);
      return S_OK;
    }
  } else if (!wireframe && !drafting) {
    // A product connector: the RGE that own the elements it points at.
    if (KVRBaseUnknown_var element = ElementOf(handlers.connector.get()); element)
      AddTopOwnerRGE(element.get(), rges);
    return S_OK;
  }
  // Left for this route: wireframe and drafting objects of any kind, and geometry features that
  // are not pure connectors. A pure connector that answers as a geometry feature was already
  // handled by its top owner.
  return SearchFeatureRGE(iSelected, drafting, setKind, iProduct, rges);
}

// A feature, a wireframe element or a drafting connector (the feature it points at): the RGE
// of the connectors pointing at it outside a part context, then its RGE through the manager,
// else the RGE pointing at it.
HRESULT KVRTPSTTRSServicesK2Impl::SearchFeatureRGE(KVRBaseUnknown* iSelected, bool iDrafting,
                                                   int iSetKind, KVRBaseUnknown* iProduct,
                                                   KVRIUnknownList* ioRGEs) {
  KVRBaseUnknown_var target = iSelected;
  if (iDrafting) {
    KVRBaseUnknown_var pointed;
    // The pointed feature replaces the connector as target only if it is constructed geometry or a
    // geometry feature; otherwise the connector itself is searched.
    if (SUCCEEDED(KVRCntrUtilities::GetPointedSpecFeat(iSelected, pointed.OutTyped(), 0, 3)) &&
        pointed &&
        (Answers(pointed.get(), kConstructedGeometryIID) ||
         Answers(pointed.get(), kGeometryFeatureIID)))
      target = pointed;
  }
  KVRBaseUnknown_var current;
  KVRIProduct_var currentProduct;
  if (SUCCEEDED(_modelManager->GetCurrentProduct(current.OutTyped(), 0)))
    currentProduct = current;
  KVRQDMDocCtxType kind = KVRQDMDocCtxNone;
  // No current product, or a context that cannot be told, counts as being outside a part, so the
  // connectors are searched then too.
  if (!currentProduct || FAILED(_clusterServices->KindOfContext(currentProduct.get(), kind)) ||
      !IsPartContext(kind)) {
    KVRIQDMServices_var general;
    KVRQDMInstantiateComponent(kQDMGeneralServices, general.Out());
    // Stays 0 when the general services cannot be made, which restricts the loop below to the
    // selection itself.
    KVRBoolean highLevel = 0;
    if (general)
      general->IsHighLevelFeature(iSelected, highLevel);
    KVRILinkableObject_var linkable = target;
    std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing(
        linkable ? KVROmbLinkApplicativeServices::FindPointingObjectsInSession(linkable.get())
                 : nullptr);
    for (int i = 1; pointing && i <= pointing->Size(); ++i) {
      const KVRBaseUnknown_var& candidate = (*pointing)[i];
      if (!candidate || !KVRIDrwConnector_var(candidate))
        continue;
      // If connectors C1 and C2 both point at the target and C1 is selected, only the RGE of C1
      // are taken; for a high-level selection those of both are.
      if (candidate->GetImpl() == iSelected->GetImpl() || highLevel)
        AddPointingRGE(candidate.get(), ioRGEs, true);
    }
  }
  // The manager's RGE is appended, so those found through connectors stay ahead of it. As in the
  // part search, a manager that finds nothing still ends the search.
  KVRIQDMDynamicManagerForRGEs_var manager;
  if (SUCCEEDED(FindRGEManager(iSetKind, iProduct, manager.OutTyped())) && manager) {
    KVRIRGE_var rge;
    if (SUCCEEDED(manager->FindRGEOfGeometry(target.get(), rge.OutTyped(), 1)) && rge)
      ioRGEs->Append(rge.get());
    return S_OK;
  }
  AddPointingRGE(target.get(), ioRGEs, false);
  return S_OK;
}

// Gathers the sets of the document in the current editor and hands them to the light search.
// Without an editor or a document the search still runs, on an empty list.
HRESULT KVRTPSTTRSServicesK2Impl::GetLightTTRSOfTag(KVRRawCollint* iTagPath, int iTag,
                                                    KVRITTRSList** ioTTRS) {
  KVRFrmEditor* editor = KVRFrmEditor::GetCurrentEditor();
  KVRIQDMDocument_var document = editor ? editor->GetDocument() : nullptr;
  KVRITPSList_var sets;
  if (document)
    document->GetSetList(sets.OutTyped(), KVRQDMAllSets, 0, 0, 0);
  KVRIUnknownList_var setList;
  if (FAILED(KVRCreateKVRIUnknownList(setList.OutTyped())) || !setList)
    return E_FAIL;
  for (int i = 0; sets && i < sets->Size(); ++i)
    if (KVRBaseUnknown_var set = sets->At(i); set)
      setList->Append(set.get());
  return GetLightTTRSWithTagZKB(iTagPath, iTag, setList.get(), ioTTRS);
}

HRESULT KVRTPSTTRSServicesK2Impl::GetTTRSOfSelectedObject(KVRBaseUnknown* iSelected, int iMode,
                                                          KVRITTRSList** ioTTRS,
                                                          KVRRawCollint* iTagPath) {
  // Mode 1 is refused outright; other modes are all treated alike. The test precedes the list
  // creation, so the caller's pointer is untouched.
  if (!iSelected || iMode == 1 || !ioTTRS)
    return E_FAIL;
  MadeList<KVRITTRSList> list(ioTTRS, KVRCreateKVRITTRSList);
  if (!list.Ok())
    return E_FAIL;
  // A B-rep selection also looks in the light sets under its cell's tag; an element that is
  // both a connector and a publication, under the tag of the element it leads to. Geometry
  // shown in visualisation mode is only in light sets.
  int tag = 0;
  // The two routes are independent and may both run. An element that fits none of the cases below
  // leaves both off and gives an empty list with S_OK.
  bool rgeRoute = false, lightRoute = false;
  KVRIConnector_var connector = iSelected;
  KVRIPrdPublication_var publication = iSelected;
  KVRBaseUnknown* impl = iSelected->GetImpl();
  if (KVRIBRepAccess_var access = iSelected; access) {
    if (KVRCell_var cell = access->GetCell(); cell)
      tag = KVRModelSolidComponent::GetJele(cell.get());
    rgeRoute = true;
    // Tag 0 means that no cell tag was found, so there is nothing to look up in the light sets.
    lightRoute = tag != 0;
  } else if (!connector || !publication) {
    rgeRoute = true;
  } else if (Answers(iSelected, kGeometryFeatureIID)) {
    // The element returned by ElementOf lives until the end of this statement, long enough for its
    // identifier to be read.
    tag = static_cast<int>(KVRGetUniqueIdentifier(ElementOf(connector.get()).get()));
    rgeRoute = true;
    lightRoute = tag != 0;
  } else if (impl && impl->IsAKindOf("KVRModelForSubElement")) {
    tag = static_cast<int>(KVRGetUniqueIdentifier(ElementOf(connector.get()).get()));
    // Here the light search runs even with tag 0, because it is the only route for this kind of
    // element.
    lightRoute = true;
  } else if (impl && impl->IsAKindOf("KVRModelForRep3D")) {
    lightRoute = true;
  }
  if (rgeRoute)
    AddTTRSOfRGE(iSelected, *ioTTRS);
  // The RGE route reports no failure of its own, so by itself it ends in success. When the light
  // search also runs, its answer decides, and on failure a list made here is released with all it
  // holds.
  if (!lightRoute)
    return list.Finish(S_OK);
  return list.Finish(GetLightTTRSOfTag(iTagPath, tag, ioTTRS));
}

// The TTRS on the selection's RGE, then those composed of them.
void KVRTPSTTRSServicesK2Impl::AddTTRSOfRGE(KVRBaseUnknown* iSelected, KVRITTRSList* ioTTRS) {
  // The answer is not read: a failed search leaves the list null or short, and the loop takes what
  // is there.
  KVRIUnknownList_var rges;
  int setKind = 1;
  GetTTRSFromSelection(iSelected, rges.OutTyped(), &setKind, nullptr);
  for (int i = 0; rges && i < rges->Size(); ++i)
    if (KVRIRGE_var rge = MakeBaseUnknownVar(rges->At(i).get()); rge)
      GetPointingTTRS(rge.get(), &ioTTRS);
  // Fixes the end of the first group before anything is appended. Entries added below are not
  // expanded in turn, since ComposedOf already climbs to the top.
  const int noted = ioTTRS->Size();
  for (int i = 0; i < noted; ++i) {
    // Stays null for a TTRS with nothing above it, as the failing call releases its list; the
    // inner loop then does not run.
    KVRITTRSList_var composed;
    if (KVRITTRS_var ttrs = ioTTRS->At(i); ttrs)
      GetTTRSComposedOfTTRS(ttrs.get(), composed.OutTyped());
    for (int j = 0; composed && j < composed->Size(); ++j) {
      KVRITTRS_var candidate = composed->At(j);
      if (!candidate)
        continue;
      // Compares with the entries appended since noted. If T1 and T2 are both components of T3, T3
      // is added once, for T1, and skipped for T2.
      bool held = false;
      for (int k = noted; k < ioTTRS->Size() && !held; ++k)
        held = ioTTRS->At(k)->GetImpl() == candidate->GetImpl();
      if (!held)
        ioTTRS->Append(candidate.get());
    }
  }
}

HRESULT KVRTPSTTRSServicesK2Impl::GetTPSLinkedToTTRSOfObject(KVRBaseUnknown* iSelected,
                                                             KVRITPSList** ioAnnotations,
                                                             KVRRawCollint* iTagPath) {
  if (!ioAnnotations)
    return E_FAIL;
  MadeList<KVRITPSList> list(ioAnnotations, KVRCreateKVRITPSList);
  if (!list.Ok())
    return E_FAIL;
  KVRITTRSList_var ttrs;
  // A null selection is not tested here; the called method refuses it, and the failure releases a
  // list made above.
  HRESULT hr = GetTTRSOfSelectedObject(iSelected, 0, ttrs.OutTyped(), iTagPath);
  // Stops at the first TTRS that fails. An annotation linked to two of the TTRS is appended for
  // each of them.
  for (int i = 0; SUCCEEDED(hr) && ttrs && i < ttrs->Size(); ++i)
    if (KVRITTRS_var one = ttrs->At(i); one)
      hr = GetTPSLinkedToTTRS(one.get(), ioAnnotations);
  return list.Finish(hr);
}

HRESULT KVRTPSTTRSServicesK2Impl::GetTTRSClassNLSName(KVRITTRS* iTTRS, KVRUnicodeString& oName) {
  if (!iTTRS)
    return E_FAIL;
  int cls = KVRMmrNoClass;
  // The answer is not read: cls keeps its starting value if the call does not write it.
  iTTRS->GetInvarianceClass(&cls);
  // The catalog numbers the classes in its own order.
  static constexpr const char* kDigits[] = {"1", "3", "2", "6", "5", "7"};
  // Class 0 gives the key TTRS.Class.1 and class 1 gives TTRS.Class.3. A class outside 0 to 5
  // leaves the key without a digit, which also protects the table from a bad index.
  std::string key = "TTRS.Class.";
  if (cls >= 0 && cls < 6)
    key += kDigits[cls];
  oName = KVRMsgCatalog::BuildMessage(KVRString("KVRTPS"), KVRString(key.c_str()));
  return S_OK;
}

// Returns one of two fixed words that do not pass through the message catalog, unlike the class
// name above.
HRESULT KVRTPSTTRSServicesK2Impl::GetTTRSNodeType(KVRITTRS* iTTRS, KVRUnicodeString& oType) {
  if (!iTTRS)
    return E_FAIL;
  oType = KVRUnicodeString(iTTRS->GetCompositionKind() == 1 ? "Node" : "Support");
  return S_OK;
}

// The class factory: a new delegate with its two components.
class TIEKVRICreateInstanceKVRTPSTTRSServicesK2Impl
    : public KVRTTRSServicesFactoryTie<KVRTPSTTRSServicesK2Impl> {
public:
  using KVRTTRSServicesFactoryTie::KVRTTRSServicesFactoryTie;
};

// The methods of the component that the K2 delegate answers itself: both list-linking forms
// run its GetTPSLinkedToTTRS, and K1 selection components are not a K2 question.
template <class B> class KVRTTRSServicesK2Tie : public B {
public:
  using B::B;
  HRESULT GetTTRSClassNLSName(KVRITTRS* a, KVRUnicodeString& b) override {
    return this->Impl()->GetTTRSClassNLSName(a, b);
  }
  HRESULT GetTTRSNodeType(KVRITTRS* a, KVRUnicodeString& b) override {
    return this->Impl()->GetTTRSNodeType(a, b);
  }
  // No separate creating version is needed, since GetTPSLinkedToTTRS makes the list itself when it
  // receives a null one.
  HRESULT GetTPSLinkedToTTRSCreatingList(KVRITTRS* a, KVRITPSList** b) override {
    return this->Impl()->GetTPSLinkedToTTRS(a, b);
  }
  HRESULT GetTPSLinkedToTTRSOfObject(KVRBaseUnknown* a, KVRITPSList** b,
                                     KVRRawCollint* c) override {
    return this->Impl()->GetTPSLinkedToTTRSOfObject(a, b, c);
  }
  HRESULT GetTTRSOfSelectedObject(KVRBaseUnknown* a, int b, KVRITTRSList** c,
                                  KVRRawCollint* d) override {
    return this->Impl()->GetTTRSOfSelectedObject(a, b, c, d);
  }
  // The short form: set kind 1, no product.
  HRESULT GetTTRSFromSelection(KVRBaseUnknown* a, KVRIUnknownList** b) override {
    int kind = 1;
    return this->Impl()->GetTTRSFromSelection(a, b, &kind, nullptr);
  }
  HRESULT GetK1SelectionComponents(KVRBaseUnknown*, KVRIUnknownList**) override { return E_FAIL; }
};

// Stacks the K2 forwarders on the generic tie for this interface; each call reaches the delegate
// through Impl().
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
  // Declaring this four-argument form would hide the inherited two-argument one, hence the
  // using-declaration above.
  HRESULT GetTTRSFromSelection(KVRBaseUnknown* a, KVRIUnknownList** b, int* c,
                               KVRBaseUnknown* d) override {
    return Impl()->GetTTRSFromSelection(a, b, c, d);
  }
  // Answered by a shared function rather than by the delegate object.
  HRESULT GetTPSAndViewsPointingObject(KVRBaseUnknown* a,
                                       KVRListValKVRBaseUnknown_var& b) override {
    return KVRTPSGetTPSAndViewsPointingObject(a, b, "KVRTPSTTRSServicesK2Impl", 2498);
  }
};

// Registers the class and, for each of its three interfaces, the tie that serves it. A further
// interface would need its own tie class and an entry here to be reachable by query.
KVR_IMPLEMENT_CLASS(KVRTPSTTRSServicesK2Impl, Implementation, "KVRNull")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSTTRSServicesK2Impl,
                        TIEKVRICreateInstanceKVRTPSTTRSServicesK2Impl)
KVR_TIE_FORWARDER_ENTRY(KVRIQDMTTRSServices, KVRTPSTTRSServicesK2Impl,
                        TIEKVRIQDMTTRSServicesKVRTPSTTRSServicesK2Impl)
KVR_TIE_FORWARDER_ENTRY(KVRITPSTTRSServices, KVRTPSTTRSServicesK2Impl,
                        TIEKVRITPSTTRSServicesKVRTPSTTRSServicesK2Impl)
