/*
 * Finds the annotations and TTRS behind a feature or a selection path, and goes the other way from
 * annotations to features and to pick paths in the 3D view. A feature query gathers RGE from the
 * feature's children, the TTRS set or the part container, and MergeTPSOfRGE turns them into
 * annotations through the TTRS services; a shape body also loops back through GetTPSOfPath with
 * the paths of its geometry. Path queries start at the leaf and widen to surfaces, connectors and
 * default annotations, one path at a time or as a batch run with the retrieval engine. The service
 * pointers made by the constructor are shared by these routes. Tie classes at the end expose the
 * object under two retrieval interfaces and a creation interface.
 */
#include "services/KVRTPSRetrieveServices.h"

#include "drafting/DraftingDimension.h"
#include "drafting/KVRCntrUtilities.h"
#include "geometry/KVRBRepDecode.h"
#include "geometry/KVRCell.h"
#include "geometry/KVRIBodyRequest.h"
#include "geometry/KVRIBRepAccess.h"
#include "geometry/KVRIBasicTool.h"
#include "geometry/KVRIGeometricalElement.h"
#include "geometry/KVRIMfBRep.h"
#include "geometry/KVRIMfGeometryAccess.h"
#include "geometry/KVRIMmiGeometryAccess.h"
#include "geometry/KVRIShapeFeatureBody.h"
#include "tolerancing/KVRIQDMCellRGELookup.h"
#include "tolerancing/KVRIQDMSet.h"
#include "drafting/KVRIDrwConnector.h"
#include "product/KVRIConnector.h"
#include "tolerancing/KVRIQDMGeometry.h"
#include "feature/KVRIDescendants.h"
#include "feature/KVRIContainer.h"
#include "feature/KVRILinkableObject.h"
#include "feature/KVROmbLinkApplicativeServices.h"
#include "feature/KVRIPrtContainer.h"
#include "feature/KVRIPrtPart.h"
#include "feature/KVRISpecObject.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRRegistration.h"
#include "product/KVRIProduct.h"
#include "services/KVRIQDMRetrievalEngine.h"
#include "services/KVRIQDMServices.h"
#include "services/KVRITPSModelSurfaceServices.h"
#include "services/KVRITPSPreviousAnnotationServices.h"
#include "services/KVRITPSRetrieveServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMDocument.h"
#include "tolerancing/KVRIQDMServicesContainers.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSComponent.h"
#include "tolerancing/KVRITPSDefaultAnnotation.h"
#include "tolerancing/KVRITPSDimVisu.h"
#include "tolerancing/KVRITPSList.h"
#include "tolerancing/KVRITPSReferenceFrame.h"
#include "tolerancing/KVRITPSSet.h"
#include "tolerancing/KVRITPSSetDisplayMode.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRIRGEInternal.h"
#include "ttrs/KVRITTRSSetParentChildCacheMngtServices.h"
#include "services/KVRTPSModelToolBox.h"
#include "transfer/KVRITPSUdfSchemaServices.h"
#include "system/KVRError.h"
#include "vis/KVRIBuildPath.h"
#include "om/KVRInstantiateComponent.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/KVRITTRSSetManagementServices.h"
#include "vis/KVRPathElement.h"
#include "common/KVRHandlerHelpers.h"
#include "feature/KVRISpecAttrAccess.h"
#include "frame/FrameState.h"
#include "system/KVRRawCollPV.h"
#include "tree/KVRIRGEGenerateZKBIds.h"
#include "tree/KVRRGEZKBIdLists.h"
#include "ttrs/KVRITTRS.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRMakePath.h"
#include "vis/KVRPickPath.h"
#include "vis/KVRRepPath.h"
#include "vis/KVRVisManager.h"
#include "frame/KVRFrmEditor.h"
#include "product/KVRIMovable.h"
#include "product/KVRIUIActivate.h"
#include "product/KVRPrdServices.h"
#include "services/KVRIQDMClusterServices.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>
#include <unordered_set>
#include <utility>

namespace {

// Two separate numberings: the kTPS values go to KVRTPSInstantiateComponent and the kQDM values to
// KVRQDMInstantiateComponent. A value handed to the other function would ask for a different
// component.
constexpr int kTPSTTRSServices = 1;
constexpr int kTPSPreviousAnnotationService = 9;
constexpr int kTPSModelSurfaceService = 11;
constexpr int kQDMModelManager = 23;
constexpr int kQDMClusterServices = 46;
constexpr int kQDMRetrievalEngine = 51;
constexpr int kQDMGeneralServices = 56;
// The super type of constructed geometry, asked of what a drafting connector points at.
constexpr IID kConstructedGeometryIID = KVR_IID("{8C4CF0D0-CEE1-11D6-BEC6-000347C379C9}");

// The identity of a component, as KVRComComp compares them.
IUnknown* Identity(IUnknown* iObject) {
  // By the COM identity rule, asking for IUnknown gives the same pointer whichever interface of a
  // component is asked, so the results can be compared and hashed. The caller gets no reference:
  // use the pointer as a key while something else holds the object. A null object gives null.
  IUnknown_var identity;
  if (iObject)
    iObject->QueryInterface(IUnknown::ClassIID, identity.Out());
  return identity.get();
}

// Appends to the caller's list each annotation of the source that it does not hold yet (same
// component), making the list when its pointer holds null and there is something to add. The
// list's entries go into a set once, so that merging into a long list stays linear.
void MergeTPS(KVRITPSList* iSource, KVRITPSList** ioList) {
  // An empty source returns before the list is made, so a caller's null pointer stays null and
  // still tells that nothing was found.
  if (!iSource || !ioList || iSource->Size() == 0)
    return;
  if (!*ioList && (FAILED(KVRCreateKVRITPSList(ioList)) || !*ioList))
    return;
  // Seeded with what the target holds, then grown with each addition, so repeats inside the source
  // are dropped too: a target of A and a source of A, B, B ends as A, B.
  std::unordered_set<IUnknown*> held;
  for (int i = 0; i < (*ioList)->Size(); ++i)
    held.insert(Identity((*ioList)->At(i).get()));
  for (int i = 0; i < iSource->Size(); ++i) {
    KVRITPS_var annotation = iSource->At(i);
    // The insert does the test and the recording in one step: its second value is true only the
    // first time an identity is seen.
    if (annotation && held.insert(Identity(annotation.get())).second)
      (*ioList)->Append(annotation.get());
  }
}

// Removes the entries that are the same component as an earlier one, keeping the first.
void RemoveDuplicates(KVRListValKVRBaseUnknown_var& ioList) {
  // The list A, B, A becomes A, B. Null entries share one null identity, so the first null is kept
  // and later ones are dropped.
  KVRListValKVRBaseUnknown_var kept;
  std::unordered_set<IUnknown*> held;
  // This list type counts from 1 to Size() inclusive, as KVRRawCollPV does, while KVRITPSList,
  // KVRITTRSList and KVRIUnknownList are walked from 0. Mind which one a loop is on before copying
  // its bounds.
  for (int i = 1; i <= ioList.Size(); ++i)
    if (held.insert(Identity(ioList[i].get())).second)
      kept.Append(ioList[i]);
  ioList = kept;
}

// How many places ahead a walk over the objects of a large list asks for the next ones.
constexpr int kReadAhead = 8;

// The implementation object of a component (what IsEqual compares).
KVRBaseUnknown* ImplOf(IUnknown* iObject) {
  // Comparing implementation pointers settles whether two interface pointers mean the same object.
  // The result carries no reference, so it serves for comparison while the caller keeps the object
  // alive.
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  return object ? object->GetImpl() : nullptr;
}

// The B-rep accesses of an object: those of its geometry, those of the B-rep feature it is, or
// the object itself when it is an access. An error the modeler raises while listing them is
// cleared, and the list is then empty.
KVRListValKVRBaseUnknown_var BRepAccessesOf(KVRBaseUnknown* iObject) {
  KVRListValKVRBaseUnknown_var accesses;
  try {
    // The three tests are exclusive and their order matters: an object that gives geometry access
    // is listed by its geometry even if it is a B-rep feature or an access as well.
    if (KVRIMfGeometryAccess_var geometry = iObject; geometry) {
      KVRListPtrKVRIBRepAccess faces;
      geometry->GetBRepAccesses(faces, 3);
      for (int i = 1; i <= faces.Size(); ++i)
        accesses.Append(KVRBaseUnknown_var(faces[i]));
    } else if (KVRIMfBRep_var brep = iObject; brep)
      brep->GetBRepAccesses(nullptr, accesses);
    else if (KVRIBRepAccess_var(iObject))
      accesses.Append(KVRBaseUnknown_var(iObject));
  } catch (const KVRError& error) {
    // The modeler's last error is read and cleaned so that it does not surface in a later,
    // unrelated call. Accesses gathered before the raise are dropped as well, so callers see a
    // full list or an empty one.
    KVRError::GetReturn(error);
    KVRError::KVRCleanLastError();
    accesses = KVRListValKVRBaseUnknown_var();
  }
  return accesses;
}

// The feature a B-rep feature was taken from (no reference for the caller), or null.
KVRBaseUnknown* SupportFeatureOf(KVRIMfBRep* iBRep) {
  // The local variable gives up its reference on return, so the pointer is meant for the identity
  // comparison in GetTPSLinkedToFeature and not for keeping.
  KVRBaseUnknown_var feature;
  if (!iBRep || FAILED(iBRep->GetSupportFeature(feature.OutTyped())) || !feature)
    return nullptr;
  return feature->GetImpl();
}

// Whether the path holds the feature (the same object) at any place.
bool PathHolds(KVRPathElement* iPath, KVRBaseUnknown* iFeature) {
  // Elements are compared by implementation object, so iFeature must itself come from ImplOf or
  // GetImpl; another interface pointer to the same feature might not match. A null path or a null
  // feature gives false.
  for (int i = 0; iPath && iFeature && i < iPath->GetSize(); ++i)
    if (KVRBaseUnknown* element = (*iPath)[i]; element && element->GetImpl() == iFeature)
      return true;
  return false;
}

// Switches the TTRS modeler's parent-child cache on for its lifetime, then back to the state
// it found. The cache may be missing, and its switch may raise: the walk then runs without it.
class ParentChildCacheOn {
public:
  // The state is read before it is changed, since without a known former state there would be
  // nothing to restore. When reading fails the cache is left as it was.
  ParentChildCacheOn() {
    if (FAILED(KVRInstantiateComponent("KVRTTRSSetParentChildCacheMngtServices",
                                       KVRITTRSSetParentChildCacheMngtServices::ClassIID,
                                       _cache.Out())) ||
        !_cache || FAILED(_cache->GetActivation(&_before)))
      return;
    // Set before the switch, so that the destructor restores the former state even when switching
    // on raised an error.
    _read = true;
    const unsigned char on = 1;
    Switch(&on);
  }
  // Runs at the end of the enclosing scope on every way out of it, including an exception, so an
  // early return in the walk cannot leave the cache on.
  ~ParentChildCacheOn() {
    if (_read)
      Switch(&_before);
  }
  // A copy would restore the former state a second time, possibly while another scope still counts
  // on the cache being on.
  ParentChildCacheOn(const ParentChildCacheOn&) = delete;
  ParentChildCacheOn& operator=(const ParentChildCacheOn&) = delete;

private:
  void Switch(const unsigned char* iState) {
    // The destructor calls this too, and a destructor is noexcept by default: a KVRError leaving
    // it would end the process. It is therefore caught and cleared here.
    try {
      _cache->SetActivation(iState);
    } catch (const KVRError& error) {
      KVRError::GetReturn(error);
      KVRError::KVRCleanLastError();
    }
  }

  KVRITTRSSetParentChildCacheMngtServices_var _cache;
  // Holds a real state only when _read is true; until then the zero is just an initial value and
  // must not be written back.
  unsigned char _before = 0;
  bool _read = false;
};

} // namespace

// The two components most queries need are made once per object. Their results are not tested
// here, so an entry point that uses them has to check the pointers and fail by itself, as
// GetTPSLinkedToFeature and RetrieveForPaths do.
KVRTPSRetrieveServices::KVRTPSRetrieveServices() {
  KVRTPSInstantiateComponent(kTPSTTRSServices, reinterpret_cast<void**>(&_ttrsServices));
  KVRQDMInstantiateComponent(kQDMRetrievalEngine, reinterpret_cast<void**>(&_retrievalEngine));
}

// These are raw interface pointers, not smart ones, so the references obtained in the constructor
// and in the two on-demand getters are given back by hand. A new raw service member needs its own
// line here.
KVRTPSRetrieveServices::~KVRTPSRetrieveServices() {
  ReleaseInterfacePtr(_ttrsServices);
  ReleaseInterfacePtr(_modelSurfaceService);
  ReleaseInterfacePtr(_previousAnnotationService);
  ReleaseInterfacePtr(_retrievalEngine);
}

// Made on first use, because only paths ending on certain surfaces need it. The pointer still
// belongs to this object, and callers must not release it.
IUnknown* KVRTPSRetrieveServices::ModelSurfaceService() {
  if (!_modelSurfaceAsked) {
    // Marked before the attempt, so a component that cannot be made is asked for once and null is
    // answered from then on, without paying for a failed creation each time.
    _modelSurfaceAsked = true;
    KVRTPSInstantiateComponent(kTPSModelSurfaceService,
                               reinterpret_cast<void**>(&_modelSurfaceService));
  }
  return _modelSurfaceService;
}

// Follows the same once-only rule as ModelSurfaceService. It matters here because
// AddCounterpartsOfPreviousAnnotations asks from inside its loop.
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
  // Goes by the first TTRS of the annotation alone, at index 0; features reached through further
  // TTRS are not delivered.
  if (!iTPS || !oList)
    return E_FAIL;
  KVRITTRSList_var ttrsList;
  if (FAILED(iTPS->GetTTRS(ttrsList.OutTyped())) || !ttrsList)
    return E_FAIL;
  KVRITTRS_var first;
  if (FAILED(ttrsList->Item(0, first.OutTyped())))
    return E_FAIL;
  // A list that answers but holds a null first entry gives E_INVALIDARG, which tells it apart from
  // a missing list or a failed read, both E_FAIL.
  if (!first)
    return E_INVALIDARG;
  return GetFeatureFromTTRS(first.get(), oList);
}

// Asks for the components that support the TTRS, maps each to features through
// GetFeaturesOfComponent, and hands over a new list that the caller owns. On failure *oList is not
// written.
HRESULT KVRTPSRetrieveServices::GetFeatureFromTTRS(const KVRITTRS* iTTRS,
                                                   KVRListValKVRBaseUnknown_var** oList) {
  if (!iTTRS || !oList)
    return E_INVALIDARG;
  KVRITPSTTRSServices_var services;
  if (FAILED(KVRTPSInstantiateComponent(kTPSTTRSServices, services.Out())) || !services)
    return E_FAIL;
  KVRIUnknownList* components = nullptr;
  // The const_cast is there because the service takes a non-const TTRS; the promise made to this
  // method's callers then rests on the service leaving it unchanged.
  HRESULT hr = services->GetComponentsList(const_cast<KVRITTRS*>(iTTRS), KVRTPSScanSupports,
                                           &components, nullptr);
  KVRIUnknownList_var held;
  // Attach takes over the reference the call handed out. Doing it before the result is tested
  // means a list given along with a failure is released too.
  held.Attach(components);
  services = nullptr;
  if (FAILED(hr) || !held)
    return E_FAIL;
  // Success without a list: *oList is left as the caller had it, so callers should start it at
  // null and test it even after S_OK.
  if (held->Size() == 0)
    return S_OK;
  *oList = new KVRListValKVRBaseUnknown_var;
  // The answer for each component is ignored on purpose of the loop: one that stands for no
  // feature adds nothing and does not stop the others. The list handed out can thus be empty
  // though the result is S_OK.
  for (int i = 0; i < held->Size(); ++i)
    GetFeaturesOfComponent(MakeBaseUnknownVar(held->At(i).get()).get(), **oList);
  // Several components of one TTRS can lead to the same feature, for instance two faces of one
  // pad, and each feature should be listed once.
  RemoveDuplicates(**oList);
  return S_OK;
}

// Tries three rules in order: drafting connector, product connector, constructed geometry. S_FALSE
// means that no rule gave a feature; S_OK means that a rule applied, though for a product
// connector it may have appended nothing.
HRESULT KVRTPSRetrieveServices::GetFeaturesOfComponent(KVRBaseUnknown* iComponent,
                                                       KVRListValKVRBaseUnknown_var& ioList) {
  if (!iComponent)
    return E_FAIL;
  // A drafting connector stands for the constructed geometry it points at; a connector to
  // anything else is left to the rules below.
  if (KVRIDrwConnector_var connector = iComponent; connector) {
    KVRBaseUnknown_var pointed;
    // When the pointed object cannot be read, or is not constructed geometry with a spec object,
    // control falls through. An object may answer both connector interfaces, so the product
    // connector rule still gets its turn.
    if (SUCCEEDED(KVRCntrUtilities::GetPointedSpecFeat(iComponent, pointed.OutTyped(), 0, 3)) &&
        pointed) {
      IUnknown_var geometry;
      pointed->QueryInterface(kConstructedGeometryIID, geometry.Out());
      if (KVRISpecObject_var feature = MakeBaseUnknownVar(geometry.get()); feature) {
        ioList.Append(KVRBaseUnknown_var(feature));
        return S_OK;
      }
    }
  }
  // A product connector stands for the features of the B-rep accesses of the object it
  // references.
  if (KVRIConnector_var connector = iComponent; connector) {
    KVRBaseUnknown_var referenced;
    // The call's result is not kept; the null test on the referenced object below decides.
    connector->GetReferencedObject(referenced.OutTyped());
    IUnknown_var object;
    if (!referenced || FAILED(referenced->QueryInterface(IUnknown::ClassIID, object.Out())) ||
        !object)
      return S_FALSE;
    KVRListValKVRBaseUnknown_var accesses = BRepAccessesOf(referenced.get());
    // Walked from last to first, so accesses owned by F1, F2, F3 append F3, F2, F1.
    // RemoveDuplicates later keeps the first occurrence, so this direction also shapes the final
    // order.
    for (int i = accesses.Size(); i >= 1; --i) {
      KVRIBRepAccess_var access = accesses[i];
      KVRBaseUnknown_var feature;
      if (access && SUCCEEDED(access->GetOwningFeature(feature.OutTyped())) && feature)
        ioList.Append(feature);
    }
    return S_OK;
  }
  // A constructed geometry stands for its support object (thread, hole, connector).
  if (KVRIQDMGeometry_var geometry = iComponent; geometry) {
    KVRBaseUnknown_var support;
    // The support has to be a spec object to count as a feature. Otherwise the answer is S_FALSE
    // and the list is untouched.
    if (SUCCEEDED(geometry->GetSupportObject(support.OutTyped())) && support)
      if (KVRISpecObject_var feature = support; feature) {
        ioList.Append(KVRBaseUnknown_var(feature));
        return S_OK;
      }
    return S_FALSE;
  }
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
  // Serves the annotations of a feature as a plain object list, and only while the current
  // product's annotation set is shown in 3D. E_FAIL therefore covers a hidden set and an empty
  // result as well as real errors, and *oList is not written in those cases.
  if (!iFeature || !oList)
    return E_FAIL;
  KVRIQDMServicesContainers_var manager;
  if (FAILED(KVRQDMInstantiateComponent(kQDMModelManager, manager.Out())) || !manager)
    return E_FAIL;
  KVRBaseUnknown_var root, set;
  if (FAILED(manager->GetCurrentProduct(root.OutTyped(), 0)) || !root ||
      FAILED(manager->GetSetOfProduct(root.get(), 1, set.OutTyped(), nullptr)) || !set)
    return E_FAIL;
  // The display mode belongs to the set, not to the feature. A set that lacks the interface is
  // treated like one that is not shown.
  KVRITPSSetDisplayMode_var display = set;
  KVRBoolean shown = 0;
  if (!display || FAILED(display->Get3DVisuMode(&shown)) || !shown)
    return E_FAIL;

  KVRITPSList_var found;
  if (FAILED(KVRCreateKVRITPSList(found.OutTyped())) || !found)
    return E_FAIL;
  // A second pointer to the list that found owns. Since it is not null, the queries add to that
  // list in place and make no new one, so found sees the result and releases it once.
  KVRITPSList* list = found.get();
  // Mode 1 searches the RGE of the feature's part container; any other value searches the TTRS set
  // of the feature's owner.
  HRESULT hr = iMode == 1 ? GetTPSAndTTRSOfFeature(iFeature, &list, nullptr)
                          : GetTPSLinkedToFeature(iFeature, &list);
  // The size test is needed besides the result: GetTPSAndTTRSOfFeature answers S_FALSE, which is
  // not a failure, for an object without descendants.
  if (FAILED(hr) || found->Size() == 0)
    return E_FAIL;
  *oList = new KVRListValKVRBaseUnknown_var;
  for (int i = 0; i < found->Size(); ++i) {
    KVRBaseUnknown_var annotation = found->At(i).get();
    // Dimension visualisations and reference frames are left out. If nothing else was found, the
    // caller gets an empty list with S_OK, not E_FAIL.
    if (!annotation || KVRITPSDimVisu_var(annotation) || KVRITPSReferenceFrame_var(annotation))
      continue;
    (*oList)->Append(annotation);
  }
  return S_OK;
}

// Goes from each RGE to the TTRS pointing at it, then one level up to the TTRS composed of those,
// and asks each for its annotations. If T1 points at the RGE and T2 and T3 are composed of T1,
// then T1, T2, T3 are asked in that order. The result is that of the last annotation query, or
// iAnswer when none was made. _ttrsServices must have been checked by the caller.
HRESULT KVRTPSRetrieveServices::AddTPSOfRGE(const KVRListValKVRBaseUnknown_var& iRGE,
                                            KVRITPSList** ioList, KVRITTRSList* ioTTRS,
                                            HRESULT iAnswer) {
  HRESULT hr = iAnswer;
  // Starts with what the caller's TTRS list holds, so a TTRS reached from several RGE, or present
  // beforehand, is listed once without searching the list each time.
  std::unordered_set<KVRBaseUnknown*> inTTRSList;
  for (int i = 0; ioTTRS && i < ioTTRS->Size(); ++i)
    inTTRSList.insert(ioTTRS->At(i).get());
  auto addTTRS = [&](KVRITTRS* iTTRS) {
    // With no TTRS list given, this does nothing and the annotations alone are gathered.
    if (ioTTRS && inTTRSList.insert(iTTRS).second)
      ioTTRS->Append(iTTRS);
  };
  for (int i = 1; i <= iRGE.Size(); ++i) {
    KVRIRGE_var rge = iRGE[i];
    if (!rge)
      continue;
    KVRITTRSList_var pointing;
    _ttrsServices->GetPointingTTRS(rge.get(), pointing.OutTyped());
    // The query's own result is not looked at; a list left null ends the loop at once and the walk
    // goes on with the next RGE.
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

// Builds a path from the current root product down to each B-rep access of the body's result, and
// queries those that pass through iFeature. When the context cannot be established or is of
// another kind, iAnswer goes back unchanged.
HRESULT KVRTPSRetrieveServices::AddTPSOfShapeBodyPaths(KVRBaseUnknown* iFeature,
                                                       KVRBaseUnknown* iResult,
                                                       KVRITPSList** ioList, HRESULT iAnswer) {
  HRESULT hr = iAnswer;
  // Only in an assembly, process or cluster is the body's geometry picked through instances.
  KVRIQDMServicesContainers_var manager;
  KVRIQDMClusterServices_var cluster;
  KVRBaseUnknown_var root;
  KVRQDMDocCtxType kind = KVRQDMDocCtxNone;
  if (FAILED(KVRQDMInstantiateComponent(kQDMModelManager, manager.Out())) || !manager ||
      FAILED(manager->GetCurrentProduct(root.OutTyped(), 0)) || !root ||
      FAILED(KVRQDMInstantiateComponent(kQDMClusterServices, cluster.Out())) || !cluster ||
      FAILED(cluster->KindOfContext(KVRIProduct_var(root).get(), kind)))
    return hr;
  if (kind != KVRQDMDocCtxProduct && kind != KVRQDMDocCtxProcess &&
      kind != KVRQDMDocCtxCluster && kind != KVRQDMDocCtxProcessOther)
    return hr;
  KVRListValKVRBaseUnknown_var accesses = BRepAccessesOf(iResult);
  KVRIBuildPath_var rootBuilder = root;
  KVRPathElement_var rootPath;
  // The root's own path is the starting point for the paths of the accesses. It stays null when
  // there is no access or the root builds no path, and the loop below is then skipped.
  if (accesses.Size() > 0 && rootBuilder) {
    KVRPathElement_var empty;
    // A new path element starts with a reference of its own, which Attach takes over without
    // adding another.
    empty.Attach(new KVRPathElement);
    rootBuilder->ExtractPathElement(empty.get(), rootPath.OutTyped());
  }
  for (int i = 1; rootPath && i <= accesses.Size(); ++i) {
    KVRIBuildPath_var builder = accesses[i];
    KVRPathElement_var path;
    // An access can be reached on a path that does not go through this feature; annotations found
    // there would belong to something else. Each path that passes overwrites the answer, so the
    // last one decides it.
    if (builder && SUCCEEDED(builder->ExtractPathElement(rootPath.get(), path.OutTyped())) &&
        PathHolds(path.get(), ImplOf(iFeature)))
      hr = GetTPSOfPath(path.get(), nullptr, ioList);
  }
  KVRIQDMServices_var general;
  KVRBoolean highLevel = 0;
  // Asked whatever the paths gave: a high-level feature can be linked to a TTRS itself, besides
  // its geometry.
  if (SUCCEEDED(KVRQDMInstantiateComponent(kQDMGeneralServices, general.Out())) && general &&
      SUCCEEDED(general->IsHighLevelFeature(iFeature, highLevel)) && highLevel)
    hr = _ttrsServices->GetTPSLinkedToTTRSOfObject(iFeature, ioList, nullptr);
  return hr;
}

// Second step of MergeTPSOfRGE, run after the RGE have been asked. It chooses between the path
// search for a shape body and a direct query on the object.
HRESULT KVRTPSRetrieveServices::AddTPSOfShapeBodyOrObject(KVRBaseUnknown* iFeature,
                                                          KVRITPSList** ioList,
                                                          HRESULT iAnswer) {
  HRESULT hr = iAnswer;
  // A shape body is found through the pick paths of its geometry, and by nothing else.
  KVRIShapeFeatureBody_var body = iFeature;
  KVRBaseUnknown_var result;
  // A shape body without a result feature, or whose result gives no geometry access, is handled as
  // an ordinary object below.
  if (body && SUCCEEDED(body->GetResultFeature(result.OutTyped())) && result &&
      KVRIMfGeometryAccess_var(result))
    return AddTPSOfShapeBodyPaths(iFeature, result.get(), ioList, hr);
  // A feature that no RGE stands for may still be linked directly to TTRS.
  if (*ioList && (*ioList)->Size() > 0)
    return hr;
  KVRITPSTTRSServices_var services;
  if (SUCCEEDED(KVRTPSInstantiateComponent(kTPSTTRSServices, services.Out())) && services)
    hr = services->GetTPSLinkedToTTRSOfObject(iFeature, ioList, nullptr);
  return hr;
}

// Collects RGE from two places, the feature's own descendants and the TTRS set of its owner, then
// turns them into annotations. *ioList may be null on entry; it is made when annotations are
// found.
HRESULT KVRTPSRetrieveServices::GetTPSLinkedToFeature(KVRBaseUnknown* iFeature,
                                                      KVRITPSList** ioList) {
  if (!iFeature || !ioList || !_ttrsServices)
    return E_FAIL;
  KVRListValKVRBaseUnknown_var rgeList;
  if (KVRIDescendants_var descendants = iFeature; descendants)
    descendants->GetAllChildren("KVRIRGE", rgeList);

  // If the owner or its set cannot be reached, the search goes on with the feature's own children
  // alone; this is not an error.
  KVRITTRSSetManagementServices_var management;
  KVRBaseUnknown_var owner, ttrsSet;
  if (SUCCEEDED(CreateKVRITTRSSetManagementServices(management.OutTyped())) && management &&
      SUCCEEDED(management->GetOwner(iFeature, owner.OutTyped())) && owner &&
      SUCCEEDED(management->GetTTRSSet(owner.get(), 1, ttrsSet.OutTyped(), 0, 0)) && ttrsSet)
    if (KVRIDescendants_var setDescendants = ttrsSet; setDescendants) {
      // The whole set is scanned and filtered by support, so the time taken grows with the size of
      // the set rather than with the feature.
      KVRListValKVRBaseUnknown_var members;
      setDescendants->GetAllChildren("KVRIRGE", members);
      KVRBaseUnknown* feature = ImplOf(iFeature);
      // The RGE of a large set and their supports lie far apart in memory. The supports are
      // read in a first pass and compared in a second, and each pass asks for the objects it
      // reads some places ahead, so that their reads overlap instead of waiting one by one.
      const int count = members.Size();
      // One slot per member, shifted by one because the vector counts from 0: the support of
      // members[i] is supports[i - 1]. The references held here keep the supports alive between
      // the two passes.
      std::vector<KVRBaseUnknown_var> supports(static_cast<std::size_t>(count));
      for (int i = 1; i <= count; ++i) {
        // With 20 members, i = 1 prefetches member 9 and i = 12 prefetches member 20; from 13 on
        // the bound stops it, as index 21 would lie outside the list. Prefetching is only a hint
        // and does not change the result.
        if (i + kReadAhead <= count)
          __builtin_prefetch(members[i + kReadAhead].get());
        KVRIRGE_var rge = members[i];
        KVRBaseUnknown_var& support = supports[static_cast<std::size_t>(i - 1)];
        // Cleared on failure, so that the second pass skips the member instead of comparing
        // whatever the call may have left. A member that is no RGE keeps its null slot.
        if (rge && FAILED(rge->GetSupport(support)))
          support = nullptr;
      }
      for (int i = 1; i <= count; ++i) {
        if (i + kReadAhead <= count)
          __builtin_prefetch(supports[static_cast<std::size_t>(i + kReadAhead - 1)].get());
        // Taken out of the list: the support goes as soon as it is compared.
        KVRBaseUnknown_var support = std::move(supports[static_cast<std::size_t>(i - 1)]);
        if (!support)
          continue;
        // An RGE on a B-rep feature stands for the feature the B-rep was taken from.
        KVRIMfBRep_var brep = support;
        // A B-rep feature with no support feature gives null, and the test below then rejects it,
        // so two unknowns do not count as a match.
        KVRBaseUnknown* stands = brep ? SupportFeatureOf(brep.get()) : support->GetImpl();
        if (stands && stands == feature)
          rgeList.Append(members[i]);
      }
    }

  // An RGE that is both a child of the feature and a member of the set appears twice in rgeList.
  // That costs a second query, but MergeTPS keeps each annotation once.
  return MergeTPSOfRGE(rgeList, iFeature, ioList, nullptr);
}

// Collects RGE from the feature's descendants and its part container. *ioTPS may be null and is
// made on demand, whereas a given ioTTRS must already hold a list, since none is created for it;
// pass a null ioTTRS when the TTRS are not wanted.
HRESULT KVRTPSRetrieveServices::GetTPSAndTTRSOfFeature(KVRBaseUnknown* iFeature,
                                                       KVRITPSList** ioTPS,
                                                       KVRITTRSList** ioTTRS) {
  if (!iFeature || !ioTPS || (ioTTRS && !*ioTTRS))
    return E_INVALIDARG;
  if (!_ttrsServices)
    return E_FAIL;
  KVRIDescendants_var descendants;
  // Queried directly rather than through the smart pointer because the code matters: E_NOINTERFACE
  // ends with S_FALSE, while another failure just leaves the descendants out and the search
  // continues.
  const HRESULT asked = iFeature->QueryInterface(KVRIDescendants::ClassIID, descendants.Out());
  if (asked == E_NOINTERFACE)
    return S_FALSE;
  KVRListValKVRBaseUnknown_var rgeList;
  if (SUCCEEDED(asked) && descendants)
    descendants->GetAllChildren("KVRIRGE", rgeList);

  // The RGE members of the feature's part container.
  KVRIUnknownList_var candidates;
  KVRBaseUnknown_var container;
  // Candidates stay null unless the feature lives in a part container; the loops that use them
  // test for that.
  if (KVRISpecObject_var feature = iFeature;
      feature && SUCCEEDED(feature->GetFeatContainer(container.OutTyped())) &&
      KVRIPrtContainer_var(container))
    if (KVRIContainer_var members = container; members)
      members->ListMembersHere("KVRIRGE", candidates.OutTyped());
  // For the part itself, each internal RGE of the container belongs to it and no filter is needed.
  // Another feature has to pick its own out of the container.
  if (KVRIPrtPart_var(iFeature)) {
    for (int i = 0; candidates && i < candidates->Size(); ++i)
      if (KVRBaseUnknown_var rge = MakeBaseUnknownVar(candidates->At(i).get());
          rge && KVRIRGEInternal_var(rge))
        rgeList.Append(rge);
  } else {
    AddRGEThroughFeature(iFeature, candidates.get(), rgeList);
  }

  return MergeTPSOfRGE(rgeList, iFeature, ioTPS, ioTTRS ? *ioTTRS : nullptr);
}

// Works in three stages: sort the candidates into a short list by their support, choose between
// that list and the RGE found from the feature's cells, then keep those whose path passes through
// the feature.
void KVRTPSRetrieveServices::AddRGEThroughFeature(KVRBaseUnknown* iFeature,
                                                  KVRIUnknownList* iCandidates,
                                                  KVRListValKVRBaseUnknown_var& ioRGE) {
  KVRListValKVRBaseUnknown_var cells;
  GetCellsOfFeature(iFeature, cells);
  // A tool takes in RGE more widely: those without a support and those whose support comes from
  // another feature are kept, and the path test at the end narrows them down.
  const bool tool = static_cast<bool>(KVRIBasicTool_var(iFeature));
  KVRBaseUnknown* feature = ImplOf(iFeature);
  // Counts short-listed RGE whose support feature needs a recursive search of displayed children.
  // It is weighed against the cell count below.
  int recursive = 0;
  KVRListValKVRBaseUnknown_var shortList;
  for (int i = 0; iCandidates && i < iCandidates->Size(); ++i) {
    KVRBaseUnknown_var candidate = MakeBaseUnknownVar(iCandidates->At(i).get());
    KVRIRGEInternal_var rge = candidate;
    if (!rge)
      continue;
    int kind = -1;
    rge->GetRGEKind(&kind);
    KVRBaseUnknown_var support;
    // With no support to compare, only a tool can keep the candidate; for another feature nothing
    // would tie the RGE to it.
    if (FAILED(rge->GetSupportElement(support)) || !support) {
      if (tool)
        shortList.Append(candidate);
      continue;
    }
    // Kept without comparing the support, so the path test in the last stage is what ties these
    // RGE to the feature.
    if (kind == KVRIRGEInternal::kOnElement) {
      shortList.Append(candidate);
      continue;
    }
    if (kind == KVRIRGEInternal::kOnBRepFeature) {
      KVRIMmiGeometryAccess_var access = support;
      KVRBaseUnknown_var contract;
      // A support with a dynamic contract is short-listed at once, before the support feature test
      // below could reject it. Without such a contract the candidate goes on to that test.
      if (access && SUCCEEDED(access->GetContract(contract.OutTyped())) && contract &&
          KVRIMmiContractDynamic_var(contract)) {
        shortList.Append(candidate);
        continue;
      }
    }
    if (kind == KVRIRGEInternal::kOnCell || kind == KVRIRGEInternal::kOnBRepFeature) {
      KVRIMfBRep_var brep = support;
      KVRBaseUnknown_var from;
      if (brep && SUCCEEDED(brep->GetSupportFeature(from.OutTyped())) && from) {
        // A support taken from another feature is dropped unless a tool is asked. This comes
        // before the counter, so only candidates that make the short list can raise it.
        if (from->GetImpl() != feature && !tool)
          continue;
        KVRISpecObject_var specFrom = from;
        if (SUCCEEDED(KVRTPSModelToolBox::IsRecusiveSearchOfDisplayedChildrenNeeded(specFrom)))
          ++recursive;
        shortList.Append(candidate);
      } else if (tool) {
        shortList.Append(candidate);
      }
      // Cell and B-rep kinds are settled here and must not reach the last test, which compares the
      // support itself and not the feature it was taken from.
      continue;
    }
    if (support->GetImpl() == feature || tool)
      shortList.Append(candidate);
  }

  // A feature whose displayed children need a search of their own for every hundred cells
  // takes its RGE from its cells; otherwise the short list is enough.
  KVRListValKVRBaseUnknown_var chosen;
  // With 250 cells, 2 such RGE give 200 < 250 and the short list is used, while 3 give 300 and the
  // cells are used. With no cells the test is 0 < 0, which is false, and GetRGEOfCells returns at
  // once, so nothing is added.
  if (recursive * 100 < cells.Size())
    chosen = shortList;
  else
    GetRGEOfCells(iFeature, cells, chosen);

  // Only the RGE picked through the feature stand for it.
  ParentChildCacheOn cache;
  // The cache object declared just above covers this loop, where paths are extracted one after
  // another, and restores the former state when the method returns.
  for (int i = 1; i <= chosen.Size(); ++i) {
    KVRIBuildPath_var builder = chosen[i];
    KVRPathElement_var path;
    // Both ways of choosing end here, so an RGE found from a cell is also dropped when its path
    // misses the feature or cannot be built.
    if (KVRIRGEInternal_var(chosen[i]) && builder &&
        SUCCEEDED(builder->ExtractPathElement(nullptr, path.OutTyped())) &&
        PathHolds(path.get(), feature))
      ioRGE.Append(chosen[i]);
  }
}

// Appends the feature itself when it is a geometrical element, otherwise those results of its body
// request that are. A null feature, or one with neither interface, appends nothing.
void KVRTPSRetrieveServices::GetGeometricalElements(KVRBaseUnknown* iFeature,
                                                    KVRListValKVRBaseUnknown_var& oElements) {
  if (!iFeature)
    return;
  if (KVRIGeometricalElement_var element = iFeature; element) {
    oElements.Append(KVRBaseUnknown_var(iFeature));
    return;
  }
  KVRIBodyRequest_var body = iFeature;
  KVRListValKVRBaseUnknown_var results;
  if (!body || FAILED(body->GetResults("MfDefault3DView", results)))
    return;
  for (int i = 1; i <= results.Size(); ++i)
    if (KVRIGeometricalElement_var(results[i]))
      oElements.Append(results[i]);
}

// Gathers the cells of the bodies of the feature's geometrical elements; an element without a body
// result is passed over.
void KVRTPSRetrieveServices::GetCellsOfFeature(KVRBaseUnknown* iFeature,
                                               KVRListValKVRBaseUnknown_var& oCells) {
  KVRListValKVRBaseUnknown_var elements;
  GetGeometricalElements(iFeature, elements);
  for (int i = 1; i <= elements.Size(); ++i) {
    KVRIGeometricalElement_var element = elements[i];
    KVRBody_var body = element ? element->GetBodyResult() : KVRBody_var();
    if (!body)
      continue;
    KVRListPtrKVRCell cells;
    body->GetCells(-1, cells);
    for (int j = 1; j <= cells.Size(); ++j)
      oCells.Append(KVRBaseUnknown_var(cells[j].get()));
  }
  // Elements can share cells. Besides saving lookups, this keeps the count true for the threshold
  // in AddRGEThroughFeature, which repeated cells would push towards the short list.
  RemoveDuplicates(oCells);
}

// Extends a cell list to the matching cells in the feature's mechanical tool result: each cell is
// decoded to a B-rep access, whose accesses in that result give the further cells. iCells and
// ioCells must be different lists, because ioCells grows while iCells is walked.
void KVRTPSRetrieveServices::AddCellsInResultFeature(KVRBaseUnknown* iFeature,
                                                     const KVRListValKVRBaseUnknown_var& iCells,
                                                     KVRListValKVRBaseUnknown_var& ioCells) {
  KVRITPSUdfSchemaServices_var schema;
  KVRBaseUnknown_var result, resultBody;
  if (FAILED(KVRInstantiateComponent("KVRETPSUdfSchemaServices", KVRITPSUdfSchemaServices::ClassIID,
                                     schema.Out())) ||
      !schema)
    return;
  schema->GetMechanicalToolOfFeature(KVRISpecObject_var(iFeature), result, resultBody);
  // Without a mechanical tool result there is nothing to carry the cells into, and the caller goes
  // on with the cells it had.
  if (!result)
    return;
  KVRBody_var body = iFeature;
  KVRIGeometricalElement_var element = iFeature;
  // Only the given cells are decoded: the cells appended here are not walked again.
  for (int i = 1; i <= iCells.Size(); ++i) {
    KVRCell_var cell = iCells[i];
    if (!cell)
      continue;
    // The try block sits inside the loop, so an error on one cell costs at most that cell's
    // matches. Earlier additions stay and the next cell is tried.
    try {
      // A feature that is itself a body decodes its cells within that body; otherwise they are
      // decoded through its geometrical element interface.
      KVRIBRepAccess_var access = body ? KVRBRepDecodeCellInBody(cell.get(), body.get())
                                       : KVRBRepDecode(cell.get(), element.get());
      KVRIUnknownList_var reached;
      if (!access || FAILED(access->ListAccessesInFeature(reached.OutTyped(), result.get(), 5)))
        continue;
      for (int j = 0; reached && j < reached->Size(); ++j)
        if (KVRIBRepAccess_var other = MakeBaseUnknownVar(reached->At(j).get()); other)
          if (KVRCell_var found = other->GetCell(); found)
            ioCells.Append(KVRBaseUnknown_var(found.get()));
    } catch (const KVRError& error) {
      KVRError::GetReturn(error);
      KVRError::KVRCleanLastError();
    }
  }
}

// Looks up the RGE of cells in the table kept by the annotation set of the feature's product. When
// a step towards that table is missing, oRGE gets no addition.
void KVRTPSRetrieveServices::GetRGEOfCells(KVRBaseUnknown* iFeature,
                                           const KVRListValKVRBaseUnknown_var& iCells,
                                           KVRListValKVRBaseUnknown_var& oRGE) {
  if (!iFeature || iCells.Size() == 0)
    return;
  KVRIQDMServicesContainers_var manager;
  KVRBaseUnknown_var owner, set, lookupObject;
  if (SUCCEEDED(KVRQDMInstantiateComponent(kQDMModelManager, manager.Out())) && manager &&
      SUCCEEDED(manager->GetProductOfObject(iFeature, owner.OutTyped())) && owner &&
      SUCCEEDED(manager->GetSetOfProduct(owner.get(), 1, set.OutTyped(), nullptr)) && set)
    if (KVRIQDMSet_var qdmSet = set; qdmSet)
      qdmSet->GetCellToRGELookup(lookupObject.OutTyped());
  KVRIQDMCellRGELookup_var lookup = lookupObject;
  if (lookup) {
    // A copy is extended, leaving the caller's list unchanged and keeping the list being walked
    // apart from the one being appended to.
    KVRListValKVRBaseUnknown_var cells = iCells;
    AddCellsInResultFeature(iFeature, iCells, cells);
    RemoveDuplicates(cells);
    for (int i = 1; i <= cells.Size(); ++i) {
      KVRCell_var cell = cells[i];
      KVRBaseUnknown_var rge;
      if (cell && SUCCEEDED(lookup->GetRGEOfCell(cell.get(), rge.OutTyped(), 0)) && rge)
        oRGE.Append(rge);
    }
  }
  // Several cells can belong to one RGE, as when a toleranced surface is made of two faces; it
  // should then be followed once.
  RemoveDuplicates(oRGE);
}

// Common end of both feature queries. Annotations are first collected in a private list by the RGE
// step and the shape body or object step, then merged without repeats into the caller's list.
HRESULT KVRTPSRetrieveServices::MergeTPSOfRGE(const KVRListValKVRBaseUnknown_var& iRGE,
                                              KVRBaseUnknown* iFeature, KVRITPSList** ioList,
                                              KVRITTRSList* ioTTRS) {
  KVRITPSList_var working;
  KVRITPSList* list = nullptr;
  // E_FAIL goes in as the answer so far, so if neither step makes a query the final result is a
  // failure and not a false success.
  HRESULT hr = AddTPSOfRGE(iRGE, &list, ioTTRS, E_FAIL);
  // The raw pointer handed out by the step above gets an owner at once; list stays as a plain
  // second pointer for the next step.
  working.Attach(list);
  hr = AddTPSOfShapeBodyOrObject(iFeature, &list, hr);
  // The second step may have made the list when the first did not. The comparison avoids attaching
  // the same pointer twice, which would take ownership of one reference two times.
  if (list != working.get())
    working.Attach(list);
  // No list at all means the last answer tells why. Once a list exists the result is S_OK, even if
  // the list is empty.
  if (!working)
    return hr;
  MergeTPS(working.get(), ioList);
  return S_OK;
}

// ---- Selection paths ----

namespace {

// The leaf of a path (no reference for the caller), or null.
KVRBaseUnknown* LeafOf(KVRPathElement* iPath) {
  // Moves the path's own cursor: after the call, the next NextFatherElement gives the element
  // above the leaf, and a walk in progress on the same path is lost. The path must not be null.
  iPath->InitToLeafElement();
  return iPath->NextFatherElement();
}

// Whether an annotation's feature lives in a clip-source container.
bool IsInClipSource(IUnknown* iAnnotation) {
  // An annotation that is no spec object, or whose container cannot be read, counts as outside and
  // so stays in the results.
  KVRISpecObject_var feature = MakeBaseUnknownVar(iAnnotation);
  KVRBaseUnknown_var container;
  return feature && SUCCEEDED(feature->GetFeatContainer(container.OutTyped())) && container &&
         KVRSpecIsClipSource(container.get()) != 0;
}

} // namespace

// Collects into a private list and merges at the end, so the caller's list is unchanged when a
// step fails. The second parameter is not used.
HRESULT KVRTPSRetrieveServices::GetTPSOfPath(KVRPathElement* iPath, void*, KVRITPSList** ioList) {
  if (!iPath || !ioList || !_ttrsServices)
    return E_FAIL;
  KVRITPSList_var working;
  if (FAILED(KVRCreateKVRITPSList(working.OutTyped())) || !working)
    return E_FAIL;
  // Points at the list that working owns. Being non-null, it is filled in place by the helpers,
  // and the reads through working see the additions.
  KVRITPSList* list = working.get();
  if (KVRBaseUnknown* leaf = LeafOf(iPath))
    _ttrsServices->GetTPSLinkedToTTRSOfObject(leaf, &list, nullptr);
  // Surfaces come before counterparts so that annotations found through a surface have their
  // counterparts added as well. Those found through connectors are added later and are not
  // examined for counterparts.
  AddTPSOfModelSurfaces(iPath, &list);
  AddCounterpartsOfPreviousAnnotations(&list);

  bool failed = false;
  KVRIUnknownList_var connectors;
  // A leaf that is not linkable fails here, and the whole call then fails, including what the leaf
  // and surface steps had already found.
  if (FAILED(GetConnectorsPointingLeaf(iPath, connectors.OutTyped())) || !connectors) {
    failed = true;
  } else {
    for (int i = 0; i < connectors->Size(); ++i)
      if (KVRBaseUnknown_var connector = MakeBaseUnknownVar(connectors->At(i).get()); connector)
        _ttrsServices->GetTPSLinkedToTTRSOfObject(connector.get(), &list, nullptr);
    int count = 0;
    if (FAILED(working->Count(&count)))
      failed = true;
    else
      AddDefaultAnnotationsOfPath(iPath, &list);
    // Annotations of clip-source containers are never delivered.
    for (int i = working->Size() - 1; i >= 0; --i)
      if (IsInClipSource(working->At(i).get()))
        working->Remove(i);
  }
  if (failed)
    return E_FAIL;
  // Made even when nothing was found, so success gives the caller a list, possibly an empty one.
  // MergeTPS alone would leave the pointer null in that case.
  if (!*ioList && (FAILED(KVRCreateKVRITPSList(ioList)) || !*ioList))
    return E_FAIL;
  MergeTPS(working.get(), ioList);
  return S_OK;
}

// Finds connectors in one of two ways, depending on whether the leaf is constructed geometry. A
// list is created before the later checks, so the caller has a reference to release even when
// E_FAIL comes from an unlinkable leaf.
HRESULT KVRTPSRetrieveServices::GetConnectorsPointingLeaf(KVRPathElement* iPath,
                                                          KVRIUnknownList** oList) {
  if (!iPath || !oList)
    return E_FAIL;
  if (FAILED(KVRCreateKVRIUnknownList(oList)) || !*oList)
    return E_FAIL;
  KVRBaseUnknown* leaf = LeafOf(iPath);
  if (!leaf || !KVRILinkableObject_var(leaf))
    return E_FAIL;
  KVRBaseUnknown_var product;
  // FindElement's reference is taken over by Attach. A path with no product is no error: the empty
  // list is delivered with S_OK.
  product.Attach(iPath->FindElement(KVRIProduct::ClassIID));
  KVRIProduct_var pathProduct = product;
  if (!pathProduct)
    return S_OK;
  if (!KVRIQDMGeometry_var(leaf)) {
    // The connectors that the products above the leaf hold to it.
    iPath->InitToLeafElement();
    // Steps over the leaf itself, since the first NextFatherElement after the reset returns the
    // leaf; the loop then starts at the element above it.
    iPath->NextFatherElement();
    for (KVRBaseUnknown* father = iPath->NextFatherElement(); father;
         father = iPath->NextFatherElement()) {
      KVRIProduct_var fatherProduct = father;
      // Climbs only while the elements are products. For root / P1 / P2 / leaf it asks P2, P1,
      // then root; a non-product directly above the leaf ends the search at once.
      if (!fatherProduct)
        break;
      KVRIProduct_var reference;
      if (SUCCEEDED(fatherProduct->GetReferenceProduct(reference.OutTyped())) && reference)
        GetProductConnectors(leaf, pathProduct.get(), reference.get(), oList);
    }
    return S_OK;
  }
  // A constructed geometry: the drafting connectors made in the path's product that point at it.
  KVRILinkableObject_var linkable = leaf;
  // The returned list is owned here and freed on return; the entries appended to oList below come
  // from it.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing(
      KVROmbLinkApplicativeServices::FindPointingObjectsInSession(linkable.get()));
  for (int i = 1; pointing && i <= pointing->Size(); ++i) {
    const KVRBaseUnknown_var& object = (*pointing)[i];
    KVRIConnector_var connector = object.get();
    if (!object || !KVRIDrwConnector_var(object) || !connector)
      continue;
    KVRBaseUnknown_var made;
    // The session may hold connectors made in other products that point at the same geometry. Only
    // those made in the path's product belong to this selection.
    if (SUCCEEDED(connector->GiveProduct(made.OutTyped())) && made && made->IsEqual(product.get()))
      (*oList)->Append(object.get());
  }
  return S_OK;
}

// Walks the path from the top, asks the default annotations of each element's sets whether they
// apply to the path, and adds those that do. The list must exist already. It moves the path's
// cursor.
HRESULT KVRTPSRetrieveServices::AddDefaultAnnotationsOfPath(KVRPathElement* iPath,
                                                            KVRITPSList** ioList) {
  if (!iPath || !ioList || !*ioList)
    return E_FAIL;
  // Insertion starts at the current end and advances with each success, so with 4 entries present
  // the first default goes in at 4 and the next at 5, in the order they are found.
  int position = 0;
  if (FAILED((*ioList)->Count(&position)))
    return E_FAIL;
  iPath->InitToTopElement();
  for (KVRBaseUnknown* element = iPath->NextChildElement(); element;
       element = iPath->NextChildElement()) {
    KVRHandler<KVRPathElement> copy;
    // The loop advances on the cursor of iPath itself, so the annotations are asked about a clone;
    // whatever they do to its cursor cannot derail this walk.
    copy.Attach(iPath->Clone());
    KVRIQDMAnnotationSetAccess_var lister = element;
    KVRIUnknownList_var sets;
    if (!lister || FAILED(lister->GetSetList(sets.OutTyped(), 0, 0, 0, 0)) || !sets)
      continue;
    for (int i = 0; i < sets->Size(); ++i) {
      KVRITPSSet_var set = MakeBaseUnknownVar(sets->At(i).get());
      KVRITPSList_var annotations;
      if (!set || FAILED(set->GetAnnotations(annotations.OutTyped())) || !annotations)
        continue;
      for (int j = 0; j < annotations->Size(); ++j) {
        KVRITPSDefaultAnnotation_var rule = annotations->At(j).get();
        int mode = 0;
        // Default annotations in other modes, or whose mode cannot be read, are passed over
        // without being asked.
        if (!rule || FAILED(rule->GetMode(&mode)) || mode != 1)
          continue;
        // Cleared before each ask, so that no answer carries over to the next annotation.
        unsigned char applies = 0;
        rule->AppliesTo(copy.get(), &applies, *ioList);
        // Position moves on only after a successful insertion, so a failed one leaves no gap for
        // the next.
        if (applies && SUCCEEDED((*ioList)->Add(position, annotations->At(j).get())))
          ++position;
      }
    }
  }
  return S_OK;
}

// Handles leaves of two surface classes, told apart by class name, and adds the annotations of the
// objects behind them. Another kind of leaf is no error: S_OK lets RetrieveForPaths go on to the
// counterparts.
HRESULT KVRTPSRetrieveServices::AddTPSOfModelSurfaces(KVRPathElement* iPath,
                                                      KVRITPSList** ioList) {
  if (!iPath || !ioList || !_ttrsServices)
    return E_FAIL;
  // LeafOf leaves the cursor on the leaf, which is what makes the next NextFatherElement below
  // give the element above it. Another use of the path in between would break this.
  KVRBaseUnknown* leaf = LeafOf(iPath);
  if (!leaf)
    return E_FAIL;
  // The element above the leaf, for a model surface.
  KVRBaseUnknown* above = iPath->NextFatherElement();
  const bool modelSurface = leaf->IsAKindOf("KVRModelSurface");
  if (!modelSurface && !leaf->IsAKindOf("KVRSolFsur"))
    return S_OK;
  KVRITPSModelSurfaceServices_var service = MakeBaseUnknownVar(ModelSurfaceService());
  if (!service)
    return S_OK;
  KVRIUnknownList_var objects;
  if (modelSurface)
    service->GetObjectsOfModelSurface(leaf, above, objects.OutTyped());
  else
    service->GetObjectsOfSurface(leaf, objects.OutTyped());
  for (int i = 0; objects && i < objects->Size(); ++i)
    if (KVRBaseUnknown_var object = MakeBaseUnknownVar(objects->At(i).get()); object)
      _ttrsServices->GetTPSLinkedToTTRSOfObject(object.get(), ioList, nullptr);
  return S_OK;
}

// Appends the counterpart of each annotation of one exact class, compared by name, so a derived
// class is not matched. Repeats are possible here; GetTPSOfPath removes them in its final merge.
HRESULT KVRTPSRetrieveServices::AddCounterpartsOfPreviousAnnotations(KVRITPSList** ioList) {
  if (!ioList)
    return E_FAIL;
  if (!*ioList)
    return S_OK;
  // Only the annotations present at the start are examined.
  const int count = (*ioList)->Size();
  for (int i = 0; i < count; ++i) {
    KVRITPS_var annotation = (*ioList)->At(i);
    if (!annotation || std::strcmp(annotation->IsA(), "KVR_151_1") != 0)
      continue;
    KVRITPSPreviousAnnotationServices_var service =
        MakeBaseUnknownVar(PreviousAnnotationService());
    // Without the service no annotation could be served, so the loop is left at once, still with
    // success.
    if (!service)
      return S_OK;
    KVRBaseUnknown_var counterpart;
    service->GetCounterpart(annotation.get(), counterpart.OutTyped());
    // An element of annotation lists; the list holds the annotations among them.
    KVRITPS_var asAnnotation = counterpart;
    if (KVRITPSComponent_var(counterpart) && asAnnotation)
      (*ioList)->Append(asAnnotation.get());
  }
  return S_OK;
}

// Batch query: makes one annotation list and one TTRS list per path, at the same index as the
// path, then fills them. The caller receives the lists through the raw collections, which hold
// plain pointers, and has to release them.
HRESULT KVRTPSRetrieveServices::RetrieveTPSAndTTRSOfPaths(KVRRawCollPV* iPaths,
                                                          KVRRawCollPV* oTPSLists,
                                                          KVRRawCollPV* oTTRSLists,
                                                          double iParameter,
                                                          unsigned char* oFlag) {
  KVRIQDMRetrievalEngine_var engine = MakeBaseUnknownVar(_retrievalEngine);
  if (!iPaths || !oTPSLists || !oTTRSLists || !oFlag || !_ttrsServices || !engine)
    return E_FAIL;
  engine->SetParameter(iParameter);
  // The output collections must come in empty. With entries already present, their sizes would
  // differ from the number of paths and the size test below would end in E_FAIL.
  for (int i = 1; i <= iPaths->Size(); ++i) {
    KVRITPSList* tps = nullptr;
    KVRCreateKVRITPSList(&tps);
    // Appended even if the creation gave null, because skipping an entry would shift the lists of
    // the following paths to wrong indexes. RetrieveForPaths tests each list before use.
    oTPSLists->Append(tps);
    KVRITTRSList* ttrs = nullptr;
    KVRCreateKVRITTRSList(&ttrs);
    oTTRSLists->Append(ttrs);
  }
  HRESULT hr = E_FAIL;
  if (oTPSLists->Size() == iPaths->Size() && oTTRSLists->Size() == iPaths->Size()) {
    const HRESULT retrieved = RetrieveForPaths(iPaths, oTPSLists, oTTRSLists);
    // Called even when the retrieval failed, so the engine gets to end its run. The batch succeeds
    // only if both steps did.
    const HRESULT finished = engine->Finish(iPaths, oTPSLists, oTTRSLists);
    hr = SUCCEEDED(retrieved) && SUCCEEDED(finished) ? S_OK : E_FAIL;
  }
  // Read whatever the result, so the caller can tell a stopped batch from a failed one.
  engine->GetStopFlag(oFlag);
  return hr;
}

// First pass: each path is put to the engine and then searched here. Second pass: the entries the
// engine placed in the pending collections are queried by their leaf. At the end, the engine hands
// the pending paths and lists back into the caller's collections.
HRESULT KVRTPSRetrieveServices::RetrieveForPaths(KVRRawCollPV* iPaths, KVRRawCollPV* ioTPSLists,
                                                 KVRRawCollPV* ioTTRSLists) {
  KVRIQDMRetrievalEngine_var engine = MakeBaseUnknownVar(_retrievalEngine);
  if (!iPaths || !ioTPSLists || !ioTTRSLists || !_ttrsServices || !engine)
    return E_FAIL;
  KVRRawCollPV pendingPaths, pendingTPS, pendingTTRS;
  // Served counts paths that had both a leaf and a list, and resolved counts pending entries
  // queried with success. Together they decide the result at the end.
  int served = 0, resolved = 0;
  unsigned char stop = 0;
  HRESULT last = S_OK;
  const int count = iPaths->Size();
  if (count >= 1 && ioTPSLists->Size() == count && ioTTRSLists->Size() == count) {
    KVRIQDMServices_var general;
    KVRQDMInstantiateComponent(kQDMGeneralServices, general.Out());
    for (int i = 1; i <= count; ++i) {
      auto* path = static_cast<KVRPathElement*>((*iPaths)[i]);
      if (!path)
        continue;
      last = engine->QueryPath(path, 0, &pendingPaths, &pendingTPS, &pendingTTRS, 0);
      if (SUCCEEDED(last)) {
        engine->GetStopFlag(&stop);
        if (stop) {
          // A stop counts the whole batch as served. The pending pass is skipped after a stop, so
          // resolved stays 0 and the early S_OK below also needs the pending collection to be
          // empty.
          served = count;
          break;
        }
      }
      // Working copies of the stored pointers. A non-null list is filled in place by the helpers,
      // so the collection's entry does not need writing back.
      auto* tps = static_cast<KVRITPSList*>((*ioTPSLists)[i]);
      auto* ttrs = static_cast<KVRITTRSList*>((*ioTTRSLists)[i]);
      KVRBaseUnknown* leaf = LeafOf(path);
      if (leaf && tps) {
        if (SUCCEEDED(AddTPSOfModelSurfaces(path, &tps)))
          AddCounterpartsOfPreviousAnnotations(&tps);
        // A missing TTRS list must be passed as a null argument; the address of a null pointer
        // would be refused with E_INVALIDARG and the annotations would be lost as well.
        GetTPSAndTTRSOfFeature(leaf, &tps, ttrs ? &ttrs : nullptr);
        ++served;
      }
      // Fallback for a path that gave nothing: the high-level geometry is asked, then the leaf
      // directly. Default annotations are added only on this route, so a path with annotations of
      // its own gets none here.
      if (tps && tps->Size() == 0) {
        if (general)
          general->GetTPSLinkedToHighLevelGeom(_ttrsServices, path, &tps);
        if (leaf && SUCCEEDED(_ttrsServices->GetTPSLinkedToTTRSOfObject(leaf, &tps, nullptr)))
          AddDefaultAnnotationsOfPath(path, &tps);
      }
    }
  }
  // The three collections are read in parallel by index, so they are used only when their sizes
  // agree.
  if (pendingPaths.Size() == pendingTPS.Size() && pendingPaths.Size() == pendingTTRS.Size() &&
      !stop)
    for (int j = 1; j <= pendingPaths.Size(); ++j) {
      auto* path = static_cast<KVRPathElement*>(pendingPaths[j]);
      auto* tps = static_cast<KVRITPSList*>(pendingTPS[j]);
      KVRBaseUnknown* leaf = path ? LeafOf(path) : nullptr;
      if (!leaf || !tps)
        continue;
      last = _ttrsServices->GetTPSLinkedToTTRSOfObject(leaf, &tps, nullptr);
      if (SUCCEEDED(last))
        ++resolved;
    }
  HRESULT hr = E_FAIL;
  // Each hand-back runs only if the one before succeeded: paths, then TTRS lists, then annotation
  // lists. A failed last query prevents them all.
  if (SUCCEEDED(last) && SUCCEEDED(engine->GiveBackPaths(&pendingPaths, iPaths)) &&
      SUCCEEDED(engine->GiveBackTTRSLists(&pendingTTRS, ioTTRSLists)))
    hr = engine->GiveBackTPSLists(&pendingTPS, ioTPSLists);
  // A batch whose paths were all served and whose pending entries were all resolved succeeded,
  // whatever the hand-back answered.
  if (served == count && resolved == pendingPaths.Size())
    return S_OK;
  return hr;
}

// ---- Pick paths and the active context ----

namespace {

// The main 3D viewpoint of the current navigation window, or null when a step is missing.
KVR3DViewpoint* MainViewpoint() {
  // Follows layout, window, viewer and viewpoint, and accepts only a navigation graphic window as
  // the window. The viewpoint belongs to the viewer, so the pointer must not be kept or deleted.
  KVRFrmLayout* layout = KVRFrmLayout::GetCurrentLayout();
  KVRFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  if (!window || !window->IsAKindOf(KVRFrmNavigGraphicWindow::ClassName()))
    return nullptr;
  KVRViewer* viewer = window->GetViewer();
  return viewer ? &viewer->GetMain3DViewpoint() : nullptr;
}

// The rep of an object's 3D visualisation, or null.
KVRRep_var GeoRepOf(IUnknown* iObject) {
  // An object without a 3D visualisation gives a null rep. The callers decide whether that is
  // fatal, as for the root, or just skipped, as for elements along a path.
  KVRI3DGeoVisu_var visu = MakeBaseUnknownVar(iObject);
  KVRRep_var rep;
  if (visu)
    visu->GiveRep(rep.OutTyped());
  return rep;
}

// Copies the ids in order into contiguous memory, since the decoder takes plain arrays with a
// length.
std::vector<unsigned int> IdArray(const KVRRawCollint& iIds) {
  std::vector<unsigned int> ids;
  for (int i = 1; i <= iIds.Size(); ++i)
    ids.push_back(static_cast<unsigned int>(iIds[i]));
  return ids;
}

// The source path lives on the caller's stack, so a heap copy is handed out, which the receiver
// must delete. The non-throwing new turns lack of memory into E_FAIL with *oPath untouched.
HRESULT HandOutCopy(const KVRPickPath& iPath, KVRPickPath** oPath) {
  auto* copy = new (std::nothrow) KVRPickPath(iPath);
  if (!copy)
    return E_FAIL;
  *oPath = copy;
  return S_OK;
}

// Decodes the ids below the root rep into the path and hands out a copy; E_FAIL and nothing
// handed out when either list is empty.
HRESULT DecodeAndHandOut(KVRPickPath& ioPath, KVRRep* iRoot, const KVRRawCollint& iPrefix,
                         const KVRRawCollint& iCells, KVRPickPath** oPath) {
  if (iPrefix.Size() == 0 || iCells.Size() == 0)
    return E_FAIL;
  // Named locals, because the decoder receives bare pointers into these vectors, and they have to
  // stay alive until it returns.
  const std::vector<unsigned int> prefix = IdArray(iPrefix);
  const std::vector<unsigned int> cells = IdArray(iCells);
  KVRDecodeRepPathFromIDs(ioPath, iRoot, static_cast<int>(prefix.size()), prefix.data(),
                          static_cast<int>(cells.size()), cells.data());
  return HandOutCopy(ioPath, oPath);
}

// Adds to the pick path the reps of the root's own path in its viewpoint, from the top; nothing
// when the root builds no path or its rep path cannot be made there. Holes add nothing.
void AddOwnRepPath(IUnknown* iRoot, KVRPickPath& ioPath) {
  // Works as a best effort: when a step fails the pick path is simply left as it was, and the
  // caller goes on with it.
  KVRIBuildPath_var build = KVRQueryVar<KVRIBuildPath>(iRoot);
  KVRVisManager* manager = KVRVisManager::GetVisManager();
  KVRPathElement_var own;
  if (!build || !manager || FAILED(build->ExtractPathElement(nullptr, own.OutTyped())) || !own)
    return;
  // Asking for the leaf is a test for emptiness, since a path without elements has no reps to
  // generate.
  own->InitToLeafElement();
  if (!own->NextFatherElement())
    return;
  KVRRepPath repPath;
  if (FAILED(manager->GenerateRepPathFromPathElement(own.get(), ioPath.GetViewpoint(), repPath, 0,
                                                     0, 0)))
    return;
  for (int i = 0; i < repPath.Size(); ++i)
    ioPath.AddRep(repPath[i], 0);
}

} // namespace

// Builds a pick path from the root's reps and, when both id lists are given, the reps decoded from
// them. A null list gives the path to the root alone, whereas a list that is present but empty
// ends in E_FAIL.
HRESULT KVRTPSRetrieveServices::GetPickPathFromZKBIds(KVRPickPath** oPath,
                                                      KVRRawCollint* iCellIds,
                                                      KVRRawCollint* iPrefixIds, IUnknown* iRoot) {
  if (!oPath || !iRoot)
    return E_FAIL;
  KVR3DViewpoint* viewpoint = MainViewpoint();
  if (!viewpoint)
    return E_FAIL;
  // Required even when no ids are given, so a root that is not visualised has no pick path at all.
  KVRRep_var rootRep = GeoRepOf(iRoot);
  if (!rootRep)
    return E_FAIL;
  KVRPickPath path(*viewpoint);
  AddOwnRepPath(iRoot, path);
  if (!iCellIds || !iPrefixIds)
    return HandOutCopy(path, oPath);
  // The argument order changes here: this method takes the cell ids before the prefix ids, the
  // helper takes the prefix first.
  return DecodeAndHandOut(path, rootRep.get(), *iPrefixIds, *iCellIds, oPath);
}

// Builds the pick path of an object below a root taken from the context path or, failing that,
// from the annotation's set. With neither there is no root and the answer is E_FAIL; with no
// object the path ends at the root.
HRESULT KVRTPSRetrieveServices::GetPickPathOfRGE(KVRPickPath** oPath, IUnknown* iObject,
                                                 KVRPathElement* iContext, KVRITPS* iTPS) {
  if (!oPath)
    return E_FAIL;
  KVR3DViewpoint* viewpoint = MainViewpoint();
  if (!viewpoint)
    return E_FAIL;
  KVRPickPath path(*viewpoint);
  KVRBaseUnknown_var root;
  if (iContext) {
    // The first element from the top is the root. This moves the context path's cursor, so a
    // caller walking that path has to start again.
    iContext->InitToTopElement();
    root = iContext->NextChildElement();
    // A root that is not a product adds no reps here, yet its rep can still serve as the start for
    // decoding.
    if (KVRIProduct_var product = root; product) {
      KVRPathElement_var productPath;
      productPath.Attach(MakePath(product.get()));
      if (productPath) {
        productPath->InitToTopElement();
        for (KVRBaseUnknown* element = productPath->NextChildElement(); element;
             element = productPath->NextChildElement())
          if (KVRRep_var rep = GeoRepOf(element); rep)
            path.AddRep(rep.get(), 0);
      }
    }
  } else if (iTPS) {
    // The context path takes precedence; the annotation is consulted only without one. Here only
    // the rep of the set's product is added, not those of a whole product path.
    KVRITPSSet_var set;
    KVRIProduct_var product;
    if (SUCCEEDED(iTPS->GetSet(set.OutTyped())) && set)
      set->GetProduct(product.OutTyped());
    if (KVRRep_var rep = GeoRepOf(product.get()); rep)
      path.AddRep(rep.get(), 0);
    root = MakeBaseUnknownVar(product.get());
  }
  // Tested after both branches, so a root without a rep is refused even when no ids have to be
  // decoded.
  KVRRep_var rootRep = GeoRepOf(root.get());
  if (!root || !rootRep)
    return E_FAIL;
  if (!iObject)
    return HandOutCopy(path, oPath);

  std::unique_ptr<KVRRawCollint> prefix, cells;
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  KVRITTRS_var lightTTRS;
  // Objects with attributes carry their ids in two stored lists, and this form is tried before the
  // light TTRS one.
  if (KVRQueryVar<KVRISpecAttrAccess>(object.get())) {
    prefix = KVRReadRGEIdList(object.get(), KVRRGEZKBIdPartAttribute);
    cells = KVRReadRGEIdList(object.get(), KVRRGEZKBIdAttribute);
  } else if (object && object->IsAKindOf("KVRTPSLightTTRS") && (lightTTRS = object)) {
    // Each id path replaces what the one before gave: the last path whole is the prefix, and
    // its last id the one cell id.
    KVRRawCollPV paths;
    lightTTRS->GetZKBIdPaths(&paths);
    for (int i = 1; i <= paths.Size(); ++i) {
      // The collection holds plain pointers, so each id list is taken into ownership here and
      // freed at the end of its turn. What is kept is a copy.
      std::unique_ptr<KVRRawCollint> ids(static_cast<KVRRawCollint*>(paths[i]));
      if (!ids)
        continue;
      prefix = std::make_unique<KVRRawCollint>(*ids);
      cells = std::make_unique<KVRRawCollint>();
      // Paths 1, 2 and then 4, 7, 9 leave the prefix 4, 7, 9 and the single cell id 9. An empty
      // last path leaves both lists empty, which DecodeAndHandOut refuses.
      if (ids->Size() > 0)
        cells->Append((*ids)[ids->Size()]);
    }
  } else {
    return E_FAIL;
  }
  // Reached with a null list when a stored attribute gave none, or when a light TTRS has no id
  // path.
  if (!prefix || !cells)
    return E_FAIL;
  return DecodeAndHandOut(path, rootRep.get(), *prefix, *cells, oPath);
}

namespace {

constexpr IID kCaptureStateIID = KVR_IID("{FDD59F65-8985-4FFB-9123-8FED03F4EE4F}");

// The editor's active object: the nearest element of its path that can be UI-active, else the
// root product of its document; null when neither is there.
KVRBaseUnknown_var ActiveObjectOf(KVRFrmEditor& iEditor) {
  KVRPathElement_var path;
  // Searches a clone, so the cursor of the editor's own active path stays where it is.
  path.Attach(iEditor.GetUIActiveObject().Clone());
  KVRBaseUnknown_var active;
  if (path)
    active.Attach(path->FindElement(KVRIUIActivate::ClassIID));
  if (active || !iEditor.GetDocument())
    return active;
  if (KVRIProduct_var root = PrdGiveDocRootProduct(iEditor.GetDocument()))
    active = root->GetImpl();
  return active;
}

// Adds a reference for the receiver, who must release it. With a null context or no place to put
// it, nothing is written.
void HandOutContext(KVRBaseUnknown* iContext, KVRBaseUnknown** oContext) {
  if (!oContext || !iContext)
    return;
  *oContext = iContext;
  iContext->AddRef();
}

} // namespace

// Tells whether an annotation set belongs to what the user is working on. S_OK only says that the
// check ran; since the flag is not cleared here, the caller must set it to 0 beforehand and then
// read it.
HRESULT KVRTPSRetrieveServices::IsSetInActiveContext(KVRITPSSet* iSet, unsigned char* oFlag,
                                                     KVRMathTransformation* oPosition,
                                                     KVRBaseUnknown** oContext) {
  if (!iSet)
    return E_FAIL;
  KVRIQDMClusterServices_var cluster;
  if (FAILED(KVRQDMInstantiateComponent(kQDMClusterServices, cluster.Out())) || !cluster)
    return E_FAIL;
  KVRFrmEditor* editor = KVRFrmEditor::GetCurrentEditor();
  if (!editor)
    return E_FAIL;
  KVRBaseUnknown_var active = ActiveObjectOf(*editor);
  if (!active)
    return E_FAIL;
  // The flag is only ever raised; nothing is written through a null flag or position.
  auto raise = [oFlag] {
    if (oFlag)
      *oFlag = 1;
  };
  KVRQDMDocCtxType kind = KVRQDMDocCtxNone;
  // A failure to place the set is not returned as an error: the capture state test at the end
  // still runs.
  if (SUCCEEDED(cluster->InWhichDoc(iSet, kind))) {
    KVRIProduct_var setProduct;
    iSet->GetProduct(setProduct.OutTyped());
    switch (kind) {
    case KVRQDMDocCtxPart:
    case KVRQDMDocCtxPartOther:
    case KVRQDMDocCtxAssemblyPart: {
      KVRIPrtPart_var part = active;
      KVRBaseUnknown_var partProduct;
      if (part)
        part->GetProduct(partProduct.OutTyped());
      KVRIProduct_var product = partProduct;
      // In a part context the active object must be the part whose product holds the set. The
      // context handed out is the active part, not the product.
      if (setProduct && product && KVRComCmp(setProduct.get(), product.get())) {
        raise();
        HandOutContext(active.get(), oContext);
      }
      break;
    }
    case KVRQDMDocCtxProduct:
    case KVRQDMDocCtxCluster: {
      KVRIProduct_var product = active;
      KVRIProduct_var reference;
      KVRIProduct_var setReference;
      if (product)
        product->GetReferenceProduct(reference.OutTyped());
      if (setProduct)
        setProduct->GetReferenceProduct(setReference.OutTyped());
      // Reference products are compared, not the instances: if the set lies in the reference R and
      // the user is active in an instance of R, the two match although the instance is a different
      // object.
      if (reference && setReference && KVRComCmp(reference.get(), setReference.get())) {
        raise();
        HandOutContext(active.get(), oContext);
        KVRIMovable_var movable = active;
        // The position goes with the context: it is written only when the caller asked for both
        // and the active object is movable. Otherwise the caller's transformation keeps its value.
        if (oContext && oPosition && movable)
          movable->GetAbsPosition(*oPosition);
      }
      break;
    }
    case KVRQDMDocCtxProcess:
    case KVRQDMDocCtxProcessOther:
      // In a process context the set's product is enough; it is not compared with the active
      // object, and it is itself handed out as the context.
      if (setProduct) {
        raise();
        HandOutContext(setProduct.get(), oContext);
      }
      break;
    default:
      break;
    }
  }
  KVRBaseUnknown_var captureState;
  // Raises the flag independently of the document kind, so it can be set while no context or
  // position has been given.
  if (SUCCEEDED(KVROmxQI(active.get(), kCaptureStateIID, captureState.Out())) && captureState)
    raise();
  return S_OK;
}

// ---- Registration ----

class TIEKVRICreateInstanceKVRTPSRetrieveServices
    : public KVRTie<KVRICreateInstance, KVRTPSRetrieveServices> {
public:
  using KVRTie::KVRTie;
  // Hands a new services object to the caller. The cast settles which base the untyped pointer
  // refers to, so the receiver must read it back as a KVRBaseUnknown.
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_FAIL;
    *oPPV = static_cast<KVRBaseUnknown*>(new KVRTPSRetrieveServices);
    return S_OK;
  }
};

// Forwards the wider retrieval interface to the implementation. Batch retrieval, the mode of
// GetTPSOfFeature and the active context check are offered here and not by the
// KVRITPSRetrieveServices tie.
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

// Forwards the narrower retrieval interface to the same implementation methods, so a change in one
// of them is seen by callers of both interfaces.
class TIEKVRITPSRetrieveServicesKVRTPSRetrieveServices
    : public KVRTie<KVRITPSRetrieveServices, KVRTPSRetrieveServices> {
public:
  using KVRTie::KVRTie;
  HRESULT GetTPSOfPath(KVRPathElement* a, void* b, KVRITPSList** c) override {
    return Impl()->GetTPSOfPath(a, b, c);
  }
  HRESULT GetTPSOfFeature(KVRBaseUnknown* a, KVRListValKVRBaseUnknown_var** b) override {
    // This interface has no mode argument. Passing 0 selects the search through
    // GetTPSLinkedToFeature, not the one through the part container.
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

// Registers the class and pairs each interface with its tie class. A further interface needs both
// a tie class above and an entry here.
KVR_IMPLEMENT_CLASS(KVRTPSRetrieveServices, Implementation, "KVRTPSRetrieveServices")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSRetrieveServices,
                        TIEKVRICreateInstanceKVRTPSRetrieveServices)
KVR_TIE_FORWARDER_ENTRY(KVRIQDMRetrieveServices, KVRTPSRetrieveServices,
                        TIEKVRIQDMRetrieveServicesKVRTPSRetrieveServices)
KVR_TIE_FORWARDER_ENTRY(KVRITPSRetrieveServices, KVRTPSRetrieveServices,
                        TIEKVRITPSRetrieveServicesKVRTPSRetrieveServices)
