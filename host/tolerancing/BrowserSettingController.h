// The browsing settings controller of the annotation editor, made by name
// ("KVRTPSBrowserUIVXNTolSettingCtrl"). The colour of related surfaces is the text "R,G,B" of
// the setting "RelatedSurfacesColor" of the repository "KVRTPSEditorVisu".
#pragma once

#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPSBrowserUIVXNTolSettingAtt.h"

namespace kvrhost {

class KVR_EXPORT BrowserSettingController : public KVRITPSBrowserUIVXNTolSettingAtt {
  KVR_DECLARE_CLASS(BrowserSettingController, KVRBaseUnknown, KVRITPSBrowserUIVXNTolSettingAtt)
public:
  static constexpr const char* kRepository = "KVRTPSEditorVisu";
  static constexpr const char* kColorKey = "RelatedSurfacesColor";

  HRESULT GetRelatedSurfacesColor(unsigned int& oRed, unsigned int& oGreen,
                                  unsigned int& oBlue) override;
};

} // namespace kvrhost
