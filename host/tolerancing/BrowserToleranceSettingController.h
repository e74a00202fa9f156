// The tolerance display settings controller of the annotation browser, made by name
// ("KVRTPSBrowserUIVXNTolSettingCtrl"). The colour of related surfaces is the keys
// "RelatedSurfacesRed", "RelatedSurfacesGreen" and "RelatedSurfacesBlue" of the repository
// "KVRTPSBrowser"; the defaults have none, so nothing is written unless a session sets them.
#pragma once

#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPSBrowserUIVXNTolSettingAtt.h"

namespace kvrhost {

class KVR_EXPORT BrowserToleranceSettingController : public KVRITPSBrowserUIVXNTolSettingAtt {
  KVR_DECLARE_CLASS(BrowserToleranceSettingController, KVRBaseUnknown,
                    KVRITPSBrowserUIVXNTolSettingAtt)
public:
  static constexpr const char* kRepository = "KVRTPSBrowser";

  HRESULT GetRelatedSurfacesColor(unsigned int& oRed, unsigned int& oGreen,
                                  unsigned int& oBlue) override;
};

} // namespace kvrhost
