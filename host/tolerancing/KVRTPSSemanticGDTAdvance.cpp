/*
 * Rewrites a number text in the style of an object's main numerical format. The digits are trimmed
 * while the point is still '.', and the format's separator is put in last.
 */
#include "tolerancing/KVRTPSSemanticGDTAdvance.h"

#include "drafting/AnnotationFormats.h"

HRESULT KVRTPSSemanticGDTAdvance::ReplaceTrailingZeroAndSeparator(KVRBaseUnknown* iObject,
                                                                  KVRUnicodeString& ioText,
                                                                  int& oCount) {
  oCount = 0;
  kvrhost::AnnotationFormats* formats = kvrhost::AnnotationFormats::Of(iObject);
  const kvrhost::NumericalFormat* format =
      formats ? formats->Format(KVRIQDMNumericalDisplayFormat::MainFormat) : nullptr;
  if (!format || !format->defined)
    return E_FAIL;
  std::u16string text = ioText.GetUnits();
  const std::size_t point = text.find(u'.');
  // "1.250" loses one zero and becomes "1.25", count 1; "3.000" loses three zeros and then the
  // bare point, giving "3" and count 4. Without a point, as in "100", the zeros carry value and
  // must stay.
  if (point != std::u16string::npos && text.find_first_of(u"eE") == std::u16string::npos) {
    const std::size_t before = text.size();
    while (text.size() > point + 1 && text.back() == u'0')
      text.pop_back();
    if (text.size() == point + 1)
      text.pop_back();
    oCount = static_cast<int>(before - text.size());
  }
  for (char16_t& c : text)
    if (c == u'.')
      c = format->decimalSeparator;
  ioText = KVRUnicodeString(std::move(text));
  return S_OK;
}
