#include "drafting/NumericalDisplayDescription.h"

#include "om/KVRRegistration.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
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
// A description writes at most three parts (degrees, minutes, seconds).
constexpr int kMaxParts = 3;
// The longest number a part may need: the 309 digits of the largest double, a point and the
// decimals.
constexpr int kMaxNumberLength = 309 + 1 + kMaxDecimals;
// The text of three such numbers with their marks fits here; longer marks take the heap.
constexpr std::size_t kInlineTextLength = 1024;

// The relative rounding error of a count of whole units worked out from the value: a count
// short of a whole by less is that whole.
constexpr double kConversionError = std::numeric_limits<double>::epsilon();

constexpr double kPowersOfTen[kMaxDecimals + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The number of decimals that writes every multiple of the step: 0.01 gives 2, 0.25 gives 2,
// 0.0625 gives 4, 1e-9 gives 9, a step with more decimals 15; no step gives 6, the C default.
// A step is a whole number of units of its last decimal; one below that unit (1e-9 counted in
// hundred-millionths) is not.
int DecimalsOfStep(double iStep) {
  if (!(iStep > 0.0) || !std::isfinite(iStep))
    return 6;
  for (int decimals = 0; decimals < kMaxDecimals; ++decimals) {
    const double scaled = iStep * kPowersOfTen[decimals];
    const double nearest = std::round(scaled);
    if (nearest >= 1.0 && std::fabs(scaled - nearest) <= 1e-9 * scaled)
      return decimals;
  }
  return kMaxDecimals;
}

// A number written with its decimals in ASCII, '.' as the point, trailing zeros and a bare
// point dropped.
struct PrintedNumber {
  char digits[kMaxNumberLength + 1];
  int length = 0;

  void Print(double iValue, int iDecimals) {
    const std::to_chars_result printed =
        std::to_chars(digits, digits + sizeof digits, iValue, std::chars_format::fixed, iDecimals);
    length = printed.ec == std::errc() ? static_cast<int>(printed.ptr - digits) : 0;
    if (iDecimals <= 0)
      return;
    while (length > 0 && digits[length - 1] == '0')
      --length;
    if (length > 0 && digits[length - 1] == '.')
      --length;
  }
  void SetZero() {
    digits[0] = '0';
    length = 1;
  }
  double Value() const {
    double value = 0.0;
    std::from_chars(digits, digits + length, value);
    return value;
  }
  bool HasNonZeroDigit() const {
    return std::any_of(digits, digits + length, [](char c) { return c >= '1' && c <= '9'; });
  }
  // 0.5 written .5
  void DropLeadingZero() {
    if (length > 1 && digits[0] == '0' && digits[1] == '.')
      std::memmove(digits, digits + 1, static_cast<std::size_t>(--length));
  }
};

// The decimal point of the current numeric locale, as the runtime's printf writes it.
class LocalePoint {
public:
  LocalePoint() {
    const char* point = std::localeconv()->decimal_point;
    if (!point || !*point)
      return;
    if (static_cast<unsigned char>(point[0]) < 0x80 && point[1] == '\0') {
      _single = static_cast<char16_t>(point[0]);
      return;
    }
    _units = KVRUnicodeString(point).GetUnits();
  }
  int Length() const { return _units.empty() ? 1 : static_cast<int>(_units.size()); }
  char16_t* Write(char16_t* oAt) const {
    if (_units.empty()) {
      *oAt = _single;
      return oAt + 1;
    }
    return std::copy(_units.begin(), _units.end(), oAt);
  }

private:
  char16_t _single = u'.';
  std::u16string _units;
};

char16_t* WriteNumber(const PrintedNumber& iNumber, const LocalePoint& iPoint, char16_t* oAt) {
  for (int i = 0; i < iNumber.length; ++i) {
    if (iNumber.digits[i] == '.')
      oAt = iPoint.Write(oAt);
    else
      *oAt++ = static_cast<char16_t>(iNumber.digits[i]);
  }
  return oAt;
}

char16_t* WriteMark(const std::u16string& iMark, char16_t* oAt) {
  return std::copy(iMark.begin(), iMark.end(), oAt);
}

// How many of a part's units make one of the part above: the parts of a description are
// whole multiples of each other (60 seconds, 60 minutes, 12 inches).
double UnitsInPartAbove(const NumericalDisplayRecord& iRecord, int iPart) {
  return std::round(iRecord.parts[iPart - 1].size / iRecord.parts[iPart].size);
}

// Takes the whole units of that ratio off the rest and answers their number. A count too large
// for the remainder to come out of a subtraction keeps the remainder below one unit.
double SplitWholeUnits(double& ioRest, double iRatio) {
  const double count = ioRest / iRatio;
  double whole = std::floor(count + count * kConversionError);
  if (!std::isfinite(whole))
    whole = std::floor(count);
  double remainder = std::max(0.0, ioRest - whole * iRatio);
  if (!(remainder < iRatio))
    remainder = std::fmod(ioRest, iRatio);
  ioRest = remainder;
  return whole;
}

// The text of a value under a record with the decimals of its step; E_INVALIDARG with an
// empty text when the value, or its number in the unit of the last part shown, is not a
// finite number.
HRESULT WriteValueText(const NumericalDisplayRecord& iRecord, double iValue, double iStep,
                       int iDecimals, int iFactors, KVRUnicodeString& oText) {
  if (!std::isfinite(iValue)) {
    oText = KVRUnicodeString();
    return E_INVALIDARG;
  }
  if (iRecord.parts.empty()) {
    oText = KVRUnicodeString();
    return S_OK;
  }
  const int count = std::min(static_cast<int>(iRecord.parts.size()), kMaxParts);
  const int parts = std::clamp(iFactors, 1, count);

  // The value in the unit of the last part shown, rounded there, then split into whole
  // larger units.
  double rest = std::fabs(iValue) / iRecord.parts[parts - 1].size;
  if (iStep > 0.0 && std::isfinite(iStep)) {
    const double steps = std::round(rest / iStep);
    if (std::isfinite(steps))
      rest = steps * iStep;
  }
  if (!std::isfinite(rest)) {
    oText = KVRUnicodeString();
    return E_INVALIDARG;
  }
  double wholes[kMaxParts - 1] = {};
  for (int i = 0; i < parts - 1; ++i)
    wholes[i] = SplitWholeUnits(rest, iRecord.parts[i].size / iRecord.parts[parts - 1].size);
  // A part written as much as one unit of the part above carries into it (59.9999" to two
  // decimals gives 1' 0"), up to the first part.
  PrintedNumber last;
  last.Print(rest, iDecimals);
  if (parts > 1 && last.Value() >= UnitsInPartAbove(iRecord, parts - 1)) {
    last.SetZero();
    wholes[parts - 2] += 1.0;
  }
  for (int i = parts - 2; i > 0; --i) {
    const double units = UnitsInPartAbove(iRecord, i);
    if (wholes[i] >= units) {
      wholes[i] -= units;
      wholes[i - 1] += 1.0;
    }
  }
  if (!iRecord.leadingZero)
    last.DropLeadingZero();

  PrintedNumber numbers[kMaxParts - 1];
  bool nonZero = last.HasNonZeroDigit();
  for (int i = 0; i < parts - 1; ++i) {
    numbers[i].Print(wholes[i], 0);
    nonZero = nonZero || numbers[i].HasNonZeroDigit();
  }

  const LocalePoint point;
  std::size_t length = 1 + static_cast<std::size_t>(parts) * kMaxNumberLength + point.Length();
  for (int i = 0; i < parts; ++i)
    length += iRecord.parts[i].mark.size();
  char16_t inlineUnits[kInlineTextLength];
  std::u16string heapUnits;
  char16_t* begin = inlineUnits;
  if (length > kInlineTextLength) {
    heapUnits.resize(length);
    begin = heapUnits.data();
  }
  char16_t* at = begin;
  if (iValue < 0.0 && nonZero)
    *at++ = u'-';
  for (int i = 0; i < parts - 1; ++i) {
    at = WriteNumber(numbers[i], point, at);
    at = WriteMark(iRecord.parts[i].mark, at);
  }
  at = WriteNumber(last, point, at);
  at = WriteMark(iRecord.parts[parts - 1].mark, at);
  oText.BuildFromUCChar(begin, static_cast<int>(at - begin));
  return S_OK;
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
  KVRUnicodeString text;
  WriteValueText(iRecord, iValue, iStep, DecimalsOfStep(iStep), iFactors, text);
  return text;
}

NumericalDisplayDescription::NumericalDisplayDescription(NumericalDisplayRecord iRecord)
    : ModelObject("KVRDrwNumDispDescr"), _record(std::move(iRecord)) {}

HRESULT NumericalDisplayDescription::GetValueString(double iValue, double iStep, int iFactors,
                                                    KVRUnicodeString& oText) {
  // Values come in runs under one precision: its decimals are worked out when it changes.
  if (!(iStep == _step)) {
    _step = iStep;
    _decimals = DecimalsOfStep(iStep);
  }
  return WriteValueText(_record, iValue, iStep, _decimals, iFactors, oText);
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
