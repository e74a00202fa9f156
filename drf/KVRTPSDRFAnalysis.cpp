// The verdict on one stored compartment text: its diagnostics, the removal of its useless
// parentheses (kept as the compartment's text), the rest of its normalisation as a check, the
// modifier rules, and the comparison of the whole frame with the other frames of its set.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "system/KVRAllocString.h"
#include "system/KVRMsgCatalog.h"
#include "tolerancing/KVRIQDMDatumSimple.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPSReferenceFrame.h"
#include "tolerancing/KVRITPSSet.h"

#include <cstdio>
#include <memory>

namespace {

// The UTF-16 text of a wide text, which is freed.
std::u16string TakeWideText(wchar_t* iText) {
  std::u16string text;
  if (iText)
    KVRTPSDRFUnitsOfWide(iText, text);
  KVRFreeWideString(iText);
  return text;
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

const std::u16string&
KVRTPSDRFServicesImpl::SetGrammar::Normalised(const std::u16string& iText) const {
  for (const auto& [text, form] : normalised)
    if (text == iText)
      return form;
  std::u16string form;
  grammar.NormalizeText(iText, form);
  return normalised.emplace_back(iText, std::move(form)).second;
}

int KVRTPSDRFServicesImpl::CompartmentsOfFrame(const std::u16string iTexts[3]) {
  int count = 0;
  while (count < 3 && !iTexts[count].empty())
    ++count;
  return count;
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
  const CallScope set(*this, CallScope::ObjectsAndOthers);
  const KVRTPSDRFTextGrammar& grammar = set->grammar;
  // The steps below are those of the normalisation that the rules then ask of the same text.
  grammar.RememberSteps();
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
  if (FAILED(hr = grammar.DistributeModifiers(cleaned, distributed)) ||
      FAILED(hr = grammar.RemoveParentheses(distributed, reduced)))
    return hr;
  grammar.OrderModifiers(reduced, ordered);
  if (FAILED(hr = grammar.OrderDatumFeatures(ordered, sorted)))
    return hr;

  unsigned int status = 1;
  KVRUnicodeString rules;
  hr = CheckRules(*set, static_cast<unsigned int>(*iBox), oText2, 1, &status, rules);
  if (!rules.IsNull()) {
    oMessage = rules;
    return hr;
  }
  KVRUnicodeString own, other, warning;
  hr = CheckUniquenessInSet(*set, own, other, warning);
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
  const CallScope set(*this, CallScope::ObjectsAndOthers);
  return CheckUniquenessInSet(*set, oOwnText, oOtherText, oWarning);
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
  // The normal forms of this frame's compartments, made once. A normal form never holds a
  // "|" (it would be unrecognised text): two normalised frame texts are equal exactly when
  // they have as many compartments and each pair of compartments normalises alike, which is
  // tested compartment by compartment, and only where the texts differ.
  const int compartments = CompartmentsOfFrame(own);
  std::u16string key[3];
  for (int box = 0; box < compartments; ++box)
    key[box] = iSet.Normalised(own[box]);
  const bool emptyKey = compartments == 1 && key[0].empty();
  // A datum label holding "|" could make the parts ambiguous: then the whole texts are compared.
  bool separable = true;
  for (const std::u16string& part : key)
    separable = separable && part.find(u'|') == std::u16string::npos;
  auto joined = [&](const std::u16string iTexts[3], int iCount) {
    std::u16string text;
    for (int box = 0; box < iCount; ++box) {
      text += (box > 0 ? u"|" : u"") + iSet.Normalised(iTexts[box]);
    }
    return text;
  };
  // The other annotations of the set: those the reading of the datums found, or the set's
  // list. A datum is no frame.
  std::vector<KVRBaseUnknown_var> read;
  const std::vector<KVRBaseUnknown_var>* others = &iSet.others;
  if (!iSet.hasOthers) {
    KVRITPSSet_var owner;
    if (FAILED(_TPS->GetSet(owner.OutTyped())))
      return S_OK;
    KVRIQDMSet_var set = owner;
    KVRITPSList_var annotations;
    if (!set || FAILED(set->GetAnnotations(annotations.OutTyped())) || !annotations)
      return S_OK;
    for (int i = 0, count = annotations->Size(); i < count; ++i) {
      KVRBaseUnknown_var item;
      if (SUCCEEDED(annotations->Item(i, item.OutTyped())) && item && !KVRIQDMDatumSimple_var(item))
        read.push_back(item);
    }
    others = &read;
  }
  const KVRBaseUnknown_var self = MakeBaseUnknownVar(_TPS.get());
  for (const KVRBaseUnknown_var& item : *others) {
    if (!item || KVRComCmp(item, self))
      continue;
    KVRITPSReferenceFrame_var frame = item;
    if (!frame)
      continue;
    wchar_t *text1 = nullptr, *text2 = nullptr, *text3 = nullptr;
    const HRESULT read = frame->GetBoxTexts(&text1, &text2, &text3);
    const std::u16string other[3] = {TakeWideText(text1), TakeWideText(text2), TakeWideText(text3)};
    if (FAILED(read) || emptyKey || compartments == 0)
      continue;
    if (!separable) {
      const std::u16string otherKey = joined(other, CompartmentsOfFrame(other));
      if (otherKey.empty() || otherKey != joined(own, compartments))
        continue;
    } else if (CompartmentsOfFrame(other) != compartments) {
      continue;
    }
    bool same = true;
    for (int box = 0; box < compartments && same && separable; ++box) {
      if (other[box] == own[box])
        continue;
      same = iSet.Normalised(other[box]) == key[box];
    }
    if (!same)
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
