// The infrastructure settings controller of the annotation editor, made by name
// ("KVRTPSEditorUIQDMInfraSettingCtrl"). Its default standard is the text of the setting
// TPS_DEFAULT_STANDARD_SETTING of the repository "KVRTPSEditor".
#pragma once

#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPSEditorUIQDMInfraSettingAtt.h"

namespace kvrhost {

class KVR_EXPORT InfraSettingController : public KVRITPSEditorUIQDMInfraSettingAtt {
  KVR_DECLARE_CLASS(InfraSettingController, KVRBaseUnknown, KVRITPSEditorUIQDMInfraSettingAtt)
public:
  static constexpr const char* kRepository = "KVRTPSEditor";
  static constexpr const char* kDefaultStandardKey = "TPS_DEFAULT_STANDARD_SETTING";

  HRESULT GetDefaultStandard(KVRUnicodeString& ioStandard) override;
  // The keys "ShowAnnotationKindsInSets" and "ShowAnnotationKindsInViews" of the repository.
  HRESULT GetShowAnnotationKindsInSets(KVRBoolean& oValue) override;
  HRESULT GetShowAnnotationKindsInViews(KVRBoolean& oValue) override;
};

} // namespace kvrhost
