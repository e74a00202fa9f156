// Legacy compartment texts: a typed line such as A(M)[S(/)0.2]-B> turned into the legacy model
// of its box (identifiers, modifier codes, boundary values in metres, translation and free
// state, the degree-of-freedom option it ends with).
#include "drf/KVRTPSDRFServicesImpl.h"

#include "feature/KVRISpecObject.h"
#include "knowledge/KVRParmDictionary.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPSDatumReferenceAnalyser.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int kTPSDatumReferenceAnalyser = 21;

// Found means found after the first character: a mark that opens an item is not read.
bool FoundAfterStart(const std::u16string& iText, std::u16string_view iMark) {
  const std::size_t at = iText.find(iMark);
  return at != std::u16string::npos && at > 0;
}

std::size_t Find(const std::u16string& iText, std::u16string_view iMark, std::size_t iFrom = 0) {
  return iText.find(iMark, iFrom);
}

// The option of O that the text ends with (its only occurrence standing at the end); 0 when
// none, else its 1-based position.
int EndingOption(const std::u16string& iText, const KVRListValKVRUnicodeString& iOptions) {
  for (int i = 1; i <= iOptions.Size(); ++i) {
    const std::u16string& option = iOptions[i].GetUnits();
    if (option.empty() || option.size() > iText.size())
      continue;
    if (iText.find(option) == iText.size() - option.size())
      return i;
  }
  return 0;
}

// The standard reading of the longest leading number (0 when there is none).
double LeadingNumber(const std::u16string& iText) {
  const std::string narrow = KVRUnicodeString(iText).ConvertToUTF8();
  return std::strtod(narrow.c_str(), nullptr);
}

// Feet and inches: F'N" gives N + 12 F; a number without either mark reads as 0.
double FeetAndInches(const std::u16string& iText) {
  double feet = 0.0;
  std::size_t inchStart = 0;
  if (const std::size_t apostrophe = iText.find(u'\''); apostrophe != std::u16string::npos) {
    feet = LeadingNumber(iText.substr(0, apostrophe));
    inchStart = apostrophe + 1;
  }
  double inches = 0.0;
  if (const std::size_t quote = iText.find(u'"', inchStart); quote != std::u16string::npos)
    inches = LeadingNumber(iText.substr(inchStart, quote - inchStart));
  return feet != 0.0 ? inches + 12.0 * feet : inches;
}

// The name of the current unit of a magnitude of the knowledge dictionary; false without one.
bool CurrentUnitName(const KVRIVuyMagnitude_var& iMagnitude, KVRUnicodeString& oName) {
  KVRISpecObject_var unit;
  if (!iMagnitude || FAILED(iMagnitude->GetCurrentUnit(unit.OutTyped())) || !unit)
    return false;
  return SUCCEEDED(unit->GetName(oName));
}

} // namespace

// Lengths read without a display format are in the host's current length unit.
double KVRTPSDRFServicesImpl::CurrentLengthToMeters(double iValue) {
  KVRParmDictionary* dictionary = KVRVuyGlobalFunctions::GetParmDictionary();
  KVRUnicodeString name;
  if (!dictionary || !CurrentUnitName(dictionary->LengthType(), name))
    return 0.0;
  const std::string unit = name.ConvertToUTF8();
  if (unit == "METER")
    return iValue;
  if (unit == "CM")
    return iValue / 100.0;
  if (unit == "KM")
    return iValue / 0.001;
  if (unit == "INCH")
    return iValue / 39.370078740157;
  if (unit == "FOOT" || unit == "F_I_F64" || unit == "F_I_F16" || unit == "F_I_DEC")
    return iValue / 3.2808398950131;
  return iValue / 1000.0;
}

double KVRTPSDRFServicesImpl::DisplayValueToMeters(const KVRUnicodeString& iText) {
  if (!_TPS || iText.IsNull() || !_NumFormatManager)
    return 0.0;
  KVRUnicodeString unit;
  _NumFormatManager->GetFormatUnitName(unit, 0);
  double value = 0.0;
  std::string name = unit.ConvertToUTF8();
  if (name == "FOOT" || name == "INCH") {
    name = "INCH";
    value = FeetAndInches(iText.GetUnits());
  } else if (iText.ConvertToNum(&value, "%le") != 1) {
    value = 0.0;
  }
  KVRParmDictionary* dictionary = KVRVuyGlobalFunctions::GetParmDictionary();
  KVRIVuyUnit_var known = dictionary ? dictionary->FindUnit(name.c_str()) : KVRIVuyUnit_var();
  return known ? known->ConvertToMKS(value) : 0.0;
}

void KVRTPSDRFServicesImpl::ParseLegacyModifier(const std::u16string& iItem, int& oCode,
                                                double& oValue) {
  if (FoundAfterStart(iItem, u"(M)"))
    oCode = FoundAfterStart(iItem, u"(M)[") ? 2 : 1;
  else if (FoundAfterStart(iItem, u"(L)"))
    oCode = FoundAfterStart(iItem, u"(L)[") ? 4 : 3;
  else if (FoundAfterStart(iItem, u"[BSC]"))
    oCode = 5;
  else if (FoundAfterStart(iItem, u"[BASIC]"))
    oCode = 6;
  else
    oCode = 0;
  if (oCode != 2 && oCode != 4) {
    oValue = 0.0;
    return;
  }
  // The value stands between the opening bracket (after its diameter marks) and the first "]".
  std::size_t start = Find(iItem, u"[S(/)");
  if (start != std::u16string::npos) {
    start += 5;
  } else if ((start = Find(iItem, u"[(/)")) != std::u16string::npos) {
    start += 4;
  } else if ((start = Find(iItem, u"[")) != std::u16string::npos) {
    start += 1;
  } else {
    return;
  }
  const std::size_t end = Find(iItem, u"]");
  if (end == std::u16string::npos)
    return;
  const KVRUnicodeString text(end > start ? iItem.substr(start, end - start) : std::u16string());
  double value = 0.0;
  if (_NumFormatManager) {
    value = DisplayValueToMeters(text);
  } else if (text.ConvertToNum(&value, "%le") == 1) {
    value = CurrentLengthToMeters(value);
  }
  // A value that no length can hold ("inf", "1e999", or beyond the range once converted) is
  // unreadable and reads as 0, as any other unreadable value.
  oValue = std::isfinite(value) ? value : 0.0;
}

void KVRTPSDRFServicesImpl::ParseLegacyItem(const std::u16string& iText, int iItem, int& oCode,
                                            double& oValue) {
  const std::size_t length = iText.size();
  // A "-" before the first exponent "e-" of the text is never a separator: the search starts
  // after it, so that the minus of an exponent is not taken for one.
  std::size_t from = 0;
  if (const std::size_t exponent = iText.find(u"e-"); exponent != std::u16string::npos && exponent > 0)
    from = exponent + 2;
  std::size_t q = iText.find(u'-', from);
  std::size_t start = 0;
  int k = 1;
  while (q != std::u16string::npos && q > 0) {
    if (q >= length - 1)
      return;
    if (k == iItem) {
      if (q > start)
        ParseLegacyModifier(iText.substr(start, q - start), oCode, oValue);
      return;
    }
    start = q + 1;
    ++k;
    const std::size_t exponent = iText.find(u"e-", q + 2);
    q = iText.find(u'-', exponent != std::u16string::npos ? exponent + 2 : q + 2);
  }
  if (q == 0)
    return;
  if (start < length)
    ParseLegacyModifier(iText.substr(start), oCode, oValue);
}

void KVRTPSDRFServicesImpl::ParseLegacyBoxText(int iBox, const KVRUnicodeString& iText) {
  std::u16string text = iText.GetUnits();
  KVRListValKVRUnicodeString options;
  if (IsBox(iBox)) {
    options = _BoxDOFOptions[BoxAt(iBox)];
    _BoxDOFMask[BoxAt(iBox)] = 0;
  }
  // The degree-of-freedom option the text ends with is chosen and takes no part in the split.
  if (const int option = EndingOption(text, options); option != 0) {
    text.erase(text.size() - options[option].GetUnits().size());
    SelectDegreesOfFreedomOption(iBox, option - 1);
  }
  KVRITPSDatumReferenceAnalyser_var analyser;
  if (SUCCEEDED(KVRTPSInstantiateComponent(kTPSDatumReferenceAnalyser, analyser.Out())) &&
      analyser && IsBox(iBox)) {
    analyser->SetAnnotation(_TPS.get());
    KVRListValKVRUnicodeString identifiers;
    analyser->SplitIdentifiers(KVRUnicodeString(text), identifiers);
    const std::size_t box = BoxAt(iBox);
    KVRRawCollint codes;
    KVRRawColldouble values;
    for (int j = 1; j <= identifiers.Size(); ++j) {
      int code = 0;
      double value = 0.0;
      ParseLegacyItem(text, j, code, value);
      codes.Append(code);
      values.Append(value);
    }
    _BoxIdentifiers[box] = identifiers;
    _BoxModifiers[box] = codes;
    _BoxBoundaryValues[box] = values;
    _BoxTranslation[box] = 0;
    _BoxFreeState[box] = 0;
  }
  analyser = nullptr;
  if (IsBox(iBox) && iBox != 1 && FoundAfterStart(text, u">"))
    _BoxTranslation[BoxAt(iBox)] = 1;
  if (IsBox(iBox) && FoundAfterStart(text, u"(F)"))
    _BoxFreeState[BoxAt(iBox)] = 1;
  // The status recomputes the frame and the options of every box; the choice the text ends
  // with is then made again on the recomputed options, and later boxes are narrowed.
  unsigned int status = 0;
  KVRString ruleKey;
  KVRUnicodeString statusText;
  GetAxisSystemStatus(&status, ruleKey, statusText);
  if (!IsBox(iBox))
    return;
  options = _BoxDOFOptions[BoxAt(iBox)];
  _BoxDOFMask[BoxAt(iBox)] = 0;
  if (const int option = EndingOption(iText.GetUnits(), options); option != 0)
    SelectDegreesOfFreedomOption(iBox, option - 1);
  RestrictDegreesOfFreedomOptions(_BoxDOFOptions[1], _BoxDOFMask[0]);
  RestrictDegreesOfFreedomOptions(_BoxDOFOptions[2], _BoxDOFMask[0]);
  RestrictDegreesOfFreedomOptions(_BoxDOFOptions[2], _BoxDOFMask[1]);
}

HRESULT KVRTPSDRFServicesImpl::SetBoxText(int iBox, const KVRUnicodeString& iText) {
  if (!IsBox(iBox))
    return E_INVALIDARG;
  if (IsISO5459Mode()) {
    _BoxTexts[BoxAt(iBox)] = iText;
    return S_OK;
  }
  ParseLegacyBoxText(iBox, iText);
  return S_OK;
}
