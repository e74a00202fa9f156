/*
 * Answers the broken-state query by reading the flag of the annotation object that the extension
 * sits on. It keeps no state of its own, so each call reflects the annotation at that moment. The
 * registrations at the end attach the one class to every listed late type, and the tie entry makes
 * it reachable as KVRIQDMBrokenAnnotation.
 */
#include "tolerancing/BrokenAnnotationStandIn.h"

#include "om/KVRRegistration.h"
#include "tolerancing/Annotation.h"

namespace kvrhost {

HRESULT BrokenAnnotationStandIn::GetBrokenStatus(KVRBoolean* oBroken) {
  if (!oBroken)
    return E_INVALIDARG;
  // An implementation that isn't an Annotation gives a null cast and is reported as not broken,
  // still with S_OK, so the caller can't tell that case from an intact annotation.
  auto* annotation = dynamic_cast<Annotation*>(GetImpl());
  *oBroken = annotation && annotation->IsBroken() ? 1 : 0;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::BrokenAnnotationStandIn;
// The first late type is named in this macro; each further one needs its own extension line.
KVR_IMPLEMENT_CLASS(BrokenAnnotationStandIn, DataExtension, "KVRTPSText")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSFlagNote")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSWeld")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSNoa")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSRoughness")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSNonSemanticDatum")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSNonSemanticTarget")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSNonSemanticGDT")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSNonSemanticDimension")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSDatum")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSTarget")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSReferenceFrame")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSToleranceWithoutDRF")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSToleranceWithDRF")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSDimension")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSRestrictedArea")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSBasicDim")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSCoordDim")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSUndefinedEdgeSymbol")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSTable")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSLabel")
KVR_EXTENSION_OF(BrokenAnnotationStandIn, "KVRTPSTransitionSpecification")
KVR_TIE_ENTRY(KVRIQDMBrokenAnnotation, BrokenAnnotationStandIn)
