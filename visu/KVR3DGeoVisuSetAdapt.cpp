/*
 * Gathers the surfaces related to a set's TTRS into 3D bags and colours them. AddSurfaceInBag
 * reuses reps that already exist for the components of one TTRS, while FillRelatedSurfaceBag has
 * new reps built for a whole list. ApplyRelatedGraphicProperties then colours up to two bags. The
 * methods share just the TTRS services obtained in the constructor.
 */
#include "visu/KVR3DGeoVisuSetAdapt.h"

#include "om/KVRIUnknownList.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRRegistration.h"
#include "system/KVRSettingRepository.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPSBrowserUIVXNTolSettingAtt.h"
#include "ttrs/KVRITTRS.h"
#include "ttrs/KVRITTRSList.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRITPS3DGeoVisu.h"
#include "vis/KVRNotification.h"

namespace {

constexpr int kTPSTTRSServices = 1;
// The inheritance mode that makes the children take the bag's colour.
constexpr int kInheritColour = 4100;

} // namespace

KVR3DGeoVisuSetAdapt::KVR3DGeoVisuSetAdapt() {
  // The result is not checked here: if the services cannot be had, the pointer stays null and
  // AddSurfaceInBag answers E_FAIL.
  KVRTPSInstantiateComponent(kTPSTTRSServices, _TTRSServices.Out());
}

KVR3DGeoVisuSetAdapt::~KVR3DGeoVisuSetAdapt() = default;

int KVR3DGeoVisuSetAdapt::ModifyRep(KVRNotification& iNotification) {
  if (iNotification.IsAKindOf("KVRTPSModifyForVisu2D"))
    return 1;
  return KVRExtIVisu::ModifyRep(iNotification);
}

HRESULT KVR3DGeoVisuSetAdapt::AddSurfaceInBag(KVRITTRS* iTTRS, KVR3DBagRep* ioBag) {
  if (!iTTRS || !ioBag || !_TTRSServices)
    return E_FAIL;
  KVRIUnknownList_var components;
  // A TTRS whose supports cannot be listed adds nothing, yet counts as success.
  if (FAILED(_TTRSServices->GetComponentsList(iTTRS, KVRTPSScanSupports, components.OutTyped(),
                                              nullptr)) ||
      !components)
    return S_OK;
  for (int i = 0, count = components->Size(); i < count; ++i) {
    KVRI3DGeoVisu_var visu(components->At(i).get());
    KVRRep_var rep;
    // No rep is built here, so a component that is not displayed yet is passed over.
    if (visu && SUCCEEDED(visu->GetExistingRep(rep.OutTyped())) && rep)
      ioBag->AddChild(*rep);
  }
  return S_OK;
}

HRESULT KVR3DGeoVisuSetAdapt::FillRelatedSurfaceBag(KVRITTRSList* iTTRSList, KVR3DBagRep* ioBag) {
  if (!iTTRSList || !ioBag)
    return E_FAIL;
  for (int i = 0, count = iTTRSList->Size(); i < count; ++i) {
    KVRITTRS_var ttrs = iTTRSList->At(i);
    // Composition kinds other than 0 are skipped, as are null entries.
    if (!ttrs || ttrs->GetCompositionKind() != 0)
      continue;
    KVRITPS3DGeoVisu_var visu(ttrs.get());
    KVRRep_var rep;
    // Attach takes over the reference that BuildRep returns, so rep gives it back at the end of
    // the turn.
    if (visu)
      rep.Attach(visu->BuildRep());
    if (rep)
      ioBag->AddChild(*rep);
  }
  return S_OK;
}

HRESULT KVR3DGeoVisuSetAdapt::ApplyRelatedGraphicProperties(KVR3DBagRep* ioBag1,
                                                            KVR3DBagRep* ioBag2) {
  if (!ioBag1 && !ioBag2)
    return E_FAIL;
  KVRITPSBrowserUIVXNTolSettingAtt_var settings;
  if (FAILED(KVRInstantiateComponent("KVRTPSBrowserUIVXNTolSettingCtrl",
                                     KVRITPSBrowserUIVXNTolSettingAtt::ClassIID, settings.Out())) ||
      !settings)
    return E_FAIL;
  // Red is preset because the result of the getter below is not looked at.
  unsigned int red = 255, green = 0, blue = 0;
  settings->GetRelatedSurfacesColor(red, green, blue);
  for (KVR3DBagRep* bag : {ioBag1, ioBag2}) {
    if (!bag)
      continue;
    bag->SetColorRGBA(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue), 255);
    bag->SetInheritanceMode(kInheritColour);
  }
  return S_OK;
}

int KVR3DGeoVisuSetAdapt::IsRelatedSurfaceOn() {
  int related = 0;
  // The value is set back to 0 after a failed read, whatever the read left in it.
  if (KVRSettingRepository* repository = KVRSettingRepository::GetRepository("KVRTPSEditorVisu"))
    if (FAILED(repository->ReadSetting("relatedsurfaces", related)))
      related = 0;
  return related;
}

KVR_IMPLEMENT_CLASS(KVR3DGeoVisuSetAdapt, DataExtension, "KVRNull")
