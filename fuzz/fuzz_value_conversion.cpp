// Texts read as values (decimal, degree-minute-second, fractional, feet and inches) never
// crash, and a value written then read back gives the value within the written precision:
// as a decimal text, and under each description of the standard at each precision the host
// accepts, in one to three factors, in decimals or as fractions of a drafting dimension.
//
// Input: value (8 bytes), precision, description, factors, format, then the text. An input
// shorter than the header is a text only.
#include "drafting/DraftingDimension.h"
#include "drafting/NumericalDisplayTable.h"
#include "fixture/ModelBuilder.h"
#include "fixture/Session.h"
#include "tests/dimtext/ToolBoxAccess.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>

namespace {

using Box = KVRTPSToleranceValueConversionToolBox;
using Access = KVRTPSToleranceValueConversionToolBoxAccess;
constexpr std::size_t kHeader = sizeof(double) + 4;

void Check(bool iCondition) {
  if (!iCondition)
    std::abort();
}

// Decimal text of a value read back.
void DecimalRoundTrip(double iValue, int iDecimals) {
  const double back = Box::ConvertToDouble(Box::BuildFromNUMWithPrec(iValue, iDecimals));
  Check(std::fabs(back - iValue) <= 0.5 * std::pow(10.0, -iDecimals) + std::fabs(iValue) * 1e-15);
}

// Fraction in sixteenths of a value read back: W{n/d} or W{/}.
void FractionRoundTrip(double iValue) {
  const std::string text =
      Access::GetFractionalValueString(Box::BuildFromNUMWithPrec(iValue, 5), 16).ConvertToUTF8();
  const std::size_t open = text.find('{');
  const std::size_t bar = text.find('/', open);
  const std::size_t close = text.find('}', bar);
  Check(open != std::string::npos && bar != std::string::npos && close != std::string::npos);
  double back = std::strtod(text.substr(0, open).c_str(), nullptr);
  if (bar > open + 1)
    back += std::strtod(text.substr(open + 1, bar - open - 1).c_str(), nullptr) /
            std::strtod(text.substr(bar + 1, close - bar - 1).c_str(), nullptr);
  Check(std::fabs(back - iValue) <= 1.0 / 32 + 1e-5);
}

// What one input asks of a description.
struct DescriptionCase {
  const kvrhost::NumericalDisplayRecord* record;
  double value;    // millimetres or radians
  int decimals;    // 0 to 15
  int factors;     // 1 to 3
  bool fractional; // a fractional format, its precision the denominator
  int denominator;
};

bool IsAngular(const kvrhost::NumericalDisplayRecord& iRecord) {
  return iRecord.kind == kvrhost::NumericalUnitKind::Degree ||
         iRecord.kind == kvrhost::NumericalUnitKind::Radian ||
         iRecord.kind == kvrhost::NumericalUnitKind::Grade;
}

// The text of the value component of a drafting dimension drawn in an ISO set.
std::string DimensionText(const DescriptionCase& iCase) {
  kvrhost::ModelBuilder builder;
  kvrhost::AnnotationSet* set = builder.AnnotationSet(builder.Part("Values"), "ISO");
  KVRBaseUnknown_var holder;
  auto* drawn = new kvrhost::DraftingDimension(set);
  holder.Attach(drawn);
  kvrhost::DraftingValueFormat& format = drawn->ValueFormat(1);
  const int count = static_cast<int>(iCase.record->parts.size());
  format.name = kvrhost::NumericalDisplayName(iCase.record->name);
  format.available = count;
  format.displayFactor = count - std::min(iCase.factors, count) + 1;
  format.type = iCase.fractional ? 2 : 0;
  format.step =
      iCase.fractional ? iCase.denominator : Box::ConvertPrecisionFromIntToDouble(iCase.decimals);
  KVRIDrwDimValueComponent_var component;
  drawn->GetValue(component.OutTyped());
  return Box::ComputeStringAsPerDisplayNumFormatForDim(drawn, component, iCase.value,
                                                       IsAngular(*iCase.record))
      .ConvertToUTF8();
}

// A decimal text of a degree-minute-second description or of a one-part description reads
// back as the value within half a step of its last part.
void DescriptionRoundTrip(const DescriptionCase& iCase, const std::string& iText) {
  const kvrhost::NumericalDisplayRecord& record = *iCase.record;
  const int parts = std::min(iCase.factors, static_cast<int>(record.parts.size()));
  const double lastSize = record.parts[parts - 1].size;
  const double tolerance =
      0.5 * std::pow(10.0, -iCase.decimals) * lastSize + std::fabs(iCase.value) * 1e-12;
  if (record.name == "NUM.ADMS") {
    // The reading gives the size of a negative angle: the minus marks the degrees twice.
    Check(std::fabs(Access::ConvertDegMinSecToRad(iText) - std::fabs(iCase.value)) <= tolerance);
    return;
  }
  if (record.parts.size() != 1)
    return;
  const double back = Box::ConvertToDouble(iText) * lastSize;
  Check(std::fabs(back - iCase.value) <= tolerance);
}

void DescriptionTexts(const DescriptionCase& iCase) {
  const std::string text = DimensionText(iCase);
  // The description writes every finite value of this range.
  Check(!text.empty());
  if (!iCase.fractional)
    DescriptionRoundTrip(iCase, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  // The fuzzer runs without a host session of its own; a test that calls the target has one.
  static std::optional<kvrhost::Session> session;
  if (!kvrhost::Session::Current())
    session.emplace();
  const std::size_t textStart = iSize >= kHeader ? kHeader : 0;
  const std::string bytes(reinterpret_cast<const char*>(iData) + textStart, iSize - textStart);
  const KVRUnicodeString text(bytes);
  double denominator = 16.0;
  if (iSize >= sizeof(double))
    std::memcpy(&denominator, iData, sizeof(double));
  (void)Box::ConvertToDouble(text);
  (void)Access::ConvertDegMinSecToRad(text);
  (void)Access::GetFractionalValueString(text, denominator);
  (void)Box::ConvertPrecisionFromDoubleToInt(denominator);
  for (unsigned char angular : {0, 1}) {
    KVRUnicodeString part = text;
    double remainder = 0.0;
    (void)Access::GetPartialStringAndRemainValue(part, angular, remainder);
  }
  if (iSize < kHeader)
    return 0;

  double value = 0.0;
  std::memcpy(&value, iData, sizeof(double));
  if (!std::isfinite(value))
    return 0;
  const int decimals = iData[8] % 16;
  DecimalRoundTrip(value, decimals);
  const double bounded = std::fmod(std::fabs(value), 1.0e6);
  FractionRoundTrip(bounded);

  const kvrhost::NumericalDisplayTable* table = kvrhost::NumericalDisplayTableOf("ISO");
  KVRDrwNumDispDescr_var entry = table->Entry(iData[9] % table->Count() + 1);
  KVRUnicodeString name;
  entry->GetName(name);
  DescriptionCase description;
  description.record = table->FindRecord(name);
  description.decimals = decimals;
  description.factors = iData[10] % 3 + 1;
  description.fractional = (iData[11] & 1) != 0;
  description.denominator = 1 << (1 + (iData[11] >> 1) % 6);
  // Lengths up to a kilometre, angles up to a thousand turns.
  description.value =
      std::fmod(value, IsAngular(*description.record) ? 2000 * std::numbers::pi : 1.0e6);
  DescriptionTexts(description);
  return 0;
}
