/*
 * Reads a colour kept as one text setting and hands it out only if the whole triple is usable.
 * Every other outcome returns S_FALSE, which passes SUCCEEDED, so callers must compare with S_OK.
 */
#include "tolerancing/BrowserSettingController.h"

#include "system/KVRSettingRepository.h"

#include <cstdio>

namespace kvrhost {

HRESULT BrowserSettingController::GetRelatedSurfacesColor(unsigned int& oRed, unsigned int& oGreen,
                                                          unsigned int& oBlue) {
  KVRSettingRepository* repository = KVRSettingRepository::GetRepository(kRepository);
  if (!repository)
    return S_FALSE;
  KVRUnicodeString text;
  if (FAILED(repository->ReadSetting(kColorKey, text)) || text.IsNull())
    return S_FALSE;
  unsigned int red = 0, green = 0, blue = 0;
  const std::string value = text.ConvertToUTF8();
  // "255,128,0" is accepted; "255,128" converts only two numbers and "300,0,0" exceeds 255, so
  // both leave the caller's colour untouched.
  if (std::sscanf(value.c_str(), "%u,%u,%u", &red, &green, &blue) != 3 || red > 255 ||
      green > 255 || blue > 255)
    return S_FALSE;
  oRed = red;
  oGreen = green;
  oBlue = blue;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::BrowserSettingController;
KVR_IMPLEMENT_CLASS(BrowserSettingController, Implementation, "KVRTPSBrowserUIVXNTolSettingCtrl")
