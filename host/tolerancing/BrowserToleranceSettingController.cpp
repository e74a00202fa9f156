/*
 * Reads a colour kept as three separate numeric settings and hands it out only when all three
 * reads succeed. A missing repository or a failed read returns E_FAIL.
 */
#include "tolerancing/BrowserToleranceSettingController.h"

#include "system/KVRSettingRepository.h"

namespace kvrhost {

HRESULT BrowserToleranceSettingController::GetRelatedSurfacesColor(unsigned int& oRed,
                                                                   unsigned int& oGreen,
                                                                   unsigned int& oBlue) {
  KVRSettingRepository* repository = KVRSettingRepository::GetRepository(kRepository);
  if (!repository)
    return E_FAIL;
  // Reading into locals keeps the caller's colour whole: if red and green are read but blue fails,
  // none of the three is changed.
  unsigned int red = oRed, green = oGreen, blue = oBlue;
  if (FAILED(repository->ReadSetting("RelatedSurfacesRed", red)) ||
      FAILED(repository->ReadSetting("RelatedSurfacesGreen", green)) ||
      FAILED(repository->ReadSetting("RelatedSurfacesBlue", blue)))
    return E_FAIL;
  oRed = red;
  oGreen = green;
  oBlue = blue;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::BrowserToleranceSettingController;
KVR_IMPLEMENT_CLASS(BrowserToleranceSettingController, Implementation,
                    "KVRTPSBrowserUIVXNTolSettingCtrl")
