/*
 * Refreshes the display of an object by passing the request to the object's own
 * visualisation-update interface. The tie receives UpdateVisualization and calls the class, which
 * queries the extended object and runs ModifyVisu on what it finds. No drawing or notification is
 * done here, so the effect depends on the update extension of each type.
 */
#include "visu/KVRETPSVisualization.h"

#include "om/KVRRegistration.h"
#include "visu/KVRITPSVisuUpdate.h"

KVRETPSVisualization::KVRETPSVisualization() = default;

KVRETPSVisualization::~KVRETPSVisualization() = default;

HRESULT KVRETPSVisualization::UpdateVisualization() {
  // The interface is queried anew at each call and released on return; nothing is kept between two
  // updates.
  KVRITPSVisuUpdate_var update(GetImpl());
  // Being registered in the list below is not enough: an object that does not answer the update
  // interface makes the call fail here.
  if (!update)
    return E_FAIL;
  // The result is handed on unchanged. S_OK does not prove that something was redrawn: the update
  // adapter, for one, also answers it for a broken feature, without sending a notification.
  return update->ModifyVisu();
}

// Forwards the interface call to the extension's method of the same name, which holds the actual
// work.
class TIEKVRITPSVisualizationKVRETPSVisualization
    : public KVRTie<KVRITPSVisualization, KVRETPSVisualization> {
public:
  using KVRTie::KVRTie;
  HRESULT UpdateVisualization() override { return Impl()->UpdateVisualization(); }
};

// The types below share this one implementation, from sets and views to single annotations and
// constructed geometry. A type added here also needs an update extension of its own, or its
// refresh ends in E_FAIL.
KVR_IMPLEMENT_CLASS(KVRETPSVisualization, CodeExtension, "KVRTPSLightTPS")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSLightSet")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSLightView")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSLightCG")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSLightTTRS")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSLightCapture")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSCapture")
KVR_EXTENSION_OF(KVRETPSVisualization, "TPSCGPoint")
KVR_EXTENSION_OF(KVRETPSVisualization, "TPSCGLine")
KVR_EXTENSION_OF(KVRETPSVisualization, "TPSCGPlane")
KVR_EXTENSION_OF(KVRETPSVisualization, "TPSCGCircle")
KVR_EXTENSION_OF(KVRETPSVisualization, "TPSCGCylinder")
KVR_EXTENSION_OF(KVRETPSVisualization, "TPSCGCurve")
KVR_EXTENSION_OF(KVRETPSVisualization, "TPSCGThread")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSReferenceFrame")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSRestrictedArea")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSSet")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSResultSet")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSSubNode")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSText")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSFlagNote")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSRoughness")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSWeld")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSNoa")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSNonSemanticDatum")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSNonSemanticGDT")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSNonSemanticTarget")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSNonSemanticDimension")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSDatum")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSDimension")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSToleranceWithoutDRF")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSToleranceWithDRF")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSBasicDim")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSCoordDim")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSTarget")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRMfTTRS")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRMmrTTRS")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTTRSCont")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSView")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSExtractionView")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVR_*TOLERANC_TOLP")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVR_*TOLERANC_TOLA")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVR_151_1")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVR_4_1")
KVR_EXTENSION_OF(KVRETPSVisualization, "TPSCGExtendedCylinder")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSUndefinedEdgeSymbol")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSTable")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSLabel")
KVR_EXTENSION_OF(KVRETPSVisualization, "KVRTPSTransitionSpecification")
KVR_TIE_FORWARDER_ENTRY(KVRITPSVisualization, KVRETPSVisualization,
                        TIEKVRITPSVisualizationKVRETPSVisualization)
