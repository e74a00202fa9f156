// Texts read as values (decimal, degree-minute-second, fractional) never crash, and a value
// written then read back gives the value within the written precision.
#include "drafting/NumericalDisplayTable.h"
#include "tests/dimtext/ToolBoxAccess.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

namespace {

using Box = KVRTPSToleranceValueConversionToolBox;
using Access = KVRTPSToleranceValueConversionToolBoxAccess;
constexpr double kDegree = std::numbers::pi / 180.0;

void Check(bool iCondition) {
  if (!iCondition)
    std::abort();
}

// Decimal text of a value read back.
void DecimalRoundTrip(double iValue, int iDecimals) {
  const double back = Box::ConvertToDouble(Box::BuildFromNUMWithPrec(iValue, iDecimals));
  Check(std::fabs(back - iValue) <= 0.5 * std::pow(10.0, -iDecimals) + std::fabs(iValue) * 1e-15);
}

// Degree-minute-second text of an angle read back, within half a step of seconds.
void AngleRoundTrip(double iDegrees) {
  static const kvrhost::NumericalDisplayRecord* adms =
      kvrhost::NumericalDisplayTableOf("ISO")->FindRecord("NUM.ADMS");
  const KVRUnicodeString text = kvrhost::NumericalDisplayText(*adms, iDegrees * kDegree, 0.01, 3);
  const double back = Access::ConvertDegMinSecToRad(text) / kDegree;
  Check(std::fabs(back - iDegrees) <= 0.005 / 3600 + iDegrees * 1e-12);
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  const std::string bytes(reinterpret_cast<const char*>(iData), iSize);
  const KVRUnicodeString text(bytes);
  (void)Box::ConvertToDouble(text);
  (void)Access::ConvertDegMinSecToRad(text);
  double denominator = 16.0;
  if (iSize >= sizeof(double))
    std::memcpy(&denominator, iData, sizeof(double));
  (void)Access::GetFractionalValueString(text, denominator);
  (void)Box::ConvertPrecisionFromDoubleToInt(denominator);

  if (iSize >= sizeof(double) + 1) {
    double value = 0.0;
    std::memcpy(&value, iData, sizeof(double));
    if (std::isfinite(value)) {
      DecimalRoundTrip(value, iData[sizeof(double)] % 7);
      const double bounded = std::fmod(std::fabs(value), 1.0e6);
      AngleRoundTrip(bounded);
      FractionRoundTrip(bounded);
    }
  }
  return 0;
}
