#include "drafting/NumericalDisplayDescription.h"

#include "om/KVRRegistration.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

HRESULT KVRDrwSTDValue::GetValue(int& oValue) const {
  if (_type != Type::Int)
    return E_FAIL;
  oValue = _int;
  return S_OK;
}

HRESULT KVRDrwSTDValue::GetValue(double& oValue) const {
  if (_type != Type::Double)
    return E_FAIL;
  oValue = _double;
  return S_OK;
}

HRESULT KVRDrwSTDValue::GetValue(KVRUnicodeString& oValue) const {
  if (_type != Type::Text)
    return E_FAIL;
  oValue = _text;
  return S_OK;
}

namespace kvrhost {
namespace {

constexpr int kMaxDecimals = 15;

// The number of decimals that writes every multiple of the step: 0.01 gives 2, 0.25 gives 2,
// 0.0625 gives 4; no step gives 6, the C default.
int DecimalsOfStep(double iStep) {
  if (!(iStep > 0.0) || !std::isfinite(iStep))
    return 6;
  double scaled = iStep;
  for (int decimals = 0; decimals < kMaxDecimals; ++decimals, scaled *= 10.0) {
    if (std::fabs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, scaled))
      return decimals;
  }
  return kMaxDecimals;
}

// The number printed with its decimals, trailing zeros and a bare decimal point dropped. The
// runtime writes the decimal point of the current numeric locale.
std::string PrintNumber(double iValue, int iDecimals, bool iLeadingZero) {
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", iDecimals, iValue);
  std::string text(buffer, length < 0 ? 0 : std::min<std::size_t>(length, sizeof buffer - 1));
  const char* point = std::localeconv()->decimal_point;
  const std::size_t at = text.find(point && *point ? point : ".");
  if (at != std::string::npos) {
    std::size_t end = text.size();
    while (end > at + 1 && text[end - 1] == '0')
      --end;
    if (end == at + 1)
      end = at;
    text.resize(end);
  }
  if (!iLeadingZero && text.size() > 1 && text[0] == '0' && at == 1)
    text.erase(0, 1);
  return text;
}

bool HasNonZeroDigit(const std::string& iText) {
  return std::any_of(iText.begin(), iText.end(), [](char c) { return c >= '1' && c <= '9'; });
}

} // namespace

KVRUnicodeString NumericalDisplayName(const std::string& iName) {
  KVRUnicodeString name(iName);
  if (name.GetLengthInChar() < 16)
    name.Resize(16);
  return name;
}

KVRUnicodeString NumericalDisplayText(const NumericalDisplayRecord& iRecord, double iValue,
                                      double iStep, int iFactors) {
  if (!std::isfinite(iValue) || iRecord.parts.empty())
    return KVRUnicodeString();
  const int count = static_cast<int>(iRecord.parts.size());
  const int parts = std::clamp(iFactors, 1, count);
  const int decimals = DecimalsOfStep(iStep);
  const bool rounded = iStep > 0.0 && std::isfinite(iStep);

  // The value in the unit of the last part shown, rounded there, then split into whole
  // larger units, so that a rounding up carries into them (59.9999" gives 1').
  const double lastSize = iRecord.parts[parts - 1].size;
  double rest = std::fabs(iValue) / lastSize;
  if (rounded) {
    const double steps = std::round(rest / iStep);
    if (std::isfinite(steps))
      rest = steps * iStep;
  }
  KVRUnicodeString result;
  bool nonZero = false;
  for (int i = 0; i < parts - 1; ++i) {
    const double ratio = iRecord.parts[i].size / lastSize;
    const double whole = std::floor(rest / ratio + 1e-9);
    rest = std::max(0.0, rest - whole * ratio);
    const std::string number = PrintNumber(whole, 0, true);
    nonZero = nonZero || HasNonZeroDigit(number);
    result += KVRUnicodeString(number);
    result += KVRUnicodeString(iRecord.parts[i].mark);
  }
  const std::string last = PrintNumber(rest, decimals, iRecord.leadingZero);
  nonZero = nonZero || HasNonZeroDigit(last);
  result += KVRUnicodeString(last);
  result += KVRUnicodeString(iRecord.parts[parts - 1].mark);
  if (iValue < 0.0 && nonZero)
    return KVRUnicodeString("-") + result;
  return result;
}

NumericalDisplayDescription::NumericalDisplayDescription(NumericalDisplayRecord iRecord)
    : ModelObject("KVRDrwNumDispDescr"), _record(std::move(iRecord)) {}

HRESULT NumericalDisplayDescription::GetValueString(double iValue, double iStep, int iFactors,
                                                    KVRUnicodeString& oText) {
  oText = NumericalDisplayText(_record, iValue, iStep, iFactors);
  return std::isfinite(iValue) ? S_OK : E_INVALIDARG;
}

HRESULT NumericalDisplayDescription::GetName(KVRUnicodeString& oName) {
  oName = NumericalDisplayName(_record.name);
  return S_OK;
}

HRESULT NumericalDisplayDescription::GetValue(const char* iValueName, KVRDrwSTDValue& oValue) {
  oValue = KVRDrwSTDValue();
  if (!iValueName)
    return E_FAIL;
  const std::string name(iValueName);
  if (name == NumberOfFactors) {
    oValue = KVRDrwSTDValue(static_cast<int>(_record.parts.size()));
    return S_OK;
  }
  if (name == UnitKind) {
    oValue = KVRDrwSTDValue(static_cast<int>(_record.kind));
    return S_OK;
  }
  if (name == BaseRatio) {
    oValue = KVRDrwSTDValue(_record.baseRatio);
    return S_OK;
  }
  const std::string prefix(GroupRatioPrefix);
  for (int group = 1; group <= 3; ++group) {
    if (name == prefix + std::to_string(group)) {
      oValue = KVRDrwSTDValue(_record.groupRatios[group - 1]);
      return S_OK;
    }
  }
  return E_FAIL;
}

} // namespace kvrhost

using kvrhost::NumericalDisplayDescription;
KVR_IMPLEMENT_CLASS(NumericalDisplayDescription, Implementation, "KVRDrwNumDispDescr")
