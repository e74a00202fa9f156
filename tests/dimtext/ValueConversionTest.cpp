// Values as texts and texts as values under the "." locale of the test process.
#include "ToolBoxAccess.h"
#include "fixture/Session.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <string>

namespace {

using Box = KVRTPSToleranceValueConversionToolBox;
using Access = KVRTPSToleranceValueConversionToolBoxAccess;

// Covers the toolbox's conversions in both directions: numbers to texts, decimals to steps,
// fractions, angles and the editor's default formats. Most tests run a table through one static
// function, called directly or through the access struct, and compare the text as UTF-8. The
// expected separators depend on the process locale, and the last tests change the session's
// settings before they ask for the defaults.
std::string UTF8(const KVRUnicodeString& iText) {
  return iText.ConvertToUTF8();
}

struct PrecisionTextCase {
  double value;
  int decimals;
  const char* text;
};

TEST(BuildFromNUMWithPrec, DropsTrailingZerosAndWritesZeroAsZero) {
  // Trimming must stop at the separator, or 100 would shrink to 1. A negative count of decimals
  // doesn't cut the value, as 1.5 with -1 stays 1.5, and the tie -12.5 comes out as -12, not -13.
  const PrecisionTextCase cases[] = {{2.5, 3, "2.5"},     {2.0, 3, "2"},     {100.0, 0, "100"},
                                     {0.0004, 3, "0"},    {-0.001, 2, "0"},  {1.25, 4, "1.25"},
                                     {-0.5, 2, "-0.5"},   {3.0, 3, "3"},     {12.345, 2, "12.35"},
                                     {0.1, 1, "0.1"},     {-12.5, 0, "-12"}, {1.5, -1, "1.5"},
                                     {2.0, INT_MAX, "2"}, {1e-300, -5, "0"}};
  for (const PrecisionTextCase& c : cases)
    EXPECT_EQ(UTF8(Box::BuildFromNUMWithPrec(c.value, c.decimals)), c.text)
        << c.value << " with " << c.decimals;
}

TEST(PrecisionConversion, DecimalsToStep) {
  // Counts that have no usable step, negative or huge, give 0 instead of a failure.
  EXPECT_EQ(Box::ConvertPrecisionFromIntToDouble(-1), 0.0);
  EXPECT_EQ(Box::ConvertPrecisionFromIntToDouble(0), 1.0);
  EXPECT_EQ(Box::ConvertPrecisionFromIntToDouble(3), 0.001);
  EXPECT_EQ(Box::ConvertPrecisionFromIntToDouble(4), 0.0001);
  EXPECT_EQ(Box::ConvertPrecisionFromIntToDouble(INT_MAX), 0.0);
}

TEST(PrecisionConversion, StepToDecimals) {
  // The sign of a step is ignored, and a step of zero, NaN or 1e-6 gives 0 decimals. Above one,
  // the rows follow the power of two: 8 gives 3 and 16 gives 4.
  const std::pair<double, int> cases[] = {{0.01, 2}, {0.005, 3}, {0.25, 2}, {16.0, 4},
                                          {8.0, 3},  {1e-6, 0},  {0.0, 0},  {1.0, 0},
                                          {0.1, 1},  {0.001, 3}, {NAN, 0},  {-0.01, 2}};
  for (const auto& [step, decimals] : cases)
    EXPECT_EQ(Box::ConvertPrecisionFromDoubleToInt(step), decimals) << step;
}

TEST(PrecisionConversion, DecimalsSurviveTheRoundTrip) {
  // The range ends at 5 because a step of 1e-6 reads as 0 decimals in the table above.
  for (int decimals = 0; decimals <= 5; ++decimals)
    EXPECT_EQ(Box::ConvertPrecisionFromDoubleToInt(Box::ConvertPrecisionFromIntToDouble(decimals)),
              decimals);
}

TEST(RegionalSeparator, PointLocaleWritesTheOtherSeparatorAndReadsItBack) {
  EXPECT_EQ(UTF8(Box::BuildFromDouble(0.5)), "0,5");
  // Reading accepts both separators, so a text written by BuildFromDouble can be read back
  // although the locale uses the point.
  EXPECT_EQ(Box::ConvertToDouble("0,5"), 0.5);
  EXPECT_EQ(Box::ConvertToDouble("0.5"), 0.5);
  EXPECT_EQ(Box::ConvertToDouble(Box::BuildFromDouble(-12.75)), -12.75);

  KVRUnicodeString text("1.5.5");
  Box::ReplaceSeperatorAsPerRegionalFormat(text, 0);
  EXPECT_EQ(UTF8(text), "1,5.5") << "only the first separator is replaced";
  // The flag turns the direction round: 0 made a comma of the first point, 1 makes a point of the
  // comma again.
  Box::ReplaceSeperatorAsPerRegionalFormat(text, 1);
  EXPECT_EQ(UTF8(text), "1.5.5");
  KVRUnicodeString empty;
  Box::ReplaceSeperatorAsPerRegionalFormat(empty, 1);
  EXPECT_TRUE(empty.IsNull());
}

TEST(ConvertToDouble, TextsWithoutNumberGiveZero) {
  EXPECT_EQ(Box::ConvertToDouble(""), 0.0);
  EXPECT_EQ(Box::ConvertToDouble("abc"), 0.0);
  // Leading blanks are skipped and reading stops at the unit. A number beyond a double, as in the
  // next line, gives 0 and not infinity.
  EXPECT_EQ(Box::ConvertToDouble("  2.5mm"), 2.5);
  EXPECT_EQ(Box::ConvertToDouble("1e999"), 0.0);
}

struct ZeroCase {
  const char* text;
  double value;
  unsigned char showPlus;
  const char* expected;
};

TEST(CorrectTheStringForZero, LeadingZeroAndPlusSign) {
  // The plus follows the value, not the text: "-.5" with 0.5 becomes "+-0.5", while "1.5" with
  // -1.5 gets none. A text that shows zero, such as "0.00" for 0.001, stays without a sign, but 0
  // degrees 30 minutes does get one. The last row is too long for an integer and must still be
  // handled.
  const ZeroCase cases[] = {{".25", 0.25, 1, "+0.25"},
                            {"0.00", 0.001, 1, "0.00"},
                            {"-.5", -0.5, 1, "-0.5"},
                            {".25", 0.25, 0, "0.25"},
                            {"-.5", 0.5, 1, "+-0.5"},
                            {"1.5", -1.5, 1, "1.5"},
                            {"", 1.0, 1, ""},
                            {"12", 12.0, 1, "+12"},
                            {"0\u00B030'", 0.5, 1, "+0\u00B030'"},
                            {"99999999999999999999", 1.0, 1, "+99999999999999999999"}};
  for (const ZeroCase& c : cases)
    EXPECT_EQ(UTF8(Access::CorrectTheStringForZero(c.text, c.value, c.showPlus)), c.expected)
        << c.text;
}

TEST(GetNumDeno, GreatestCommonDivisorOfAnySigns) {
  EXPECT_EQ(Access::GetNumDeno(6, 16), 2);
  EXPECT_EQ(Access::GetNumDeno(16, 6), 2);
  EXPECT_EQ(Access::GetNumDeno(3, 8), 1);
  EXPECT_EQ(Access::GetNumDeno(-6, 16), 2);
  EXPECT_EQ(Access::GetNumDeno(6, -16), 2);
  EXPECT_EQ(Access::GetNumDeno(0, 5), 5);
  // The magnitude of INT_MIN is one more than an int can hold, so the result is INT_MAX.
  EXPECT_EQ(Access::GetNumDeno(INT_MIN, INT_MIN), INT_MAX);
}

struct FractionCase {
  const char* text;
  double denominator;
  const char* expected;
};

TEST(GetFractionalValueString, ReducesRoundsAndKeepsMarks) {
  // For "2.375" over 16, 0.375 times 16 is 6, and 6/16 reduces to 3/8. For "2.999", 15.98 rounds
  // up to 16, so the whole part becomes 3 and the braces stay empty. The denominator loses its
  // decimals, 16.9 to 16 and 0.5 to 0, and 1e300 is held at 2147483647, half of which rounds to
  // 1073741824.
  const FractionCase cases[] = {
      {"2.375\"", 8, "2{3/8}\""}, {"2.999", 16, "3{/}"},
      {"4", 16, "4{0/16}"},       {"4.25", 0.5, "4{0/0}"},
      {"2.375", 16, "2{3/8}"},    {"-2.5", 4, "-2{1/2}"},
      {"0.5'", 16.9, "0{1/2}'"},  {"abc", 8, "0{0/8}"},
      {"2.25", -8, "2{-1/-4}"},   {"2.5", 1e300, "2{1073741824/2147483647}"}};
  for (const FractionCase& c : cases)
    EXPECT_EQ(UTF8(Access::GetFractionalValueString(c.text, c.denominator)), c.expected)
        << c.text << " over " << c.denominator;
}

TEST(GetFractionalValueString, NumberIsFoundAsFiveDecimalsWriteIt) {
  // A text that writes the number with trailing zeros keeps them after the fraction.
  EXPECT_EQ(UTF8(Access::GetFractionalValueString("2.50in", 4)), "2{1/2}0in");
}

TEST(ConvertDegMinSecToRad, ReadsTheThreeParts) {
  constexpr double kDegree = std::numbers::pi / 180.0;
  EXPECT_DOUBLE_EQ(Access::ConvertDegMinSecToRad("10\u00B020'30\""),
                   (10 + 20.0 / 60 + 30.0 / 3600) * kDegree);
  // A part that is absent counts as zero, but a number without any mark belongs to no part, so
  // "12.5" alone gives 0.
  EXPECT_DOUBLE_EQ(Access::ConvertDegMinSecToRad("12.5\u00B0"), 12.5 * kDegree);
  EXPECT_DOUBLE_EQ(Access::ConvertDegMinSecToRad("30'"), 0.5 * kDegree);
  EXPECT_DOUBLE_EQ(Access::ConvertDegMinSecToRad("45\""), 45.0 / 3600 * kDegree);
  EXPECT_EQ(Access::ConvertDegMinSecToRad("12.5"), 0.0);
  EXPECT_EQ(Access::ConvertDegMinSecToRad(""), 0.0);
}

TEST(ConvertDegMinSecToRad, MinusSignsMarkTheirParts) {
  constexpr double kDegree = std::numbers::pi / 180.0;
  // The degree part is marked by a minus anywhere and keeps the sign it reads.
  EXPECT_DOUBLE_EQ(Access::ConvertDegMinSecToRad("-10\u00B030'"), (10 + 0.5) * kDegree);
  EXPECT_DOUBLE_EQ(Access::ConvertDegMinSecToRad("10\u00B0-30'"), (-10 + 0.5) * kDegree);
}

TEST(EditorDefaults, AngularAndLengthDefaultsFromTheSettings) {
  KVRUnicodeString name;
  // Both numbers start at 0, so the 1 and 2 expected below must have been written by the calls.
  int factor = 0;
  int precision = 0;
  Box::GetDefaultSettingOfFormatAndDisplayFact(name, factor);
  // Names are filled with blanks to 16 characters, here 8 letters and 8 blanks, and comparisons
  // have to include them.
  EXPECT_EQ(UTF8(name), "NUM.DIMM        ");
  EXPECT_EQ(factor, 1);
  Box::GetDefaultSettingOfSecondaryAngleFormat(name, factor, precision);
  EXPECT_EQ(UTF8(name), "NUM.ADMS        ");
  EXPECT_EQ(factor, 1);
  EXPECT_EQ(precision, 2);
}

TEST(EditorDefaults, SettingsReplaceTheDefaultsAndNamesAreFilledUp) {
  // The setting holds the name in quotation marks, which are gone from the name that comes back.
  kvrhost::Session::Current()->Settings().Set("KVRTPSEditor", "TPS_ANNOT_NUMDESCRIPTION_SETTING",
                                              "\"NUM.INCH\"");
  kvrhost::Session::Current()->Settings().Set("KVRTPSEditor",
                                              "TPS_ANNOT_NUMDISPLAYFACTOR_ANGULAR_SETTING", "3");
  kvrhost::Session::Current()->Settings().Set(
      "KVRTPSEditor", "TPS_ANNOT_NUMDESCRIPTION_ANGULAR_SETTING", "\"NUM.DESCRIPTION.LONG\"");
  KVRUnicodeString name;
  int factor = 0;
  int precision = 0;
  Box::GetDefaultSettingOfFormatAndDisplayFact(name, factor);
  EXPECT_EQ(UTF8(name), "NUM.INCH        ");
  Box::GetDefaultSettingOfSecondaryAngleFormat(name, factor, precision);
  EXPECT_EQ(UTF8(name), "NUM.DESCRIPTION.LONG") << "a longer name is kept whole";
  EXPECT_EQ(factor, 3);
}

TEST(EditorDefaults, MissingRepositoryOrKeysLeaveTheBuiltInDefaults) {
  // Takes away the whole repository, not single keys. The length format then keeps its bare name,
  // while the angular one is still filled up to 16 characters.
  kvrhost::Session::Current()->Settings().Remove("KVRTPSEditor");
  KVRUnicodeString name;
  int factor = 0;
  int precision = 0;
  Box::GetDefaultSettingOfFormatAndDisplayFact(name, factor);
  EXPECT_EQ(UTF8(name), "NUM.DIMM") << "not padded when the repository does not open";
  EXPECT_EQ(factor, 1);
  Box::GetDefaultSettingOfSecondaryAngleFormat(name, factor, precision);
  EXPECT_EQ(UTF8(name), "NUM.ADMS        ");
  EXPECT_EQ(precision, 2);
}

} // namespace
