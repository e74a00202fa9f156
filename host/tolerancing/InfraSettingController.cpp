/*
 * Reads the default standard directly from the settings repository and the two display switches
 * through the shared ReadEditorSwitch.
 */
#include "tolerancing/InfraSettingController.h"

#include "system/KVRSettingRepository.h"
#include "tolerancing/EditorSettingController.h"

namespace kvrhost {

HRESULT InfraSettingController::GetDefaultStandard(KVRUnicodeString& ioStandard) {
  KVRSettingRepository* repository = KVRSettingRepository::GetRepository(kRepository);
  if (!repository)
    return E_FAIL;
  KVRUnicodeString standard;
  // Reading into a local keeps the caller's text when the setting is absent or null. S_FALSE still
  // passes a SUCCEEDED test, so a caller that must know whether a standard was found has to
  // compare with S_OK.
  if (FAILED(repository->ReadSetting(kDefaultStandardKey, standard)) || standard.IsNull())
    return S_FALSE;
  ioStandard = standard;
  return S_OK;
}

HRESULT InfraSettingController::GetShowAnnotationKindsInSets(KVRBoolean& oValue) {
  return ReadEditorSwitch("ShowAnnotationKindsInSets", oValue);
}

HRESULT InfraSettingController::GetShowAnnotationKindsInViews(KVRBoolean& oValue) {
  return ReadEditorSwitch("ShowAnnotationKindsInViews", oValue);
}

} // namespace kvrhost

using kvrhost::InfraSettingController;
KVR_IMPLEMENT_CLASS(InfraSettingController, Implementation, "KVRTPSEditorUIQDMInfraSettingCtrl")
