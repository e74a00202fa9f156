// The verdict on one stored compartment text: its diagnostics, the removal of its useless
// parentheses (kept as the compartment's text), the rest of its normalisation as a check, the
// modifier rules, and the comparison of the whole frame with the other frames of its set.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "system/KVRAllocString.h"
#include "system/KVRMsgCatalog.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPSReferenceFrame.h"
#include "tolerancing/KVRITPSSet.h"

#include <cstdio>
#include <memory>

namespace {

// The UTF-16 text of a wide text, which is freed.
std::u16string TakeWideText(wchar_t* iText) {
  KVRUnicodeString text;
  if (iText)
    text.BuildFromWChar(iText);
  KVRFreeWideString(iText);
  return text.GetUnits();
}

} // namespace

std::u16string KVRTPSDRFServicesImpl::FrameText(const std::u16string iTexts[3]) {
  std::u16string text;
  for (int box = 0; box < 3 && !iTexts[box].empty(); ++box) {
    if (box > 0)
      text += u'|';
    text += iTexts[box];
  }
  return text;
}

std::u16string KVRTPSDRFServicesImpl::NormalisedFrameText(const SetGrammar& iSet,
                                                          const std::u16string iTexts[3]) {
  std::u16string text;
  for (int box = 0; box < 3 && !iTexts[box].empty(); ++box) {
    if (box > 0)
      text += u'|';
    // A compartment whose normalisation fails stands as an empty text between its separators.
    std::u16string normalised;
    iSet.grammar.NormalizeText(iTexts[box], normalised);
    text += normalised;
  }
  return text;
}

HRESULT KVRTPSDRFServicesImpl::AnalyseBoxText(KVRUnicodeString& oMessage, KVRUnicodeString& oText1,
                                              KVRUnicodeString& oText2, int* iBox,
                                              bool& oDuplicate) {
  // The box is refused before any stored text is read.
  if (!iBox || !IsBox(*iBox))
    return E_INVALIDARG;
  oDuplicate = false;
  const std::size_t at = BoxAt(*iBox);
  const KVRUnicodeString text = _BoxTexts[at];
  const SetGrammar set(CollectSetDatums(_TPS.get()));
  const KVRTPSDRFTextGrammar& grammar = set.grammar;
  HRESULT hr = grammar.CheckIdentifiers(text.GetUnits(), oMessage);
  if (FAILED(hr))
    return hr;
  hr = grammar.CheckParentheses(text.GetUnits(), oMessage);
  if (FAILED(hr))
    return hr;
  std::u16string cleaned;
  hr = grammar.RemoveUselessParentheses(text.GetUnits(), cleaned, oMessage);
  if (FAILED(hr))
    return hr;
  oText1 = text;
  oText2 = KVRUnicodeString(cleaned);
  _BoxTexts[at] = oText2;

  // The rest of the normalisation must go through; the compartment keeps the text without
  // useless parentheses, not its normal form.
  std::u16string distributed, reduced, ordered, sorted;
  KVRUnicodeString discarded;
  if (FAILED(hr = grammar.DistributeModifiers(cleaned, distributed)) ||
      FAILED(hr = grammar.RemoveUselessParentheses(distributed, reduced, discarded)))
    return hr;
  grammar.OrderModifiers(reduced, ordered);
  if (FAILED(hr = grammar.OrderDatumFeatures(ordered, sorted)))
    return hr;

  unsigned int status = 1;
  KVRUnicodeString rules;
  hr = CheckRules(set, static_cast<unsigned int>(*iBox), oText2, 1, &status, rules);
  if (!rules.IsNull()) {
    oMessage = rules;
    return hr;
  }
  KVRUnicodeString own, other, warning;
  hr = CheckUniquenessInSet(set, own, other, warning);
  if (!warning.IsNull()) {
    oDuplicate = true;
    oMessage = warning;
    oText1 = own;
    oText2 = other;
  }
  return hr;
}

HRESULT KVRTPSDRFServicesImpl::CheckUniquenessInSet(KVRUnicodeString& oOwnText,
                                                    KVRUnicodeString& oOtherText,
                                                    KVRUnicodeString& oWarning) {
  const SetGrammar set(CollectSetDatums(_TPS.get()));
  return CheckUniquenessInSet(set, oOwnText, oOtherText, oWarning);
}

HRESULT KVRTPSDRFServicesImpl::CheckUniquenessInSet(const SetGrammar& iSet,
                                                    KVRUnicodeString& oOwnText,
                                                    KVRUnicodeString& oOtherText,
                                                    KVRUnicodeString& oWarning) {
  oOwnText = oOtherText = oWarning = KVRUnicodeString();
  if (!_TPS)
    return E_INVALIDARG;
  const std::u16string own[3] = {_BoxTexts[0].GetUnits(), _BoxTexts[1].GetUnits(),
                                 _BoxTexts[2].GetUnits()};
  const std::u16string key = NormalisedFrameText(iSet, own);
  KVRITPSSet_var owner;
  if (FAILED(_TPS->GetSet(owner.OutTyped())))
    return S_OK;
  KVRIQDMSet_var set = owner;
  KVRITPSList_var annotations;
  if (!set || FAILED(set->GetAnnotations(annotations.OutTyped())) || !annotations)
    return S_OK;
  const KVRBaseUnknown_var self = MakeBaseUnknownVar(_TPS.get());
  for (int i = 0, count = annotations->Size(); i < count; ++i) {
    KVRITPS_var item;
    if (FAILED(annotations->Item(i, item.OutTyped())) || !item || KVRComCmp(item, self))
      continue;
    KVRITPSReferenceFrame_var frame = item;
    if (!frame)
      continue;
    wchar_t *text1 = nullptr, *text2 = nullptr, *text3 = nullptr;
    const HRESULT read = frame->GetBoxTexts(&text1, &text2, &text3);
    const std::u16string other[3] = {TakeWideText(text1), TakeWideText(text2), TakeWideText(text3)};
    if (FAILED(read))
      continue;
    const std::u16string otherKey = NormalisedFrameText(iSet, other);
    if (otherKey.empty() || otherKey != key)
      continue;
    oOwnText = KVRUnicodeString(FrameText(own));
    oOtherText = KVRUnicodeString(FrameText(other));
    oWarning = KVRMsgCatalog::BuildMessage("KVRTPSCommand",
                                           "KVRTPSRefFrame.WarningAfterCheckUniquenessofDRF");
    if (KVRTPSDRFTraceOn())
      std::fprintf(stderr,
                   "The Datum Reference Frame DRF1 %s is identical to the Datum Reference Frame "
                   "DRF2 %s. \n",
                   oOwnText.ConvertToUTF8().c_str(), oOtherText.ConvertToUTF8().c_str());
    return S_FALSE;
  }
  return S_OK;
}
