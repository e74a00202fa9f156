/*
 * Builds the rep of an annotation set from what the set's interfaces give. The annotations come
 * first, filtered by IsShown, and the related surfaces follow as one bag of their own, filled and
 * coloured by the adapter's methods.
 */
#include "peer/KVRE3DVisuSetPeer.h"

#include "om/KVRRegistration.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPSSet.h"
#include "ttrs/KVRITTRSList.h"
#include "vis/KVRGeoVisuTie.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRIVisProperties.h"

namespace kvrpeer {

namespace {

// An annotation counts as shown unless its properties say otherwise: without the interface, or
// when the read fails, show keeps its starting value.
bool IsShown(KVRBaseUnknown* iAnnotation) {
  KVRIVisProperties_var properties(iAnnotation);
  KVRVisPropertiesValues values;
  KVRShowAttribut show = KVRShowAttr;
  if (properties && SUCCEEDED(properties->GetPropertiesAtt(values, KVRVisPropertyShow)))
    values.GetShowAttr(show);
  return show == KVRShowAttr;
}

} // namespace

KVRRep* KVRE3DVisuSet::BuildRep() {
  KVRITPSSet_var set(GetImpl());
  KVRITPSList_var annotations;
  if (!set || FAILED(set->GetAnnotations(annotations.OutTyped())) || !annotations)
    return new KVR3DRep;
  auto* bag = new KVR3DBagRep;
  for (int i = 0, count = annotations->Size(); i < count; ++i) {
    KVRBaseUnknown_var annotation = annotations->At(i);
    // Hidden and null entries leave no gap, so a child's place in the bag may differ from the
    // annotation's place in the list.
    if (!annotation || !IsShown(annotation))
      continue;
    KVRRep_var child;
    child.Attach(new KVR3DRep);
    child->SetModel(annotation->GetImpl());
    bag->AddChild(*child);
  }
  // The same set is asked for a second interface; a set without it simply shows no related
  // surfaces.
  KVRIQDMSet_var qdmSet(set.get());
  KVRITTRSList_var ttrsList;
  // The setting is tested first, so the TTRS list is not asked for when related surfaces are off.
  if (IsRelatedSurfaceOn() && qdmSet && SUCCEEDED(qdmSet->GetTTRSList(ttrsList.OutTyped()))) {
    KVRHandler<KVR3DBagRep> related;
    related.Attach(new KVR3DBagRep);
    // The bag is filled before the graphic properties are applied, so that they find the surfaces
    // in it.
    FillRelatedSurfaceBag(ttrsList, related);
    ApplyRelatedGraphicProperties(related, nullptr);
    bag->AddChild(*related);
  }
  return bag;
}

} // namespace kvrpeer

using kvrpeer::KVRE3DVisuSet;
KVR_IMPLEMENT_CLASS(KVRE3DVisuSet, DataExtension, "KVRTPSSet")
KVR_EXTENSION_OF(KVRE3DVisuSet, "KVRTPSLightSet")
KVR_EXTENSION_OF(KVRE3DVisuSet, "KVRTPSResultSet")
KVR_EXTENSION_OF(KVRE3DVisuSet, "KVR_*TOLERANC_TOLP")
KVR_EXTENSION_OF(KVRE3DVisuSet, "KVR_*TOLERANC_TOLA")
using TIEKVRI3DGeoVisuKVRE3DVisuSet = KVRGeoVisuTie<KVRI3DGeoVisu, KVRE3DVisuSet>;
KVR_TIE_FORWARDER_ENTRY(KVRI3DGeoVisu, KVRE3DVisuSet, TIEKVRI3DGeoVisuKVRE3DVisuSet)
