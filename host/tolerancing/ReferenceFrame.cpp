#include "tolerancing/ReferenceFrame.h"

#include "om/KVRRegistration.h"
#include "feature/AttributeStore.h"
#include "tolerancing/WideText.h"

namespace kvrhost {

namespace {

// The axis system a frame is tied to and the degree-of-freedom masks of its three compartments.
const bool kSchemaDeclared =
    (AttributeSchema::Declare("KVRTPSReferenceFrame", "AxisSystem", AttributeType::FeatureList),
     AttributeSchema::Declare("KVRTPSReferenceFrame", "DegreesOfFreedom",
                              AttributeType::IntegerList),
     true);

} // namespace

ReferenceFrame::ReferenceFrame(const std::string& iFirst, const std::string& iSecond,
                               const std::string& iThird)
    : Annotation("KVRTPSReferenceFrame", iFirst + "|" + iSecond + "|" + iThird),
      _texts{KVRUnicodeString(iFirst), KVRUnicodeString(iSecond), KVRUnicodeString(iThird)} {
  (void)kSchemaDeclared;
  // Frames have no symbol of their own in the displays built from a set's annotations.
  AddMarker(KVR_IID("{75A60F97-4006-11D3-A92C-006094B99C4B}"));
}

HRESULT ReferenceFrame::GetBoxTexts(wchar_t** oText1, wchar_t** oText2, wchar_t** oText3) {
  wchar_t** outputs[] = {oText1, oText2, oText3};
  for (wchar_t** output : outputs) {
    if (!output)
      return E_INVALIDARG;
    *output = nullptr;
  }
  for (std::size_t box = 0; box < 3; ++box) {
    const HRESULT hr = HandOutWideText(_texts[box], outputs[box]);
    if (SUCCEEDED(hr))
      continue;
    // Nothing is handed out half: the texts made so far go back.
    for (wchar_t** output : outputs) {
      KVRFreeWideString(*output);
      *output = nullptr;
    }
    return hr;
  }
  return S_OK;
}

} // namespace kvrhost

using kvrhost::ReferenceFrame;
KVR_IMPLEMENT_CLASS(ReferenceFrame, Implementation, "KVRTPSReferenceFrame")
