/*
 * Builds the 2D and 3D graphic representations of annotations, each as a bag holding one child
 * whose model is the annotation itself. The two BuildRep overrides share no state: a call makes a
 * new tree for the object that the extension is attached to. The registrations at the end attach
 * both classes to the same thirteen annotation types, and the ties route two interfaces to the 2D
 * class and one to the 3D class.
 */
#include "peer/KVREVisuAnnotationPeer.h"

#include "feature/Feature.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPS2DGeoVisu.h"
#include "vis/KVR2DRep.h"
#include "vis/KVRGeoVisuTie.h"
#include "vis/KVRI2DGeoVisu.h"
#include "vis/KVRI3DGeoVisu.h"

#include <variant>

namespace kvrpeer {

namespace {

// Falls back to iDefault in three cases: iAnnotation is null or no Feature, the attribute is
// absent, or its value is held as another type than int. An int 35 gives 35.0; a value of another
// type is not converted.
double SizeOf(KVRBaseUnknown* iAnnotation, const char* iAttribute, double iDefault) {
  auto* feature = dynamic_cast<kvrhost::Feature*>(iAnnotation);
  const kvrhost::Attribute* attribute = feature ? feature->Attributes().Find(iAttribute) : nullptr;
  if (!attribute)
    return iDefault;
  if (const int* value = std::get_if<int>(&attribute->value))
    return *value;
  return iDefault;
}

} // namespace

KVRRep* KVRE2DVisuAnnotation::BuildRep() {
  KVRBaseUnknown* annotation = GetImpl();
  auto* bag = new KVR2DBagRep;
  KVRRep_var block;
  // Width and height fall back separately: with only "Visu2DWidth" set, to 35, the block measures
  // 35 × 4.
  block.Attach(new KVR2DAnnotationRep(SizeOf(annotation, "Visu2DWidth", 20.0),
                                      SizeOf(annotation, "Visu2DHeight", 4.0)));
  block->SetModel(annotation);
  bag->AddChild(*block);
  return bag;
}

// Reads no attributes, in contrast to the 2D case: the child gets its model and nothing else here.
KVRRep* KVRE3DVisuAnnotation::BuildRep() {
  auto* bag = new KVR3DBagRep;
  KVRRep_var child;
  child.Attach(new KVR3DRep);
  child->SetModel(GetImpl());
  bag->AddChild(*child);
  return bag;
}

} // namespace kvrpeer

using kvrpeer::KVRE2DVisuAnnotation;
using kvrpeer::KVRE3DVisuAnnotation;
using TIEKVRITPS2DGeoVisuKVRE2DVisuAnnotation =
    KVRGeoVisuTie<KVRITPS2DGeoVisu, KVRE2DVisuAnnotation>;
using TIEKVRI2DGeoVisuKVRE2DVisuAnnotation = KVRGeoVisuTie<KVRI2DGeoVisu, KVRE2DVisuAnnotation>;
using TIEKVRI3DGeoVisuKVRE3DVisuAnnotation = KVRGeoVisuTie<KVRI3DGeoVisu, KVRE3DVisuAnnotation>;

// The 2D and 3D classes are registered independently, so a type that is to have both views needs a
// line in both lists.
KVR_IMPLEMENT_CLASS(KVRE2DVisuAnnotation, DataExtension, "KVRTPSDatum")
KVR_EXTENSION_OF(KVRE2DVisuAnnotation, "KVRTPSTarget")
KVR_EXTENSION_OF(KVRE2DVisuAnnotation, "KVRTPSReferenceFrame")
KVR_EXTENSION_OF(KVRE2DVisuAnnotation, "KVRTPSToleranceWithDRF")
KVR_EXTENSION_OF(KVRE2DVisuAnnotation, "KVRTPSToleranceWithoutDRF")
KVR_EXTENSION_OF(KVRE2DVisuAnnotation, "KVRTPSDimension")
KVR_EXTENSION_OF(KVRE2DVisuAnnotation, "KVRTPSBasicDim")
KVR_EXTENSION_OF(KVRE2DVisuAnnotation, "KVRTPSCoordDim")
KVR_EXTENSION_OF(KVRE2DVisuAnnotation, "KVRTPSText")
KVR_EXTENSION_OF(KVRE2DVisuAnnotation, "KVRTPSFlagNote")
KVR_EXTENSION_OF(KVRE2DVisuAnnotation, "KVRTPSNoa")
KVR_EXTENSION_OF(KVRE2DVisuAnnotation, "KVRTPSRoughness")
KVR_EXTENSION_OF(KVRE2DVisuAnnotation, "KVRTPSWeld")
KVR_TIE_FORWARDER_ENTRY(KVRITPS2DGeoVisu, KVRE2DVisuAnnotation,
                        TIEKVRITPS2DGeoVisuKVRE2DVisuAnnotation)
KVR_TIE_FORWARDER_ENTRY(KVRI2DGeoVisu, KVRE2DVisuAnnotation, TIEKVRI2DGeoVisuKVRE2DVisuAnnotation)
KVR_IMPLEMENT_CLASS(KVRE3DVisuAnnotation, DataExtension, "KVRTPSDatum")
KVR_EXTENSION_OF(KVRE3DVisuAnnotation, "KVRTPSTarget")
KVR_EXTENSION_OF(KVRE3DVisuAnnotation, "KVRTPSReferenceFrame")
KVR_EXTENSION_OF(KVRE3DVisuAnnotation, "KVRTPSToleranceWithDRF")
KVR_EXTENSION_OF(KVRE3DVisuAnnotation, "KVRTPSToleranceWithoutDRF")
KVR_EXTENSION_OF(KVRE3DVisuAnnotation, "KVRTPSDimension")
KVR_EXTENSION_OF(KVRE3DVisuAnnotation, "KVRTPSBasicDim")
KVR_EXTENSION_OF(KVRE3DVisuAnnotation, "KVRTPSCoordDim")
KVR_EXTENSION_OF(KVRE3DVisuAnnotation, "KVRTPSText")
KVR_EXTENSION_OF(KVRE3DVisuAnnotation, "KVRTPSFlagNote")
KVR_EXTENSION_OF(KVRE3DVisuAnnotation, "KVRTPSNoa")
KVR_EXTENSION_OF(KVRE3DVisuAnnotation, "KVRTPSRoughness")
KVR_EXTENSION_OF(KVRE3DVisuAnnotation, "KVRTPSWeld")
KVR_TIE_FORWARDER_ENTRY(KVRI3DGeoVisu, KVRE3DVisuAnnotation, TIEKVRI3DGeoVisuKVRE3DVisuAnnotation)
