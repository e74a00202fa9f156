// The numerical display descriptions of the drafting standards' stand-in.
#include "drafting/DraftingContainer.h"
#include "drafting/NumericalDisplayTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>

namespace {

// One degree in radians. Angles go into the formatter in radians, so 12.5 * kDegree is written as
// 12.5 degrees.
constexpr double kDegree = std::numbers::pi / 180.0;

// One formatting call and its expected text. Lengths are given in millimetres and angles in
// radians; step is the rounding unit of the last part shown, and factors the number of parts asked
// for.
struct TextCase {
  const char* description;
  double value;
  double step;
  int factors;
  const char* text;
};

TEST(NumericalDisplayText, UnitsPartsAndRounding) {
  // The rows fix several rules. Trailing zeros are dropped, a value that rounds to zero loses its
  // sign, and a step of 0 gives six decimals. 12.7 mm is half an inch, written .5 without a
  // leading zero. A factor count outside the description's range is brought into it: 7 acts as 3
  // and 0 as 1 for NUM.ADMS. The sign of -0.5 degrees survives although its whole degrees are 0.
  const TextCase cases[] = {
      {"NUM.DIMM", 12.345, 0.01, 1, "12.35"},
      {"NUM.DIMM", 12.5, 0.01, 1, "12.5"},
      {"NUM.DIMM", -0.001, 0.01, 1, "0"},
      {"NUM.DIMM", -3.0, 0.5, 1, "-3"},
      {"NUM.DIMM", 1.0 / 3.0, 0.0, 1, "0.333333"},
      {"NUM.CM", 125.0, 0.1, 1, "12.5"},
      {"NUM.INCH", 12.7, 0.01, 1, ".5"},
      {"NUM.FTIN", 12 * 25.4 * 3 + 25.4 * 4.5, 0.01, 2, "3'4.5\""},
      {"NUM.FTIN", 12 * 25.4 * 11.9999, 0.01, 2, "12'0\""},
      {"NUM.ADMS", 12.5 * kDegree, 0.01, 1, "12.5\u00B0"},
      {"NUM.ADMS", 12.5 * kDegree, 0.01, 2, "12\u00B030'"},
      {"NUM.ADMS", (10 + 20.0 / 60 + 30.5 / 3600) * kDegree, 0.1, 3, "10\u00B020'30.5\""},
      {"NUM.ADMS", (59.99999 / 60) * kDegree, 0.01, 2, "1\u00B00'"},
      {"NUM.ADMS", -0.5 * kDegree, 1.0, 3, "-0\u00B030'0\""},
      {"NUM.ADMS", 1.0 * kDegree, 0.01, 7, "1\u00B00'0\""},
      {"NUM.ADMS", 1.0 * kDegree, 0.01, 0, "1\u00B0"},
      {"NUM.RAD", 1.5, 0.001, 1, "1.5"},
  };
  const kvrhost::NumericalDisplayTable* table = kvrhost::NumericalDisplayTableOf("ISO");
  ASSERT_NE(table, nullptr);
  for (const TextCase& c : cases) {
    KVRIAnnNumericalDescription_var description = table->Find(c.description);
    ASSERT_TRUE(description) << c.description;
    KVRUnicodeString text;
    EXPECT_EQ(description->GetValueString(c.value, c.step, c.factors, text), S_OK);
    EXPECT_EQ(text.ConvertToUTF8(), c.text) << c.description << " " << c.value;
  }
}

// The record is dereferenced without a check, so iName has to be a description that the ISO table
// holds.
const kvrhost::NumericalDisplayRecord& Record(const char* iName) {
  return *kvrhost::NumericalDisplayTableOf("ISO")->FindRecord(iName);
}

// The step of p decimals as the library gives it: the double nearest 10 to the power -p.
double StepOf(int iDecimals) {
  return 1.0 / std::pow(10.0, iDecimals);
}

// Calls the formatting function directly with a record, where the test above goes through
// GetValueString of a description object. There is no result code here, so refused values are
// tested through the description instead.
std::string Text(const char* iDescription, double iValue, double iStep, int iFactors) {
  return kvrhost::NumericalDisplayText(Record(iDescription), iValue, iStep, iFactors)
      .ConvertToUTF8();
}

TEST(NumericalDisplayText, EveryPrecisionGivesItsDecimals) {
  // The index is the number of decimals. The texts are rounded, not cut: 0.12345 followed by 67
  // becomes 0.1235 at four decimals and 0.12346 at five.
  const char* const texts[] = {"0",
                               "0.1",
                               "0.12",
                               "0.123",
                               "0.1235",
                               "0.12346",
                               "0.123457",
                               "0.1234568",
                               "0.12345679",
                               "0.123456789",
                               "0.1234567891",
                               "0.12345678912",
                               "0.123456789123",
                               "0.1234567891235",
                               "0.12345678912346",
                               "0.123456789123457"};
  for (int decimals = 0; decimals <= 15; ++decimals)
    EXPECT_EQ(Text("NUM.DIMM", 0.1234567891234567, StepOf(decimals), 1), texts[decimals])
        << decimals << " decimals";
  // Nine decimals are allowed but seven are written, because the two zeros at the end are dropped.
  EXPECT_EQ(Text("NUM.DIMM", 12.3456789, StepOf(9), 1), "12.3456789");
  // The step is no power of ten, so its decimals cannot be read from its magnitude alone: 1.5e-9
  // needs ten. The value is three whole steps and has to come out unchanged.
  EXPECT_EQ(Text("NUM.DIMM", 4.5e-9, 1.5e-9, 1), "0.0000000045") << "a step of 15 units of 1e-10";
}

// A last part that rounds up to one unit of the part above carries into it, and one that
// does not keeps every decimal: 0.4 of a step below a whole foot, minute or degree gives the
// whole, 0.6 of a step below gives the nines. Seconds of a degree have three decimals fewer
// within the precision of a double.
TEST(NumericalDisplayText, RoundingCarriesAtEveryPrecision) {
  for (int decimals = 0; decimals <= 12; ++decimals) {
    const double step = StepOf(decimals);
    // The whole part, the decimals that are all nines, the mark.
    const auto nines = [decimals](std::string iWhole, const char* iMark) {
      if (decimals > 0)
        iWhole.append(".").append(static_cast<std::size_t>(decimals), '9');
      return iWhole.append(iMark);
    };
    // At two decimals this is 11.996 inches, which rounds to 12.00. Twelve inches are a foot, so
    // the text must be 1'0" and not 0'12".
    EXPECT_EQ(Text("NUM.FTIN", (12.0 - 0.4 * step) * 25.4, step, 2), "1'0\"") << decimals;
    // At two decimals this is 11.994 inches, which rounds to 11.99 and stays below the foot.
    EXPECT_EQ(Text("NUM.FTIN", (12.0 - 0.6 * step) * 25.4, step, 2), nines("0'11", "\""))
        << decimals;
    // The offset is in minutes, and the division by 60 turns it into degrees before the conversion
    // to radians.
    EXPECT_EQ(Text("NUM.ADMS", (1.0 - 0.4 * step / 60) * kDegree, step, 2), "1\u00B00'")
        << decimals;
    EXPECT_EQ(Text("NUM.ADMS", (1.0 - 0.6 * step / 60) * kDegree, step, 2), nines("0\u00B059", "'"))
        << decimals;
    // One degree is 3600 seconds, so seconds use up the digits of a double sooner than minutes. A
    // step of 1e-12 second is about 4.8e-18 radian, while doubles just below one degree lie about
    // 3.5e-18 apart; 0.4 and 0.6 of such a step could not be told apart.
    if (decimals > 10)
      continue;
    EXPECT_EQ(Text("NUM.ADMS", (1.0 - 0.4 * step / 3600) * kDegree, step, 3), "1\u00B00'0\"")
        << decimals;
    EXPECT_EQ(Text("NUM.ADMS", (1.0 - 0.6 * step / 3600) * kDegree, step, 3),
              nines("0\u00B059'59", "\""))
        << decimals;
  }
  // The missing 0.0000001 degree is 0.000006 minute, hence 59.999994. Noise from the conversion to
  // radians has to vanish within the nine decimals, or more digits would follow.
  EXPECT_EQ(Text("NUM.ADMS", 359.9999999 * kDegree, StepOf(9), 2), "359\u00B059.999994'");
  EXPECT_EQ(Text("NUM.FTIN", 304.7, StepOf(9), 2), "0'11.996062992\"");
}

// The number that follows the first iMark of the text.
double NumberAfter(const std::string& iText, const std::string& iMark) {
  // The text is UTF-8, so the length of the mark is counted in bytes and the two bytes of a degree
  // sign are both skipped. strtod then stops at the next mark. A missing mark gives -1, which
  // fails the range checks of the caller.
  const std::size_t at = iText.find(iMark);
  return at == std::string::npos ? -1.0 : std::strtod(iText.c_str() + at + iMark.size(), nullptr);
}

TEST(NumericalDisplayText, PartsOfAHugeValueStayBelowTheirUnit) {
  // The whole feet or degrees of these values are beyond what a double holds to the unit;
  // the smaller parts are still below one unit of the part above.
  for (double value : {6.0984553781939744e24, 6.2097244310190551e27, 1e300}) {
    const std::string feet = Text("NUM.FTIN", value, 0.01, 2);
    const double inches = NumberAfter(feet, "'");
    // The upper bound is excluded: 12 inches would have to be written as another foot.
    EXPECT_TRUE(inches >= 0.0 && inches < 12.0) << feet;
    // The negative value checks that the sign stands once, in front of the degrees, while minutes
    // and seconds stay positive.
    const std::string degrees = Text("NUM.ADMS", -value, 0.01, 3);
    EXPECT_EQ(degrees[0], '-');
    const double minutes = NumberAfter(degrees, "\u00B0");
    const double seconds = NumberAfter(degrees, "'");
    EXPECT_TRUE(minutes >= 0.0 && minutes < 60.0) << degrees;
    EXPECT_TRUE(seconds >= 0.0 && seconds < 60.0) << degrees;
  }
}

TEST(NumericalDisplayText, ValueBeyondTheRangeOfItsUnitIsRefused) {
  KVRIAnnNumericalDescription_var microns =
      kvrhost::NumericalDisplayTableOf("ISO")->Find("NUM.MICRON");
  // The text starts filled, so finding it null afterwards shows that the refusal has cleared it.
  KVRUnicodeString text("x");
  // 1e308 millimetres are 1e311 microns, beyond the largest double of about 1.8e308, so the
  // converted value would be infinite.
  EXPECT_EQ(microns->GetValueString(-1e308, 0.01, 1, text), E_INVALIDARG);
  EXPECT_TRUE(text.IsNull()) << "not inf without its sign";
  KVRIAnnNumericalDescription_var adms = kvrhost::NumericalDisplayTableOf("ISO")->Find("NUM.ADMS");
  // The number of factors decides the unit that must hold the value. 1e306 radians are about
  // 5.7e307 degrees, which fits, but about 2e311 seconds, which does not.
  EXPECT_EQ(adms->GetValueString(1e306, 0.01, 3, text), E_INVALIDARG) << "in seconds";
  EXPECT_EQ(adms->GetValueString(1e306, 0.01, 1, text), S_OK) << "in degrees";
  EXPECT_EQ(text[text.GetLengthInChar() - 1], u'\u00B0');
  const std::string millimetres = Text("NUM.DIMM", -1e308, 0.01, 1);
  EXPECT_EQ(millimetres.substr(0, 3), "-10");
  // The value is written in full, without an exponent: a minus sign and the 309 digits of a 1
  // followed by 308 places.
  EXPECT_EQ(millimetres.size(), 310u);
}

TEST(NumericalDisplayDescription, EachStepGivesItsOwnDecimals) {
  // The description keeps the decimals of the last step: a new step replaces them.
  KVRIAnnNumericalDescription_var description =
      kvrhost::NumericalDisplayTableOf("ISO")->Find("NUM.DIMM");
  // The order of the rows matters, because one description serves them all: 0.01 comes back after
  // 1e-9 and must give two decimals again. Steps of 0 and NAN fall back to six decimals. The last
  // two rows show rounding to multiples of the step: with 0.5 the text is 0.5, where one decimal
  // alone would give 0.3.
  const std::pair<double, const char*> cases[] = {
      {0.01, "0.27"},    {1e-9, "0.273456789"}, {0.01, "0.27"}, {0.0, "0.273457"},
      {NAN, "0.273457"}, {0.5, "0.5"},          {0.25, "0.25"}};
  for (const auto& [step, expected] : cases) {
    KVRUnicodeString text;
    EXPECT_EQ(description->GetValueString(0.2734567891, step, 1, text), S_OK);
    EXPECT_EQ(text.ConvertToUTF8(), expected) << step;
  }
}

TEST(NumericalDisplayText, NonFiniteValueIsRefused) {
  KVRIAnnNumericalDescription_var description =
      kvrhost::NumericalDisplayTableOf("ASME")->Find("NUM.DIMM");
  KVRUnicodeString text("x");
  // The value is refused for not being a number, whereas a NAN step in the test above is accepted
  // and gives the default decimals.
  EXPECT_EQ(description->GetValueString(NAN, 0.01, 1, text), E_INVALIDARG);
  EXPECT_TRUE(text.IsNull());
}

TEST(NumericalDisplayTable, SixteenCharacterNamesAndTypedValues) {
  const kvrhost::NumericalDisplayTable* table = kvrhost::NumericalDisplayTableOf("JIS");
  ASSERT_NE(table, nullptr);
  // An unknown standard gives a null table, so callers test the pointer before they look up a
  // name. An unknown name in a known table gives an empty handler.
  EXPECT_EQ(kvrhost::NumericalDisplayTableOf("DIN"), nullptr);
  EXPECT_FALSE(table->Find("NUM.NONE"));
  // Entries are numbered from 1 to Count(), and the numbers just outside give an empty handler.
  EXPECT_FALSE(table->Entry(0));
  EXPECT_FALSE(table->Entry(table->Count() + 1));
  for (int i = 1; i <= table->Count(); ++i) {
    KVRDrwNumDispDescr_var entry = table->Entry(i);
    ASSERT_TRUE(entry);
    KVRUnicodeString name;
    entry->GetName(name);
    // Shorter names are filled with blanks to this length. Find accepts both forms: the padded
    // NUM.ADMS below and the short one in the tests above.
    EXPECT_EQ(name.GetLengthInChar(), 16);
  }
  KVRDrwNumDispDescr_var adms = table->Find("NUM.ADMS        ");
  ASSERT_TRUE(adms);
  KVRDrwSTDValue value;
  int count = 0;
  int kind = 0;
  double ratio = 0.0;
  // The same value object is used for several reads, and each successful read replaces what it
  // held.
  ASSERT_EQ(adms->GetValue(KVRDrwNumDispDescr::NumberOfFactors, value), S_OK);
  EXPECT_EQ(value.GetValue(count), S_OK);
  EXPECT_EQ(count, 3);
  adms->GetValue(KVRDrwNumDispDescr::UnitKind, value);
  value.GetValue(kind);
  EXPECT_EQ(kind, 4);
  // The value still holds the unit kind read just before, so this tests the type and not a missing
  // value.
  EXPECT_EQ(value.GetValue(ratio), E_FAIL) << "an int is not read as a double";
  EXPECT_EQ(adms->GetValue("Ratio3", value), S_OK);
  // NUM.ADMS has three factors, so its ratios end at Ratio3.
  EXPECT_EQ(adms->GetValue("Ratio4", value), E_FAIL);
}

TEST(GetAnnNumericalDecription, FollowsTheContainersStandard) {
  KVRIAnnNumericalDescription_var description;
  const KVRAnnConfiguration configuration(0, 0, 0);
  EXPECT_EQ(getAnnNumericalDecription(nullptr, "NUM.DIMM", configuration, description), E_FAIL);

  KVRBaseUnknown_var plain;
  // The object bears the name KVRDrwCont but is a plain ModelObject, so the name alone must not be
  // enough to find a standard.
  plain.Attach(new kvrhost::ModelObject("KVRDrwCont"));
  EXPECT_EQ(getAnnNumericalDecription(plain, "NUM.DIMM", configuration, description), E_FAIL)
      << "an object that is no drafting container has no standard";

  KVRBaseUnknown_var container;
  // The typed pointer is kept beside the handler because SetCurrentStandard is called through it
  // later; it is usable as long as the handler holds the object.
  auto* drafting = new kvrhost::DraftingContainer("ISO");
  container.Attach(drafting);
  EXPECT_EQ(getAnnNumericalDecription(container, "NUM.DIMM", configuration, description), S_OK);
  EXPECT_TRUE(description);
  // The description is still filled from the call before, so the next check shows that a failed
  // call empties it.
  EXPECT_EQ(getAnnNumericalDecription(container, "NUM.NONE", configuration, description), E_FAIL);
  EXPECT_FALSE(description);
  // The container is the same object as before, so the standard has to be read again at each call.
  drafting->SetCurrentStandard("UNKNOWN");
  EXPECT_EQ(getAnnNumericalDecription(container, "NUM.DIMM", configuration, description), E_FAIL)
      << "a container whose standard is unknown has no description";
}

} // namespace
