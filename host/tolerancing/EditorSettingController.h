// The settings controller of the annotation editor, made by name
// ("KVRTPSEditorUIQDMSettingCtrl"). Its settings are the keys of the same names in the
// repository "KVRTPSEditor".
#pragma once

#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPSEditorUIQDMSettingAtt.h"

namespace kvrhost {

class KVR_EXPORT EditorSettingController : public KVRITPSEditorUIQDMSettingAtt {
  KVR_DECLARE_CLASS(EditorSettingController, KVRBaseUnknown, KVRITPSEditorUIQDMSettingAtt)
public:
  static constexpr const char* kRepository = "KVRTPSEditor";

  HRESULT GetMarkNonSemanticAnnotations(KVRBoolean& oValue) override;
  HRESULT GetShowParametersUnderAnnotations(KVRBoolean& oValue) override;
  HRESULT GetSortCapturesAndViewsByName(KVRBoolean& oValue) override;
};

// A boolean setting of the repository "KVRTPSEditor"; E_FAIL with oValue unchanged when it
// cannot be read.
KVR_EXPORT HRESULT ReadEditorSwitch(const char* iKey, KVRBoolean& oValue);

} // namespace kvrhost
