/*
 * Tells the visualisation update which objects stand above an annotation, view, capture, set or
 * sub-node in the graph. Each class finds its fathers through the feature's interfaces and puts
 * them into the caller's list by AppendFather, which gives every entry its own reference.
 * Annotations, views and captures start from their set, found by SetOf, and fail without one
 * before the list is touched. Their special fathers are a shorter answer holding the set alone.
 */
#include "peer/KVRETPSVisuUpdatePeer.h"

#include "feature/Cluster.h"
#include "feature/Document.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSSet.h"
#include "tolerancing/KVRITPSView.h"
#include "tree/KVRITPSSubNode.h"
#include "tree/KVRITPSSubNodeManager.h"

namespace kvrpeer {

namespace {

// Hands an object over into a father list, with the reference the list holds.
void AppendFather(KVRRawCollPV& ioFathers, IUnknown* iFather) {
  // Entries are stored as void pointers, so each must be an IUnknown address for the reader to
  // cast back. Detach leaves the reference with the list. A null father, or one that refuses the
  // interface, is left out without any report to the caller.
  IUnknown_var father;
  if (iFather && SUCCEEDED(iFather->QueryInterface(IID_IUnknown, father.Out())) && father)
    ioFathers.Append(static_cast<void*>(father.Detach()));
}

// The result is null when the feature has no KVRITPS interface. The return code of GetSet is not
// looked at: callers test the handle instead.
KVRITPSSet_var SetOf(KVRBaseUnknown* iFeature) {
  KVRITPSSet_var set;
  if (KVRITPS_var tps(iFeature); tps)
    tps->GetSet(set.OutTyped());
  return set;
}

// A sub-node is optional: if the set has no manager, or the manager knows none for this feature,
// the list stays as it was and the caller goes on.
void AppendSubNode(KVRRawCollPV& ioFathers, KVRITPSSet* iSet, KVRBaseUnknown* iFeature) {
  KVRITPSSubNodeManager_var manager(iSet);
  KVRITPSSubNode_var subNode;
  if (manager && SUCCEEDED(manager->GetSubNodeOfObject(iFeature, subNode.OutTyped())))
    AppendFather(ioFathers, subNode);
}

} // namespace

// The fathers go in as sub-node, views, set. An annotation with a sub-node, shown in two of its
// set's three views, thus appends four entries: the sub-node, the two views in list order, then
// the set.
HRESULT KVRETPSVisuUpdateAnnotation::RetrieveFathersForVisuAndGraph(KVRRawCollPV& ioFathers) {
  KVRBaseUnknown* feature = GetImpl();
  KVRITPSSet_var set = SetOf(feature);
  if (!set)
    return E_FAIL;
  AppendSubNode(ioFathers, set, feature);
  KVRITPSList_var views;
  // Failing to get the views is no error; the annotation then has just its sub-node and its set.
  if (SUCCEEDED(set->GetViews(views.OutTyped())) && views)
    for (int i = 0, count = views->Size(); i < count; ++i) {
      KVRITPSView_var view(views->At(i).get());
      KVRITPSList_var shown;
      // A view that cannot list its annotations is skipped, and the remaining views are still
      // searched.
      if (!view || FAILED(view->GetAnnotations(shown.OutTyped())) || !shown)
        continue;
      for (int j = 0, n = shown->Size(); j < n; ++j)
        if (KVRComCmp(shown->At(j), feature)) {
          // The search of this view ends at the first match, so a view is appended once even if it
          // lists the annotation twice.
          AppendFather(ioFathers, view);
          break;
        }
    }
  AppendFather(ioFathers, set);
  return S_OK;
}

// Neither the sub-node nor the views are searched here, so this costs no walk over the views.
HRESULT KVRETPSVisuUpdateAnnotation::SpecialFathersForGraphUpdate(KVRRawCollPV& ioFathers) {
  KVRITPSSet_var set = SetOf(GetImpl());
  if (!set)
    return E_FAIL;
  AppendFather(ioFathers, set);
  return S_OK;
}

// Unlike an annotation, a view or capture does not look through the set's views, so it appends at
// most two fathers.
HRESULT KVRETPSVisuUpdateViewOrCapture::RetrieveFathersForVisuAndGraph(KVRRawCollPV& ioFathers) {
  KVRBaseUnknown* feature = GetImpl();
  KVRITPSSet_var set = SetOf(feature);
  if (!set)
    return E_FAIL;
  AppendSubNode(ioFathers, set, feature);
  AppendFather(ioFathers, set);
  return S_OK;
}

// Same rule as for annotations: the set alone, or E_FAIL with the list untouched.
HRESULT KVRETPSVisuUpdateViewOrCapture::SpecialFathersForGraphUpdate(KVRRawCollPV& ioFathers) {
  KVRITPSSet_var set = SetOf(GetImpl());
  if (!set)
    return E_FAIL;
  AppendFather(ioFathers, set);
  return S_OK;
}

// This works on the host's own class, not on an interface, so an object that is not an
// AnnotationSet gives E_FAIL.
HRESULT KVRETPSVisuUpdateSet::RetrieveFathersForVisuAndGraph(KVRRawCollPV& ioFathers) {
  auto* set = dynamic_cast<kvrhost::AnnotationSet*>(GetImpl());
  if (!set)
    return E_FAIL;
  kvrhost::Document* document = set->GetDocument();
  // The cluster is tried first and ends the method when found: a set that has both a cluster and a
  // product gets the cluster alone. A set without a document goes on to its product.
  if (kvrhost::Cluster* cluster = document ? document->ClusterObject() : nullptr) {
    // The cast names the interface through which the cluster is passed as an IUnknown.
    AppendFather(ioFathers, static_cast<KVRIOmiCluster*>(cluster));
    return S_OK;
  }
  // With neither cluster nor product there is no father, and the caller learns it from E_FAIL
  // instead of an empty list.
  if (!set->Product())
    return E_FAIL;
  AppendFather(ioFathers, set->Product());
  return S_OK;
}

// The sub-node itself knows its father, so no set is looked up. The local handle keeps its own
// reference until the return, while AppendFather takes a separate one for the list.
HRESULT KVRETPSVisuUpdateSubNode::RetrieveFathersForVisuAndGraph(KVRRawCollPV& ioFathers) {
  KVRITPSSubNode_var subNode(GetImpl());
  IUnknown_var father;
  if (!subNode || FAILED(subNode->GetFather(father.OutTyped())) || !father)
    return E_FAIL;
  AppendFather(ioFathers, father);
  return S_OK;
}

} // namespace kvrpeer

using kvrpeer::KVRETPSVisuUpdateAnnotation;
using kvrpeer::KVRETPSVisuUpdateSet;
using kvrpeer::KVRETPSVisuUpdateSubNode;
using kvrpeer::KVRETPSVisuUpdateViewOrCapture;
// Each class is bound here to the late types it extends, followed by one tie entry that offers it
// as KVRITPSVisuUpdate. The class must suit every type listed for it: the annotation types, for
// instance, must reach their set through KVRITPS, or both methods return E_FAIL.
KVR_IMPLEMENT_CLASS(KVRETPSVisuUpdateAnnotation, DataExtension, "KVRTPSDatum")
KVR_EXTENSION_OF(KVRETPSVisuUpdateAnnotation, "KVRTPSTarget")
KVR_EXTENSION_OF(KVRETPSVisuUpdateAnnotation, "KVRTPSReferenceFrame")
KVR_EXTENSION_OF(KVRETPSVisuUpdateAnnotation, "KVRTPSToleranceWithDRF")
KVR_EXTENSION_OF(KVRETPSVisuUpdateAnnotation, "KVRTPSToleranceWithoutDRF")
KVR_EXTENSION_OF(KVRETPSVisuUpdateAnnotation, "KVRTPSDimension")
KVR_EXTENSION_OF(KVRETPSVisuUpdateAnnotation, "KVRTPSBasicDim")
KVR_EXTENSION_OF(KVRETPSVisuUpdateAnnotation, "KVRTPSCoordDim")
KVR_EXTENSION_OF(KVRETPSVisuUpdateAnnotation, "KVRTPSText")
KVR_EXTENSION_OF(KVRETPSVisuUpdateAnnotation, "KVRTPSFlagNote")
KVR_EXTENSION_OF(KVRETPSVisuUpdateAnnotation, "KVRTPSNoa")
KVR_EXTENSION_OF(KVRETPSVisuUpdateAnnotation, "KVRTPSRoughness")
KVR_EXTENSION_OF(KVRETPSVisuUpdateAnnotation, "KVRTPSWeld")
KVR_TIE_FORWARDER_ENTRY(KVRITPSVisuUpdate, KVRETPSVisuUpdateAnnotation,
                        TIEKVRITPSVisuUpdate<KVRETPSVisuUpdateAnnotation>)
KVR_IMPLEMENT_CLASS(KVRETPSVisuUpdateViewOrCapture, DataExtension, "KVRTPSView")
KVR_EXTENSION_OF(KVRETPSVisuUpdateViewOrCapture, "KVRTPSCapture")
KVR_TIE_FORWARDER_ENTRY(KVRITPSVisuUpdate, KVRETPSVisuUpdateViewOrCapture,
                        TIEKVRITPSVisuUpdate<KVRETPSVisuUpdateViewOrCapture>)
KVR_IMPLEMENT_CLASS(KVRETPSVisuUpdateSet, DataExtension, "KVRTPSSet")
KVR_EXTENSION_OF(KVRETPSVisuUpdateSet, "KVRTPSLightSet")
KVR_EXTENSION_OF(KVRETPSVisuUpdateSet, "KVRTPSResultSet")
KVR_EXTENSION_OF(KVRETPSVisuUpdateSet, "KVR_*TOLERANC_TOLP")
KVR_EXTENSION_OF(KVRETPSVisuUpdateSet, "KVR_*TOLERANC_TOLA")
KVR_TIE_FORWARDER_ENTRY(KVRITPSVisuUpdate, KVRETPSVisuUpdateSet,
                        TIEKVRITPSVisuUpdate<KVRETPSVisuUpdateSet>)
KVR_IMPLEMENT_CLASS(KVRETPSVisuUpdateSubNode, DataExtension, "KVRTPSSubNode")
KVR_TIE_FORWARDER_ENTRY(KVRITPSVisuUpdate, KVRETPSVisuUpdateSubNode,
                        TIEKVRITPSVisuUpdate<KVRETPSVisuUpdateSubNode>)
