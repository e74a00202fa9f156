#include "dimtext/KVRTPSToleranceValueConversionToolBox.h"
#include "common/KVRHandlerHelpers.h"
#include "dimtext/KVRTPSDisplayFactor.h"

#include "drafting/KVRDrwNumDispDescr.h"
#include "drafting/KVRIAnnNumericalDescription.h"
#include "drafting/KVRIDftElementWithStandard.h"
#include "drafting/KVRIDftStyleManager.h"
#include "drafting/DraftingDimension.h"
#include "knowledge/KVRParmDictionary.h"
#include "system/KVRSettingRepository.h"
#include "tolerancing/KVRITPSSet.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>

namespace {

constexpr double KVRDegreeToRadian = std::numbers::pi / 180.0;

const char* const kEditorRepository = "KVRTPSEditor";
const char* const kDescriptionKey = "TPS_ANNOT_NUMDESCRIPTION_SETTING";
const char* const kDisplayFactorKey = "TPS_ANNOT_NUMDISPLAYFACTOR_SETTING";
const char* const kPrecisionKey = "TPS_ANNOT_DEFAULTPRECISION_SETTING";
const char* const kAngularDescriptionKey = "TPS_ANNOT_NUMDESCRIPTION_ANGULAR_SETTING";
const char* const kAngularDisplayFactorKey = "TPS_ANNOT_NUMDISPLAYFACTOR_ANGULAR_SETTING";
const char* const kAngularPrecisionKey = "TPS_ANNOT_DEFAULTPRECISION_ANGULAR_SETTING";

const KVRUnicodeString kDegreeSign(u"\u00B0");
const KVRUnicodeString kMinuteMark(u"'");
const KVRUnicodeString kSecondMark(u"\"");
const KVRUnicodeString kMinus(u"-");

constexpr int kDescriptionNameLength = 16;
// Digits printed after the point beyond which a double has only zeros: a larger precision
// prints the same text once trailing zeros are dropped.
constexpr int kMaxPrintedDecimals = 1100;
// 10 to the power -p is 0.0 as a double beyond this p.
constexpr int kMaxStepDecimals = 400;

// The regional decimal separator (the decimal point of the numeric locale at the first call
// that needs it) and the other one. Set once; freed by the exit handlers with the library.
struct SeparatorPair {
  KVRUnicodeString regional;
  KVRUnicodeString other;
};

const SeparatorPair& Separators() {
  static SeparatorPair pair;
  if (pair.regional.IsNull()) {
    const char* point = std::localeconv()->decimal_point;
    pair.regional = KVRUnicodeString(point && *point ? point : ".");
    pair.other = KVRUnicodeString(pair.regional == KVRUnicodeString(",") ? "." : ",");
  }
  return pair;
}

// atof with the behaviour of strtod for every text: the leading number, 0 when none.
double LeadingNumber(const KVRUnicodeString& iText) {
  const std::string text = iText.ConvertToUTF8();
  return std::strtod(text.c_str(), nullptr);
}

// The first number of a text read with "%le", 0.0 when none.
double FirstNumber(const KVRUnicodeString& iText) {
  double value = 0.0;
  if (iText.ConvertToNum(&value, "%le") != 1)
    return 0.0;
  return value;
}

KVRUnicodeString Print(double iValue, const char* iFormat) {
  KVRUnicodeString text;
  text.BuildFromNum(iValue, iFormat);
  return text;
}

KVRUnicodeString Print(int iValue) {
  KVRUnicodeString text;
  text.BuildFromNum(iValue, "%d");
  return text;
}

// Replaces the first occurrence; false when there is none.
bool ReplaceFirst(KVRUnicodeString& ioText, const KVRUnicodeString& iOld,
                  const KVRUnicodeString& iNew) {
  const int at = ioText.SearchSubString(iOld);
  if (at < 0)
    return false;
  ioText.ReplaceSubString(at, iOld.GetLengthInChar(), iNew);
  return true;
}

bool HasNonZeroDigit(const KVRUnicodeString& iText) {
  for (char16_t c : iText.GetUnits())
    if (c >= u'1' && c <= u'9')
      return true;
  return false;
}

// A double as an int, saturated at the ends of the range (NaN gives 0).
int SaturatedInt(double iValue) {
  if (std::isnan(iValue))
    return 0;
  if (iValue <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  if (iValue >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  return static_cast<int>(iValue);
}

// 10 to the power -i, correctly rounded.
double NegativePowerOfTen(int iExponent) {
  if (iExponent <= 22)
    return 1.0 / std::pow(10.0, iExponent); // 10^i is exact up to 22
  return std::pow(10.0, -iExponent);
}

void PadDescriptionName(KVRUnicodeString& ioName) {
  if (ioName.GetLengthInChar() < kDescriptionNameLength)
    ioName.Resize(kDescriptionNameLength);
}

const KVRSettingRepository* EditorSettings() {
  return KVRSettingRepository::GetRepository(kEditorRepository, 0, 1, nullptr);
}

// One part of a degree-minute-second text: the number before its mark, multiplied by -1
// when the part's characters hold a minus (the number keeps its own sign too).
struct MarkedPart {
  double value = 0.0;
  bool negative = false;
  double Signed() const { return negative ? -value : value; }
};

// The part from ioStart up to the first mark at or after it; ioStart then follows the mark.
// Without the mark the part is 0 and ioStart stays.
MarkedPart ReadMarkedPart(const KVRUnicodeString& iText, const KVRUnicodeString& iMark,
                          int& ioStart) {
  MarkedPart part;
  const int at = iText.SearchSubString(iMark, ioStart);
  if (at < 0)
    return part;
  const KVRUnicodeString characters = iText.SubString(ioStart, at - ioStart);
  part.value = LeadingNumber(characters);
  part.negative = characters.SearchSubString(kMinus) >= 0;
  ioStart = at + 1;
  return part;
}

// The step every part of a fractional text is asked with.
constexpr double kFractionalStep = 1e-5;
const KVRUnicodeString kZeroDegree(u"0\u00B0");
const KVRUnicodeString kZeroMinute(u"0'");
// The empty first part of a feet-and-inches text below one foot.
const KVRUnicodeString kZeroFoot(u"0'");

// The text of a value under a description; empty when it writes none.
KVRUnicodeString DescriptionText(KVRIAnnNumericalDescription* iDescription, double iValue,
                                 double iStep, int iFactors) {
  KVRUnicodeString text;
  if (FAILED(iDescription->GetValueString(iValue, iStep, iFactors, text)))
    return KVRUnicodeString();
  return text;
}

// The text with its first occurrence of iPart removed.
KVRUnicodeString WithoutFirst(KVRUnicodeString iText, const KVRUnicodeString& iPart) {
  ReplaceFirst(iText, iPart, KVRUnicodeString());
  return iText;
}

// The text without iPart at its start.
KVRUnicodeString WithoutLeading(KVRUnicodeString iText, const KVRUnicodeString& iPart) {
  if (iText.SearchSubString(iPart) == 0)
    iText.ReplaceSubString(0, iPart.GetLengthInChar(), KVRUnicodeString());
  return iText;
}

// A leading "." or "-." gets its "0".
void PutLeadingZero(KVRUnicodeString& ioText) {
  if (ioText.IsNull())
    return;
  if (ioText[0] == u'.')
    ioText = KVRUnicodeString("0") + ioText;
  else if (ioText.GetLengthInChar() > 1 && ioText[0] == u'-' && ioText[1] == u'.')
    ioText.ReplaceSubString(1, 0, KVRUnicodeString("0"));
}

} // namespace

KVRUnicodeString KVRTPSToleranceValueConversionToolBox::BuildFromDouble(double iValue) {
  KVRUnicodeString text = Print(iValue, "%g");
  ReplaceSeperatorAsPerRegionalFormat(text, 0);
  return text;
}

KVRUnicodeString
KVRTPSToleranceValueConversionToolBox::BuildFromNUMWithPrec(const double& iValue,
                                                            const int& iPrecision) {
  // The precision goes to the runtime as an argument, never into the format: a negative one
  // means "precision omitted" (six decimals).
  const int precision = std::min(iPrecision, kMaxPrintedDecimals);
  const int size = std::snprintf(nullptr, 0, "%.*f", precision, iValue);
  if (size <= 0)
    return KVRUnicodeString();
  std::string printed(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(printed.data(), printed.size(), "%.*f", precision, iValue);
  printed.resize(static_cast<std::size_t>(size));
  if (std::strtod(printed.c_str(), nullptr) == 0.0)
    return KVRUnicodeString("0");
  // Trailing zeros go after the point the runtime wrote: "." or the locale's own.
  std::size_t point = printed.find('.');
  if (point == std::string::npos) {
    const char* localePoint = std::localeconv()->decimal_point;
    if (localePoint && *localePoint)
      point = printed.find(localePoint);
  }
  if (point != std::string::npos) {
    std::size_t end = printed.size();
    while (end > point + 1 && printed[end - 1] == '0')
      --end;
    if (end == point + 1)
      end = point;
    printed.resize(end);
  }
  return KVRUnicodeString(printed);
}

double KVRTPSToleranceValueConversionToolBox::ConvertToDouble(KVRUnicodeString iText) {
  if (iText.IsNull())
    return 0.0;
  ReplaceSeperatorAsPerRegionalFormat(iText, 1);
  double value = 0.0;
  if (iText.ConvertToNum(&value, "%le") != 1)
    return 0.0;
  return value;
}

void KVRTPSToleranceValueConversionToolBox::ReplaceSeperatorAsPerRegionalFormat(
    KVRUnicodeString& ioText, unsigned char iToRegional) {
  if (ioText.IsNull())
    return;
  const SeparatorPair& separators = Separators();
  if (iToRegional)
    ReplaceFirst(ioText, separators.other, separators.regional);
  else
    ReplaceFirst(ioText, separators.regional, separators.other);
}

double
KVRTPSToleranceValueConversionToolBox::ConvertPrecisionFromIntToDouble(const int& iPrecision) {
  if (iPrecision < 0)
    return 0.0;
  if (iPrecision == 0)
    return 1.0;
  // Beyond this the text reads as 0.0 anyway; it is not built.
  if (iPrecision > kMaxStepDecimals)
    return 0.0;
  KVRUnicodeString text("0");
  text += Separators().regional;
  text += KVRUnicodeString(std::string(static_cast<std::size_t>(iPrecision - 1), '0') + "1");
  double step = 0.0;
  if (text.ConvertToNum(&step, "%le") != 1)
    return 0.0;
  return step;
}

int KVRTPSToleranceValueConversionToolBox::ConvertPrecisionFromDoubleToInt(const double& iStep) {
  if (iStep == 0.0)
    return 0;
  const double step = iStep > 1.0 ? 1.0 / iStep : iStep;
  const KVRUnicodeString text = Print(step, "%g");
  const int length = text.GetLengthInChar();
  for (int i = 0; i <= length; ++i)
    if (NegativePowerOfTen(i) == step)
      return i;
  const int at = text.SearchSubString(Separators().regional);
  return at < 0 ? 0 : length - at - 1;
}

void KVRTPSToleranceValueConversionToolBox::CorrectTheStringForZero(KVRUnicodeString& ioText,
                                                                    double iValue,
                                                                    unsigned char iShowPlus) {
  if (ioText.IsNull())
    return;
  PutLeadingZero(ioText);
  // The sign goes on a text that shows some digit other than 0; the digits are not read as
  // one integer, which could not hold a long text.
  if (iValue > 0.0 && iShowPlus && HasNonZeroDigit(ioText))
    ioText = KVRUnicodeString("+") + ioText;
}

int KVRTPSToleranceValueConversionToolBox::GetNumDeno(int iFirst, int iSecond) {
  // Euclid on magnitudes: a negative operand would never reach a zero remainder.
  long long a = std::llabs(static_cast<long long>(iFirst));
  long long b = std::llabs(static_cast<long long>(iSecond));
  long long m = std::min(a, b);
  long long r = m == 0 ? 0 : std::max(a, b) % m;
  if (m == 0)
    return static_cast<int>(std::min<long long>(std::max(a, b), std::numeric_limits<int>::max()));
  while (r != 0) {
    const long long next = m % r;
    m = r;
    r = next;
  }
  return static_cast<int>(std::min<long long>(m, std::numeric_limits<int>::max()));
}

void KVRTPSToleranceValueConversionToolBox::GetFractionalValueString(KVRUnicodeString iText,
                                                                     double iDenominator,
                                                                     KVRUnicodeString& oText) {
  const double x = std::fabs(FirstNumber(iText));
  const KVRUnicodeString written = BuildFromNUMWithPrec(x, 5);
  const double whole = std::floor(x);
  KVRUnicodeString wholeText = Print(whole, "%.0f");
  int denominator = SaturatedInt(iDenominator);
  int numerator = SaturatedInt(std::round(static_cast<double>(denominator) * (x - whole)));

  KVRUnicodeString fraction;
  if (denominator == 0 || numerator == 0) {
    fraction = wholeText + "{" + Print(numerator) + "/" + Print(denominator) + "}";
  } else {
    const int divisor = GetNumDeno(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
    if (numerator == denominator)
      fraction = Print(whole + 1.0, "%.0f") + "{/}";
    else
      fraction = wholeText + "{" + Print(numerator) + "/" + Print(denominator) + "}";
  }
  oText = ReplaceFirst(iText, written, fraction) ? iText : fraction;
}

double KVRTPSToleranceValueConversionToolBox::ConvertDegMinSecToRad(const KVRUnicodeString& iText) {
  if (iText.IsNull())
    return 0.0;
  int start = 0;
  MarkedPart degrees = ReadMarkedPart(iText, kDegreeSign, start);
  // The degrees are marked negative by a minus anywhere in the text.
  degrees.negative = iText.SearchSubString(kMinus) >= 0;
  const MarkedPart minutes = ReadMarkedPart(iText, kMinuteMark, start);
  const MarkedPart seconds = ReadMarkedPart(iText, kSecondMark, start);
  return (degrees.Signed() + minutes.Signed() / 60.0 + seconds.Signed() / 3600.0) *
         KVRDegreeToRadian;
}

void KVRTPSToleranceValueConversionToolBox::GetDefaultSettingOfFormatAndDisplayFact(
    KVRUnicodeString& oName, int& oFactor) {
  oName = KVRUnicodeString("NUM.DIMM");
  oFactor = 1;
  if (const KVRSettingRepository* settings = EditorSettings()) {
    settings->ReadSetting(kDescriptionKey, oName);
    settings->ReadSetting(kDisplayFactorKey, oFactor);
    PadDescriptionName(oName);
  }
}

void KVRTPSToleranceValueConversionToolBox::GetDefaultSettingOfSecondaryAngleFormat(
    KVRUnicodeString& oName, int& oFactor, int& oPrecision) {
  oName = KVRUnicodeString("NUM.ADMS        ");
  oFactor = 1;
  oPrecision = 2;
  if (const KVRSettingRepository* settings = EditorSettings()) {
    settings->ReadSetting(kAngularDescriptionKey, oName);
    settings->ReadSetting(kAngularDisplayFactorKey, oFactor);
    settings->ReadSetting(kAngularPrecisionKey, oPrecision);
    PadDescriptionName(oName);
  }
}

void KVRTPSToleranceValueConversionToolBox::GetDefaultSettingOfSecondaryLengthFormat(
    const KVRIQDMSet_var& iSet, KVRUnicodeString& oName, int& oFactor, int& oPrecision) {
  if (!iSet)
    return;
  oName = KVRUnicodeString("NUM.DIMM");
  oFactor = 1;
  oPrecision = 2;
  double step = 0.01;
  KVRIDftElementWithStandard_var element = KVRQueryVar<KVRIDftElementWithStandard>(iSet.get());
  KVRIDftStandard_var standard;
  if (element)
    element->GetDraftingStandard(standard.OutTyped());
  KVRIDftStyleManager_var styles = KVRQueryVar<KVRIDftStyleManager>(standard.get());
  KVRIDftStyle_var style;
  if (styles)
    styles->GetStyle("DistanceLengthDimension", style.OutTyped());
  if (style) {
    KVRDrwSTDValue value;
    if (SUCCEEDED(style->GetParameter("ValueDisplayFormat.MainValue.Name", value)))
      value.GetValue(oName);
    if (SUCCEEDED(style->GetParameter("ValueDisplayFormat.MainValue.DisplayedFactorNumber", value)))
      value.GetValue(oFactor);
    if (FAILED(style->GetParameter("ValueDisplayFormat.MainValue.Precision", value)) ||
        FAILED(value.GetValue(step)))
      step = 0.01;
  }
  oPrecision = ConvertPrecisionFromDoubleToInt(step);
}

double KVRTPSToleranceValueConversionToolBox::ConvertValueInMM(double iFeet) {
  const KVRParmDictionary* dictionary = KVRVuyGlobalFunctions::GetParmDictionary();
  KVRIVuyUnit_var foot = dictionary ? dictionary->FindUnit("FOOT") : nullptr;
  if (!foot)
    return 0.0;
  return foot->ConvertToMKS(iFeet) * 1000.0;
}

void KVRTPSToleranceValueConversionToolBox::GetDrwContAndVersion(const KVRBaseUnknown_var& iObject,
                                                                 KVRBaseUnknown_var& oContainer,
                                                                 int& oVersion) {
  if (!iObject)
    return;
  KVRIQDMSet_var set = KVRQueryVar<KVRIQDMSet>(iObject.get());
  if (set) {
    set->GetDraftingContainer(oContainer.OutTyped());
    return;
  }
  KVRITPS_var annotation = KVRQueryVar<KVRITPS>(iObject.get());
  if (!annotation)
    return;
  KVRITPSSet_var annotationSet;
  annotation->GetSet(annotationSet.OutTyped());
  set = KVRQueryVar<KVRIQDMSet>(annotationSet.get());
  if (set)
    set->GetDraftingContainer(oContainer.OutTyped());
  oVersion = KVRDrwAnnComponentServices::GetVersionNumber(annotation.get());
}

KVRUnicodeString KVRTPSToleranceValueConversionToolBox::GetPartialStringAndRemainValue(
    KVRUnicodeString& ioText, unsigned char iAngular, double& oRemainder) {
  double x = std::fabs(FirstNumber(ioText));
  const KVRUnicodeString written = BuildFromNUMWithPrec(x, 5);
  const double whole = std::floor(x);
  KVRUnicodeString part;
  if (whole != 0.0) {
    part = ioText;
    ReplaceFirst(part, written, Print(whole, "%g"));
    x -= whole;
    ReplaceFirst(ioText, written, Print(x, "%g"));
  }
  oRemainder = iAngular ? ConvertDegMinSecToRad(ioText) : ConvertValueInMM(x);
  return part;
}

KVRUnicodeString KVRTPSToleranceValueConversionToolBox::ComputeStringAsPerNumFormatProp(
    const KVRBaseUnknown_var& iObject, const double& iValue,
    KVRIQDMNumericalDisplayFormat::NumFormatType iType, unsigned char iShowPlus) {
  KVRUnicodeString result;
  if (!iObject)
    return result;
  KVRUnicodeString name;
  int factor = 1;
  double step = 0.0;
  if (KVRIQDMNumericalDisplayFormat_var format =
          KVRQueryVar<KVRIQDMNumericalDisplayFormat>(iObject.get())) {
    int decimals = 0;
    int count = 0;
    format->GetDescriptionName(iType, name);
    format->GetPrecision(iType, decimals);
    format->GetDisplayFactor(iType, factor);
    format->GetNumberOfFactors(iType, count);
    // A drafting dimension counts its display factor from the last factor.
    if (KVRQueryVar<KVRIDrwDimDimension>(iObject.get()))
      factor = KVRTPSPartsCountedFromTheLast(count, factor);
    step = ConvertPrecisionFromIntToDouble(decimals);
  } else if (KVRQueryVar<KVRITPSSet>(iObject.get())) {
    int decimals = 2;
    name = KVRUnicodeString("NUM.DIMM");
    if (const KVRSettingRepository* settings = EditorSettings()) {
      settings->ReadSetting(kPrecisionKey, decimals);
      settings->ReadSetting(kDescriptionKey, name);
      settings->ReadSetting(kDisplayFactorKey, factor);
      PadDescriptionName(name);
      step = ConvertPrecisionFromIntToDouble(decimals);
    }
  }

  KVRBaseUnknown_var container;
  int version = 0;
  GetDrwContAndVersion(iObject, container, version);
  KVRIAnnNumericalDescription_var description;
  getAnnNumericalDecription(container.get(), name, KVRAnnConfiguration(version, 0, 0), description);
  if (description) {
    result = DescriptionText(description, iValue, step, factor);
    CorrectTheStringForZero(result, iValue, iShowPlus);
  }
  return result;
}

KVRUnicodeString KVRTPSToleranceValueConversionToolBox::ComputeStringAsPerDisplayNumFormatForDim(
    KVRITPS* iAnnotation, KVRIDrwDimValueComponent_var iComponent, double iValue,
    unsigned char iAngular) {
  if (!iComponent || !iAnnotation)
    return KVRUnicodeString();
  KVRIDrwDimFormat_var format;
  iComponent->GetFormat(1, format.OutTyped());
  if (!format)
    return KVRUnicodeString();
  KVRUnicodeString name;
  double precision = 0.0;
  int available = 0;
  int factor = 0;
  int type = 0;
  format->GetFormatName(name);
  format->GetFormatPrecision(precision);
  format->GetAvailableFormatDisplayFactor(available);
  format->GetFormatDisplayFactor(factor);
  format->GetFormatType(type);
  const int shown = KVRTPSPartsCountedFromTheLast(available, factor);

  KVRBaseUnknown_var container;
  int version = 0;
  GetDrwContAndVersion(KVRBaseUnknown_var(iAnnotation), container, version);
  KVRIAnnNumericalDescription_var description;
  getAnnNumericalDecription(container.get(), name, KVRAnnConfiguration(version, 0, 0), description);
  if (!description)
    return KVRUnicodeString();

  if (type != 2) {
    KVRUnicodeString result = DescriptionText(description, iValue, precision, shown);
    PutLeadingZero(result);
    return result;
  }

  // Fractions: the whole parts are split off one by one, the last part is written as a
  // fraction of the format's precision.
  KVRUnicodeString result;
  if (shown == 2 || shown == 3) {
    double remainder = 0.0;
    KVRUnicodeString first = DescriptionText(description, iValue, kFractionalStep, 1);
    KVRUnicodeString wholeFirst = GetPartialStringAndRemainValue(first, iAngular, remainder);
    if (shown == 3 && wholeFirst.IsNull())
      wholeFirst = kZeroDegree;
    KVRUnicodeString second =
        WithoutFirst(DescriptionText(description, remainder, kFractionalStep, 2), kZeroDegree);
    // The remainder of a length is below one foot: its text starts with the feet the whole
    // part already wrote, and the fraction goes on the inches.
    if (shown == 2 && !iAngular)
      second = WithoutLeading(second, kZeroFoot);
    KVRUnicodeString last = second;
    KVRUnicodeString wholeSecond;
    if (shown == 3) {
      wholeSecond = GetPartialStringAndRemainValue(second, iAngular, remainder);
      last = WithoutFirst(
          WithoutFirst(DescriptionText(description, remainder, kFractionalStep, 3), kZeroDegree),
          kZeroMinute);
    }
    KVRUnicodeString fraction;
    GetFractionalValueString(last, precision, fraction);
    // The description writes the sign of a negative value itself; it is put once.
    if (iValue < 0.0 && (wholeFirst.IsNull() || wholeFirst[0] != u'-'))
      wholeFirst = kMinus + wholeFirst;
    result = wholeFirst + wholeSecond + fraction;
  } else {
    GetFractionalValueString(DescriptionText(description, iValue, kFractionalStep, shown),
                             precision, result);
  }
  return result;
}
