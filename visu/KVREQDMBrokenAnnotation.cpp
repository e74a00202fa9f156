/*
 * Decides whether an annotation counts as broken and makes its display follow. ComputeBrokenStatus
 * grades the RGE behind the annotation's TTRS, weighs the grade against the display mode and
 * raises _changed when the outcome flips. UpdateVisuOfBrokenStatus uses up that flag, so it has to
 * run after the computation and does nothing when there was no flip. GetBrokenStatus computes
 * nothing: it gives the last stored outcome, 0 at the start.
 */
#include "visu/KVREQDMBrokenAnnotation.h"

#include "om/KVRIUnknownList.h"
#include "om/KVRRegistration.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSUIServices.h"
#include "ttrs/KVRIRGEBroken.h"
#include "ttrs/KVRITTRSList.h"
#include "visu/KVRITPSVisuUpdate.h"

namespace {

constexpr int kTPSTTRSServices = 1;
constexpr int kTPSUIServices = 26;
constexpr IID kConstructedGeometryIID = KVR_IID("{8C4CF0D0-CEE1-11D6-BEC6-000347C379C9}");

// The annotation's TTRS list: through KVRITPS, else through the constructed-geometry
// interface, whose second operation is laid out the same.
KVRITTRSList_var TTRSOf(KVRBaseUnknown* iAnnotation) {
  // The list stays null when neither interface answers or the call gives none; CountBrokenRGE then
  // grades the annotation 0.
  KVRITTRSList_var list;
  if (KVRITPS_var annotation = iAnnotation; annotation) {
    annotation->GetTTRS(list.OutTyped());
    return list;
  }
  KVRITPS* geometry = nullptr;
  if (SUCCEEDED(KVROmxQI(iAnnotation, kConstructedGeometryIID, reinterpret_cast<void**>(&geometry))) &&
      geometry) {
    // The query gave a reference; Attach takes it over, so it is released when held goes out of
    // scope.
    KVRITPS_var held;
    held.Attach(geometry);
    held->GetTTRS(list.OutTyped());
  }
  return list;
}

} // namespace

int KVREQDMBrokenAnnotation::CountBrokenRGE() {
  KVRITTRSList_var ttrsList = TTRSOf(GetImpl());
  if (!ttrsList)
    return 0;
  KVRITPSTTRSServices_var services;
  KVRIUnknownList_var rge;
  if (SUCCEEDED(KVRTPSInstantiateComponent(kTPSTTRSServices, services.Out())) && services)
    for (int i = 0; i < ttrsList->Size(); ++i)
      if (KVRITTRS_var ttrs = ttrsList->At(i); ttrs) {
        // The same pointer goes in and out of each call, so one list serves all the TTRS. It is
        // null until a call supplies a list, and rge takes it over just when a different pointer
        // comes back, so that one list is not attached twice.
        KVRIUnknownList* list = rge.get();
        services->GetComponentsList(ttrs.get(), KVRTPSScanRGE, &list, nullptr);
        if (list != rge.get())
          rge.Attach(list);
      }
  int answering = 0;
  int broken = 0;
  // The test of rge covers the case where the services could not be had or no list came back; the
  // grade is then 0.
  for (int i = 0; rge && i < rge->Size(); ++i) {
    KVRIRGEBroken_var state = MakeBaseUnknownVar(rge->At(i).get());
    if (!state)
      continue;
    // Counted before the state is read: an RGE whose read fails still counts as answering but not
    // as broken. Two RGE, one broken and one failing, therefore give grade 1, not 2.
    ++answering;
    unsigned char flag = 0;
    if (SUCCEEDED(state->GetBrokenState(flag)) && flag)
      ++broken;
  }
  // This test comes first because with no RGE answering, broken and answering are both 0 and would
  // pass below for all broken. With three answering, one broken gives 1 and three broken give 2.
  if (broken == 0)
    return 0;
  return broken == answering ? 2 : 1;
}

HRESULT KVREQDMBrokenAnnotation::GetBrokenStatus(KVRBoolean* oBroken) {
  if (!oBroken)
    return E_INVALIDARG;
  *oBroken = _broken;
  return S_OK;
}

HRESULT KVREQDMBrokenAnnotation::ComputeBrokenStatus(void*) {
  // The mode stays 0 when the UI services cannot be had, and under mode 0 no annotation is broken.
  int mode = 0;
  KVRITPSUIServices_var ui;
  if (SUCCEEDED(KVRTPSInstantiateComponent(kTPSUIServices, ui.Out())) && ui)
    ui->GetBrokenDisplayMode(mode);
  const int count = CountBrokenRGE();
  // The mode is the lowest grade that counts. Mode 1 takes grades 1 and 2, so one broken RGE is
  // enough; mode 2 takes grade 2, so all those answering must be broken. For mode 2 and grade 1, 2
  // <= 1 fails and the result is 0.
  const KVRBoolean broken = (mode != 0 && count != 0 && mode <= count) ? 1 : 0;
  // The flag is raised on a flip and not lowered here, so a change waits for the next update even
  // if this method runs again in between.
  if (broken != _broken) {
    _broken = broken;
    _changed = 1;
  }
  return S_OK;
}

// A broken annotation loses its visualisation, its connection and its node; a repaired one
// gets them back. The flag is cleared first: the visualisation update refuses to redraw an
// annotation that reports itself broken, so the re-creation must see the new state.
HRESULT KVREQDMBrokenAnnotation::UpdateVisuOfBrokenStatus() {
  if (!_changed)
    return S_OK;
  _changed = 0;
  // The flag is already down at this point, so an annotation that does not answer this interface
  // is not tried again until its state next flips.
  KVRITPSVisuUpdate_var update = GetImpl();
  if (!update)
    return S_OK;
  if (_broken) {
    update->DeleteVisu(0);
    update->Deconnect(nullptr);
    update->DeleteNode();
  } else {
    update->CreateVisu(0, nullptr);
    update->Connect(nullptr);
    update->CreateNode();
  }
  return S_OK;
}

KVR_IMPLEMENT_CLASS(KVREQDMBrokenAnnotation, DataExtension, "KVRTPSText")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSFlagNote")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSWeld")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSNoa")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSRoughness")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSNonSemanticDatum")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSNonSemanticTarget")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSNonSemanticGDT")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSNonSemanticDimension")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSDatum")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSTarget")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSReferenceFrame")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSToleranceWithoutDRF")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSToleranceWithDRF")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSDimension")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSRestrictedArea")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSBasicDim")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSCoordDim")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "TPSCGPoint")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "TPSCGLine")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "TPSCGPlane")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "TPSCGCircle")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "TPSCGCylinder")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "TPSCGCurve")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "TPSCGThread")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSDeviation")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSDeviationCorrelated")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSDistancePtPt")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSAnaGeomVariations")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSGravityAnnotation")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSMorphingVariations")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSUndefinedEdgeSymbol")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSTable")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSLabel")
KVR_EXTENSION_OF(KVREQDMBrokenAnnotation, "KVRTPSTransitionSpecification")
KVR_BOA_ENTRY(KVRIQDMBrokenAnnotation, KVREQDMBrokenAnnotation)
