/*
 * Reads the annotation editor's switches, each getter passing its key to ReadEditorSwitch, which
 * InfraSettingController uses too.
 */
#include "tolerancing/EditorSettingController.h"

#include "system/KVRSettingRepository.h"

namespace kvrhost {

HRESULT ReadEditorSwitch(const char* iKey, KVRBoolean& oValue) {
  // The repository is looked up on every call and no value is cached here, so each read asks the
  // repository again.
  KVRSettingRepository* repository =
      KVRSettingRepository::GetRepository(EditorSettingController::kRepository);
  return repository ? repository->ReadSetting(iKey, oValue) : E_FAIL;
}

HRESULT EditorSettingController::GetMarkNonSemanticAnnotations(KVRBoolean& oValue) {
  return ReadEditorSwitch("MarkNonSemanticAnnotations", oValue);
}

HRESULT EditorSettingController::GetShowParametersUnderAnnotations(KVRBoolean& oValue) {
  return ReadEditorSwitch("ShowParametersUnderAnnotations", oValue);
}

HRESULT EditorSettingController::GetSortCapturesAndViewsByName(KVRBoolean& oValue) {
  return ReadEditorSwitch("SortCapturesAndViewsByName", oValue);
}

} // namespace kvrhost

using kvrhost::EditorSettingController;
// HostComponents.cpp registers its factory under this same string, so a rename has to cover both
// places.
KVR_IMPLEMENT_CLASS(EditorSettingController, Implementation, "KVRTPSEditorUIQDMSettingCtrl")
