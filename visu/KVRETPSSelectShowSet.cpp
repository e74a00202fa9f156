/*
 * Chooses the object that a selection acts on from the path alone; the extended object itself is
 * not consulted. The path is searched for one kind of object after another, and the first kind
 * that is found gives the answer. When none of them is in the path, the choice passes to the
 * product extension's static search. The same rule therefore holds for each type registered at the
 * end.
 */
#include "visu/KVRETPSSelectShowSet.h"

#include "om/KVRRegistration.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSCaptureState.h"
#include "tolerancing/KVRITPSSet.h"
#include "tolerancing/KVRITPSView.h"
#include "tree/KVRITPSSubNode.h"
#include "vis/KVRISelectShow.h"
#include "vis/KVRPathElement.h"
#include "visu/KVRETPSSelectShowProduct.h"

namespace {

// This kind is known here only by its identifier, which must stay equal to that of the interface
// sought: with another value the search would pass over constructed geometry and go on to the next
// kinds.
constexpr IID kConstructedGeometry = KVR_IID("{8C4CF0D0-CEE1-11D6-BEC6-000347C379C9}");

} // namespace

KVRETPSSelectShowSet::KVRETPSSelectShowSet() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPush(this, "KVRETPSSelectShowSet");
}

KVRETPSSelectShowSet::~KVRETPSSelectShowSet() {
  // Popped whatever the switch says now, so that no entry outlives the extension.
  KVRTPSPurifyPop(this);
}

const IID& KVRETPSSelectShowSet::GetSelectShowInterface() {
  return KVRISelectShow::ClassIID;
}

KVRBaseUnknown* KVRETPSSelectShowSet::GetObjectToSelectShow(KVRPathElement* iPath) {
  if (!iPath)
    return nullptr;
  // The order of the list is the priority, whatever the order of the objects in the path. A path
  // that goes through a set and a view to an annotation answers the annotation; one that stops at
  // the view finds no annotation and answers the view. The set stands last because it would
  // otherwise hide the more precise objects below it.
  for (const IID& kind :
       {KVRITPS::ClassIID, kConstructedGeometry, KVRITPSView::ClassIID,
        KVRITPSCaptureState::ClassIID, KVRITPSSubNode::ClassIID, KVRITPSSet::ClassIID})
    if (KVRBaseUnknown* found = iPath->Search(kind))
      return found;
  // A null from this last search goes back to the caller, who must expect it even for a path that
  // is not null.
  return KVRETPSSelectShowProduct::ProductOfPath(*iPath);
}

HRESULT KVRETPSSelectShowSet::SelectShowReserved3() {
  return E_NOTIMPL;
}

KVR_IMPLEMENT_CLASS(KVRETPSSelectShowSet, DataExtension, "KVR_*TOLERANC_TOLP")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVR_*TOLERANC_TOLA")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSSet")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSResultSet")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSLightSet")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSCapture")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSView")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSExtractionView")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSText")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSFlagNote")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSWeld")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSRoughness")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSNoa")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSNonSemanticDatum")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSNonSemanticTarget")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSNonSemanticGDT")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSNonSemanticDimension")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSRestrictedArea")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSDatum")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSTarget")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSReferenceFrame")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSToleranceWithoutDRF")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSToleranceWithDRF")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSDimension")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSBasicDim")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSCoordDim")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "TPSCGPoint")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "TPSCGLine")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "TPSCGPlane")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "TPSCGCircle")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "TPSCGCylinder")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "TPSCGCurve")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "TPSCGThread")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSUndefinedEdgeSymbol")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSTable")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSLabel")
KVR_EXTENSION_OF(KVRETPSSelectShowSet, "KVRTPSTransitionSpecification")
KVR_BOA_ENTRY(KVRITPSSelectShow, KVRETPSSelectShowSet)
