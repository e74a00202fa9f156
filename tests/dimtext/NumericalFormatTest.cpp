// The numerical formats of annotation features on a model: main and secondary formats, unit
// names, value texts under the formats, and the conversions that read the model.
#include "ToolBoxAccess.h"
#include "common/KVRHandlerHelpers.h"
#include "dimtext/KVREQDMFormat.h"
#include "dimtext/KVRIQDMFormat.h"
#include "dimtext/KVRIQDMSecondaryFormat.h"
#include "drafting/AnnotationFormats.h"
#include "drafting/DraftingDimension.h"
#include "feature/Container.h"
#include "fixture/ModelBuilder.h"
#include "fixture/Session.h"
#include "knowledge/KVRParmDictionary.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/AnnotationSet.h"

#include <gtest/gtest.h>

#include <climits>
#include <numbers>
#include <string>
#include <utility>

namespace {
using namespace kvrhost;

using Box = KVRTPSToleranceValueConversionToolBox;
using Access = KVRTPSToleranceValueConversionToolBoxAccess;

std::string UTF8(const KVRUnicodeString& iText) {
  return iText.ConvertToUTF8();
}

// Gives the 16-character form in which the tables keep their names: NUM.DIMM has 8 characters and
// gets 8 blanks. iName may not be longer than 16, because the subtraction is unsigned and would
// wrap to a huge count.
std::string Padded(const std::string& iName) {
  return iName + std::string(16 - iName.size(), ' ');
}

// A part with an ISO set holding a frame, a tolerance with it, one without, and a dimension.
class FormatModel : public ::testing::Test {
protected:
  // The order follows the dependencies: the set needs the part, the features need the set, and the
  // position tolerance takes the frame.
  void SetUp() override {
    part = builder.Part("Bracket");
    set = builder.AnnotationSet(part, "ISO");
    frame = builder.Frame(set, "A", "B");
    position = builder.Tolerance(set, Characteristic::Position, 0.1, frame);
    flatness = builder.Tolerance(set, Characteristic::Flatness, 0.05);
    dimension = builder.Dimension(set, DimensionKind::Distance, 25.0);
  }

  // Asks an object for the unit name of one of its formats: iType 0 is the main format and 1 the
  // secondary one.
  std::string UnitName(KVRBaseUnknown* iObject, unsigned int iType = 0) {
    KVRIQDMNumFormatMangement_var manager = KVRQueryVar<KVRIQDMNumFormatMangement>(iObject);
    EXPECT_TRUE(manager);
    // The name starts filled, so a failing call that left it alone would be caught by the check
    // below, which wants a name exactly when the call succeeds.
    KVRUnicodeString name("stale");
    const HRESULT result = manager->GetFormatUnitName(name, iType);
    EXPECT_EQ(SUCCEEDED(result), !name.IsNull());
    return UTF8(name);
  }

  // A drafting dimension drawn for the set, held by the caller.
  KVRBaseUnknown_var NewDrawnDimension() {
    // The tests cast a plain pointer out of the returned handler, and that pointer holds nothing.
    // They therefore keep the handler until their end.
    KVRBaseUnknown_var holder;
    kvrhost::ModelObject* drawn = new kvrhost::DraftingDimension(set);
    holder.Attach(drawn);
    return holder;
  }

  // The features below are plain pointers into the model made by this builder, and the fixture
  // does not release them itself.
  ModelBuilder builder;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  kvrhost::Annotation* frame = nullptr;
  kvrhost::Annotation* position = nullptr;
  kvrhost::Annotation* flatness = nullptr;
  kvrhost::Annotation* dimension = nullptr;
};

TEST_F(FormatModel, FormatsAnswerOnTheirLateTypes) {
  EXPECT_TRUE(KVRQueryVar<KVRIQDMFormat>(frame));
  EXPECT_TRUE(KVRQueryVar<KVRIQDMFormat>(position));
  EXPECT_TRUE(KVRQueryVar<KVRIQDMFormat>(flatness));
  // The formats differ by feature: a dimension offers just the secondary format interface, a
  // tolerance with a frame just the main one, and a tolerance without a frame both.
  EXPECT_FALSE(KVRQueryVar<KVRIQDMFormat>(dimension));
  EXPECT_TRUE(KVRQueryVar<KVRIQDMSecondaryFormat>(dimension));
  EXPECT_TRUE(KVRQueryVar<KVRIQDMSecondaryFormat>(flatness));
  EXPECT_FALSE(KVRQueryVar<KVRIQDMSecondaryFormat>(position));
  for (KVRBaseUnknown* object :
       {static_cast<KVRBaseUnknown*>(set), static_cast<KVRBaseUnknown*>(dimension),
        static_cast<KVRBaseUnknown*>(frame)})
    EXPECT_TRUE(KVRQueryVar<KVRIQDMNumFormatMangement>(object));
  EXPECT_EQ(KVRTPSConditionNumFormatProperty(position), 1);
  EXPECT_EQ(KVRTPSConditionNumFormatProperty(nullptr), 0);
  EXPECT_EQ(KVRTPSConditionNumFormatProperty(set), 0) << "a set keeps no format property";
}

TEST_F(FormatModel, SetFormatNameKeepsFactorAndUnitConsistent) {
  // The steps of this test build on each other, since each name change starts from the factor and
  // unit that the previous one left.
  KVRIQDMFormat_var format = KVRQueryVar<KVRIQDMFormat>(frame);
  KVRUnicodeString name;
  ASSERT_EQ(format->GetFormatName(name), S_OK);
  EXPECT_EQ(UTF8(name), Padded("NUM.DIMM"));
  int count = 0;
  EXPECT_EQ(format->GetAvailableDisplayFactor(count), S_OK);
  EXPECT_EQ(count, 1);

  EXPECT_EQ(format->SetFormatName("NUM.NONE"), E_INVALIDARG);
  // Degrees-minutes-seconds: three factors, and a display factor within them.
  ASSERT_EQ(format->SetFormatName("NUM.ADMS"), S_OK);
  // The available count belongs to the description, so it goes from 1 to 3 with the new name
  // alone.
  EXPECT_EQ(format->GetAvailableDisplayFactor(count), S_OK);
  EXPECT_EQ(count, 3);
  // The display factor is accepted from 1 to the available count, so 0 and 4 are the nearest
  // refused values.
  EXPECT_EQ(format->SetDisplayFactor(0), E_INVALIDARG);
  EXPECT_EQ(format->SetDisplayFactor(4), E_INVALIDARG);
  EXPECT_EQ(format->SetDisplayFactor(3), S_OK);
  EXPECT_EQ(UnitName(frame), "DEGMINSEC");
  // The same name again changes nothing.
  EXPECT_EQ(format->SetFormatName(Padded("NUM.ADMS").c_str()), S_OK);
  int factor = 0;
  format->GetDisplayFactor(factor);
  EXPECT_EQ(factor, 3);
  // Fewer factors lower the display factor; the unit follows the description's kind.
  ASSERT_EQ(format->SetFormatName("NUM.FTIN"), S_OK);
  // NUM.FTIN has two parts, feet and inches, so the display factor of 3 is lowered to 2.
  format->GetDisplayFactor(factor);
  EXPECT_EQ(factor, 2);
  // This points at the stored format itself, so the check after the next name change sees the new
  // unit without fetching it again.
  const kvrhost::NumericalFormat* stored =
      kvrhost::AnnotationFormats::Of(frame)->Format(KVRIQDMNumericalDisplayFormat::MainFormat);
  EXPECT_EQ(stored->unit, 1) << "an angle unit under an imperial description becomes inches";
  ASSERT_EQ(format->SetFormatName("NUM.DIMM"), S_OK);
  EXPECT_EQ(stored->unit, 0);
}

TEST_F(FormatModel, UndefinedFormatRefusesTheDisplayFactor) {
  // The flag is cleared directly on the stored format; the tolerance still offers the interface,
  // but its calls must now fail.
  kvrhost::AnnotationFormats::Of(position)->Format(0)->defined = false;
  KVRIQDMFormat_var format = KVRQueryVar<KVRIQDMFormat>(position);
  // 7 is no real count. Finding it again after the call shows that a failure leaves the argument
  // untouched.
  int count = 7;
  EXPECT_TRUE(FAILED(format->GetAvailableDisplayFactor(count)));
  EXPECT_EQ(count, 7);
  EXPECT_EQ(format->SetDisplayFactor(1), E_FAIL) << "the available count cannot be read";
  EXPECT_EQ(KVRTPSConditionNumFormatProperty(position), 0);
}

TEST_F(FormatModel, MetricDescriptionKeepsCentimetres) {
  // Unit 3 is written directly. NUM.CM is metric too, so the name change has no reason to replace
  // it by the default metric unit 0.
  kvrhost::AnnotationFormats::Of(position)->Format(0)->unit = 3;
  KVRIQDMFormat_var format = KVRQueryVar<KVRIQDMFormat>(position);
  ASSERT_EQ(format->SetFormatName("NUM.CM"), S_OK);
  EXPECT_EQ(kvrhost::AnnotationFormats::Of(position)->Format(0)->unit, 3);
  EXPECT_EQ(UnitName(position), "CM");
}

TEST_F(FormatModel, UnitNamesOfEachDescription) {
  struct Case {
    const char* description;
    int factor;
    const char* unit;
  };
  // The factor matters where a description has several parts: NUM.ADMS is DEGREE with one factor
  // and DEGMINSEC with two or three, and one beyond its range has no unit name. Descriptions with
  // a single unit ignore the factor, so NUM.DIMM gives MM even for 0 or INT_MIN.
  const Case cases[] = {
      {"NUM.DIMM", 1, "MM"},        {"NUM.MICRON", 1, "micron"},  {"NUM.CM", 1, "CM"},
      {"NUM.METER", 1, "METER"},    {"NUM.KM", 1, "KM"},          {"NUM.INCH", 1, "INCH"},
      {"NUM.FTIN", 1, "FOOT"},      {"NUM.DEG", 1, "DEGREE"},     {"NUM.ADMS", 1, "DEGREE"},
      {"NUM.ADMS", 2, "DEGMINSEC"}, {"NUM.ADMS", 3, "DEGMINSEC"}, {"NUM.RAD", 1, "RADIAN"},
      {"NUM.GRAD", 1, "GRADE"},     {"NUM.ADMS", 4, ""},          {"NUM.FTIN", 3, ""},
      {"NUM.DIMM", 0, "MM"},        {"NUM.ADMS", INT_MIN, ""},    {"NUM.FTIN", INT_MIN, ""},
      {"NUM.DIMM", INT_MIN, "MM"}};
  kvrhost::NumericalFormat* stored = kvrhost::AnnotationFormats::Of(flatness)->Format(0);
  for (const Case& c : cases) {
    stored->name = kvrhost::NumericalDisplayName(c.description);
    // The factor is written straight into the stored format, because SetDisplayFactor would refuse
    // values such as 4 or INT_MIN.
    stored->displayFactor = c.factor;
    EXPECT_EQ(UnitName(flatness), c.unit) << c.description << " factor " << c.factor;
  }
  // Without a description name there is no unit; UnitName also checks that the call fails and
  // leaves the name null.
  stored->name = KVRUnicodeString();
  EXPECT_EQ(UnitName(flatness), "");
}

TEST_F(FormatModel, SetFormatNameGivesTheUnitOfTheDescriptionsKind) {
  struct Case {
    const char* description;
    int unit;
    int expected;
  };
  // Kind 1 metric and 2 imperial lengths keep a unit of their own kind, 3 radians and 5
  // grades always take theirs, 4 degrees keep an angle unit unless shown in one factor.
  const Case cases[] = {{"NUM.DIMM", 5, 0},   {"NUM.DIMM", -119, -119}, {"NUM.INCH", 0, 1},
                        {"NUM.FTIN", 5, 5},   {"NUM.RAD", 0, 11},       {"NUM.RAD", 10, 11},
                        {"NUM.DEG", 10, 102}, {"NUM.ADMS", 101, 101},   {"NUM.ADMS", 11, 10},
                        {"NUM.GRAD", 1, 12},  {"NUM.GRAD", 11, 12}};
  KVRIQDMFormat_var format = KVRQueryVar<KVRIQDMFormat>(flatness);
  kvrhost::NumericalFormat* stored = kvrhost::AnnotationFormats::Of(flatness)->Format(0);
  for (const Case& c : cases) {
    // NUM.KM is in none of the cases, so SetFormatName meets a different name each time. Setting
    // the name already stored changes nothing and would leave the unit as it was.
    stored->name = kvrhost::NumericalDisplayName("NUM.KM");
    stored->unit = c.unit;
    ASSERT_EQ(format->SetFormatName(c.description), S_OK) << c.description;
    // Some rows traced: NUM.INCH replaces the metric unit 0 by 1, while NUM.FTIN keeps 5, which is
    // imperial already. NUM.DEG turns angle unit 10 into 102, as it shows one factor. NUM.ADMS
    // keeps 101 but turns the radian unit 11 into 10.
    EXPECT_EQ(stored->unit, c.expected) << c.description << " from unit " << c.unit;
  }
  ASSERT_EQ(format->SetFormatName("NUM.RAD"), S_OK);
  EXPECT_EQ(UnitName(flatness), "RADIAN");
  ASSERT_EQ(format->SetFormatName("NUM.GRAD"), S_OK);
  EXPECT_EQ(UnitName(flatness), "GRADE");
}

TEST_F(FormatModel, SetUnitNameFromTheEditorSettings) {
  EXPECT_EQ(UnitName(set), "MM");
  // The unit name of the set follows this setting at the next call, with no change to the set
  // itself.
  kvrhost::Session::Current()->Settings().Set("KVRTPSEditor", "TPS_ANNOT_NUMDESCRIPTION_SETTING",
                                              "NUM.INCH");
  EXPECT_EQ(UnitName(set), "INCH");
}

TEST_F(FormatModel, SecondaryFormatOfDimensionsOnly) {
  KVRIQDMNumFormatMangement_var ofDimension = KVRQueryVar<KVRIQDMNumFormatMangement>(dimension);
  KVRIQDMNumFormatMangement_var ofTolerance = KVRQueryVar<KVRIQDMNumFormatMangement>(flatness);
  EXPECT_EQ(ofDimension->IsSecondaryFormatDefined(), 1);
  EXPECT_EQ(ofTolerance->IsSecondaryFormatDefined(), 0);
  // A new dimension already has a secondary format, in inches with three decimals, which is the
  // step of 0.001 read below.
  EXPECT_EQ(UnitName(dimension, 1), "INCH");

  KVRIQDMSecondaryFormat_var secondary = KVRQueryVar<KVRIQDMSecondaryFormat>(dimension);
  double step = 0.0;
  EXPECT_EQ(secondary->GetFormatPrecision(step), S_OK);
  EXPECT_DOUBLE_EQ(step, 0.001);
  // The secondary format stores what it is given: the base operations do no checking.
  EXPECT_EQ(secondary->SetDisplayFactor(2), S_OK);
  EXPECT_EQ(secondary->SetFormatPrecision(0.01), S_OK);
  EXPECT_EQ(ofDimension->GetValueStringAsPerFormat(25.4, 1, 0).ConvertToUTF8().empty(), false);
  EXPECT_EQ(UTF8(ofDimension->GetValueStringAsPerFormat(25.4, 1, 0)), "1")
      << "the secondary format writes the value in inches";
  // The second argument picks the format, as in UnitName: 0 writes the same 25.4 in the main
  // format's millimetres.
  EXPECT_EQ(UTF8(ofDimension->GetValueStringAsPerFormat(25.4, 0, 0)), "25.4");

  KVRIQDMSecondaryFormat_var ofFlatness = KVRQueryVar<KVRIQDMSecondaryFormat>(flatness);
  KVRUnicodeString name;
  // A tolerance without a frame offers the interface before it has a secondary format, so reading
  // fails until a first setter has defined one.
  EXPECT_EQ(ofFlatness->GetFormatName(name), E_FAIL);
  EXPECT_EQ(ofFlatness->SetFormatName("NUM.INCH"), S_OK);
  EXPECT_EQ(ofTolerance->IsSecondaryFormatDefined(), 1) << "setting a format defines it";
}

TEST_F(FormatModel, ClipboardSourceHasNoStandard) {
  kvrhost::Container* container = frame->GetContainer();
  ASSERT_NE(container, nullptr);
  // This kind name marks the container as a clipboard source. The features in it then find no
  // standard, so even NUM.ADMS, which the other tests set on the same frame, is refused.
  container->AddKindName("KVRClipSource");
  KVRIQDMFormat_var format = KVRQueryVar<KVRIQDMFormat>(frame);
  EXPECT_EQ(format->SetFormatName("NUM.ADMS"), E_INVALIDARG);
  EXPECT_EQ(format->SetDisplayFactor(1), E_INVALIDARG) << "no description: no factor available";
  KVRIQDMNumFormatMangement_var manager = KVRQueryVar<KVRIQDMNumFormatMangement>(frame);
  EXPECT_EQ(UTF8(manager->GetValueStringAsPerFormat(1.5, 0, 0)), "1.5")
      << "value texts go through the set's container, not the feature's standard";
}

TEST_F(FormatModel, ValueTextsUnderTheFormats) {
  KVRIQDMNumFormatMangement_var manager = KVRQueryVar<KVRIQDMNumFormatMangement>(position);
  // The last argument asks for a plus sign in front of positive values.
  EXPECT_EQ(UTF8(manager->GetValueStringAsPerFormat(0.1, 0, 1)), "+0.1");
  // The sign is decided after rounding: 0.0001 is positive but is written as 0 in this format, and
  // +0 would be wrong.
  EXPECT_EQ(UTF8(manager->GetValueStringAsPerFormat(0.0001, 0, 1)), "0") << "zero: no sign";
  EXPECT_EQ(UTF8(manager->GetValueStringAsPerFormat(-0.25, 0, 1)), "-0.25");
  // The precision is an upper limit and not a fixed width, so the text is not filled up to 2.500.
  EXPECT_EQ(UTF8(manager->GetValueStringWithPrecision(2.50, 3)), "2.5");

  KVRBaseUnknown_var ofSet(static_cast<KVRBaseUnknown*>(set));
  // A set has no format of its own, so the description named in the editor settings is used. That
  // is why changing the setting below empties the text.
  EXPECT_EQ(UTF8(Box::ComputeStringAsPerNumFormatProp(ofSet, 12.345, 0, 0)), "12.35");
  kvrhost::Session::Current()->Settings().Set("KVRTPSEditor", "TPS_ANNOT_NUMDESCRIPTION_SETTING",
                                              "NUM.NONE");
  EXPECT_EQ(UTF8(Box::ComputeStringAsPerNumFormatProp(ofSet, 12.345, 0, 0)), "")
      << "no description of the default name";
  // A null object gives an empty text, so callers need no check of their own.
  EXPECT_EQ(UTF8(Box::ComputeStringAsPerNumFormatProp(KVRBaseUnknown_var(), 1.0, 0, 0)), "");
}

TEST_F(FormatModel, ValueTextsAtEveryPrecisionOfTheFormat) {
  struct Case {
    const char* description;
    int decimals;
    int factor;
    double value;
    const char* text;
  };
  constexpr double kDegree = std::numbers::pi / 180.0;
  // The rows run the rounding cases through the format of a feature. 1.0 - 4e-13 is less than half
  // a step below 1 at twelve decimals and is written as 1. In the NUM.ADMS row with ten decimals
  // and the last NUM.FTIN row, the value lies 0.4 of a step below a whole degree or foot and has
  // to carry into it.
  const Case cases[] = {{"NUM.DIMM", 9, 1, 12.3456789, "12.3456789"},
                        {"NUM.DIMM", 15, 1, 0.1234567891234567, "0.123456789123457"},
                        {"NUM.DIMM", 12, 1, 1.0 - 4e-13, "1"},
                        {"NUM.ADMS", 9, 2, 359.9999999 * kDegree, "359°59.999994'"},
                        {"NUM.ADMS", 10, 2, (1.0 - 0.4e-10 / 60) * kDegree, "1°0'"},
                        {"NUM.FTIN", 9, 2, 304.7, "0'11.996062992\""},
                        {"NUM.FTIN", 11, 2, 304.8 - 0.4e-11 * 25.4, "1'0\""}};
  KVRIQDMFormat_var format = KVRQueryVar<KVRIQDMFormat>(flatness);
  KVRIQDMNumFormatMangement_var manager = KVRQueryVar<KVRIQDMNumFormatMangement>(flatness);
  kvrhost::NumericalFormat* stored = kvrhost::AnnotationFormats::Of(flatness)->Format(0);
  for (const Case& c : cases) {
    // The name comes before the factor, because the factor is checked against the description in
    // force: 2 would be refused while NUM.DIMM is still set.
    ASSERT_EQ(format->SetFormatName(c.description), S_OK);
    ASSERT_EQ(format->SetDisplayFactor(c.factor), S_OK);
    // The decimals are written directly into the stored format, and the next text must already use
    // them.
    stored->decimals = c.decimals;
    EXPECT_EQ(UTF8(manager->GetValueStringAsPerFormat(c.value, 0, 0)), c.text)
        << c.description << " to " << c.decimals << " decimals";
  }
}

TEST_F(FormatModel, DraftingDimensionCountsItsFactorFromTheLast) {
  KVRBaseUnknown_var holder = NewDrawnDimension();
  auto* drawn = dynamic_cast<kvrhost::DraftingDimension*>(holder.get());
  // A reference to the dimension's own format, so the changes below act on the drawn object at
  // once.
  kvrhost::DraftingValueFormat& format = drawn->ValueFormat(1);
  format.name = kvrhost::NumericalDisplayName("NUM.ADMS");
  format.available = 3;
  // Whole seconds: the angle below is exactly 10 degrees, 20 minutes and 30 seconds.
  format.step = 1.0;
  const double angle = (10.0 + 20.0 / 60.0 + 30.0 / 3600.0) * std::numbers::pi / 180.0;
  struct Case {
    int stored;
    const char* text;
  };
  // Stored 1 shows all three factors, 3 only the degrees. A stored factor of any int is
  // counted without overflow: far below 1 it asks for more factors than there are, all.
  const Case cases[] = {{1, "10°20'30\""},
                        {3, "10°"},
                        {INT_MIN, "10°20'30\""},
                        {INT_MIN + 1, "10°20'30\""},
                        {-INT_MAX + 2, "10°20'30\""},
                        {INT_MAX, "10°"}};
  for (const Case& c : cases) {
    // The number of parts shown is available - stored + 1, held between 1 and available: 3 - 1 + 1
    // = 3 and 3 - 3 + 1 = 1. Computed in int, 3 - INT_MIN would overflow, and so would 3 -
    // (-INT_MAX + 2), which is one above INT_MAX.
    format.displayFactor = c.stored;
    EXPECT_EQ(UTF8(Box::ComputeStringAsPerNumFormatProp(holder, angle, 0, 0)), c.text) << c.stored;
    KVRIDrwDimValueComponent_var component;
    drawn->GetValue(component.OutTyped());
    // The second way to the same text takes the dimension and its value component, and it must
    // count the factor just as the first does.
    EXPECT_EQ(UTF8(Box::ComputeStringAsPerDisplayNumFormatForDim(drawn, component, angle, 1)),
              c.text)
        << c.stored;
  }
}

TEST_F(FormatModel, FractionalTextsOfADraftingDimension) {
  KVRBaseUnknown_var holder = NewDrawnDimension();
  auto* drawn = dynamic_cast<kvrhost::DraftingDimension*>(holder.get());
  KVRIDrwDimValueComponent_var component;
  drawn->GetValue(component.OutTyped());
  kvrhost::DraftingValueFormat& format = drawn->ValueFormat(1);
  // Type 2 selects fractions, and step then stops being a rounding unit.
  format.type = 2;
  format.step = 8.0; // the denominator of the fractions
  format.name = kvrhost::NumericalDisplayName("NUM.INCH");
  // 2.375 inches are 2 and 3/8; the braces enclose the fraction so that it stands apart from the
  // whole number.
  EXPECT_EQ(UTF8(Box::ComputeStringAsPerDisplayNumFormatForDim(drawn, component, 2.375 * 25.4, 0)),
            "2{3/8}");
  format.name = kvrhost::NumericalDisplayName("NUM.ADMS");
  format.available = 3;
  format.displayFactor = 1;
  // A denominator of 2 writes the seconds in halves: 30.5 becomes 30{1/2}. The fraction belongs to
  // the last part shown, while degrees and minutes stay whole.
  format.step = 2.0;
  const double angle = (10.0 + 20.0 / 60.0 + 30.5 / 3600.0) * std::numbers::pi / 180.0;
  EXPECT_EQ(UTF8(Box::ComputeStringAsPerDisplayNumFormatForDim(drawn, component, angle, 1)),
            "10°20'30{1/2}\"");
  // The negative angle has one sign in front, and its parts are those of the positive one.
  EXPECT_EQ(UTF8(Box::ComputeStringAsPerDisplayNumFormatForDim(drawn, component, -angle, 1)),
            "-10°20'30{1/2}\"");
  EXPECT_EQ(UTF8(Box::ComputeStringAsPerDisplayNumFormatForDim(nullptr, component, angle, 1)), "");
  EXPECT_EQ(UTF8(Box::ComputeStringAsPerDisplayNumFormatForDim(drawn, nullptr, angle, 1)), "");

  // Feet and inches: the whole feet, then the inches as sixteenths, with no empty feet before
  // the fraction.
  format.name = kvrhost::NumericalDisplayName("NUM.FTIN");
  // The fractions are now sixteenths, and a fraction that can be reduced is: 6/16 is written 3/8.
  format.step = 16.0;
  format.available = 2;
  // 1000 mm are 39.37 inches, that is 3 feet and 3.37 inches. 0.37 of an inch is 5.92 sixteenths,
  // rounded to 6 and written 3/8. Below one foot the feet part is left out, sign included in front
  // of the inches. A whole number of feet keeps its zero fraction unreduced, as in 4'0{0/16}.
  const std::pair<double, const char*> cases[] = {{1000.0, "3'3{3/8}\""},
                                                  {-1000.0, "-3'3{3/8}\""},
                                                  {3.375 * 25.4, "3{3/8}\""},
                                                  {-3.375 * 25.4, "-3{3/8}\""},
                                                  {2 * 304.8 + 1.5 * 25.4, "2'1{1/2}\""},
                                                  {1219.2, "4'0{0/16}\""}};
  for (const auto& [value, text] : cases)
    EXPECT_EQ(UTF8(Box::ComputeStringAsPerDisplayNumFormatForDim(drawn, component, value, 0)), text)
        << value;
}

TEST_F(FormatModel, SecondaryLengthFormatFollowsTheStandardsStyle) {
  KVRUnicodeString name;
  int factor = 0;
  int decimals = 0;
  Box::GetDefaultSettingOfSecondaryLengthFormat(KVRIQDMSet_var(), name, factor, decimals);
  // The name was null before the call, so this shows that a null set leaves it unfilled.
  EXPECT_TRUE(name.IsNull()) << "nothing for a null set";
  Box::GetDefaultSettingOfSecondaryLengthFormat(KVRIQDMSet_var(static_cast<KVRIQDMSet*>(set)), name,
                                                factor, decimals);
  EXPECT_EQ(UTF8(name), Padded("NUM.DIMM"));
  EXPECT_EQ(decimals, 2);
  // The second set lives on a part of its own with another standard, so the two results differ by
  // standard: millimetres with two decimals for ISO, inches with three for ASME.
  kvrhost::AnnotationSet* asme = builder.AnnotationSet(builder.Part("Other"), "ASME");
  Box::GetDefaultSettingOfSecondaryLengthFormat(KVRIQDMSet_var(static_cast<KVRIQDMSet*>(asme)),
                                                name, factor, decimals);
  EXPECT_EQ(UTF8(name), Padded("NUM.INCH"));
  EXPECT_EQ(factor, 1);
  EXPECT_EQ(decimals, 3);
  // The standard no longer hands out its style manager. The outputs still hold the inch values of
  // the last call, so the checks below also show that the defaults overwrite them.
  asme->GetDraftingContainerObject()->Standard("ASME")->Withhold(KVRIDftStyleManager::ClassIID);
  Box::GetDefaultSettingOfSecondaryLengthFormat(KVRIQDMSet_var(static_cast<KVRIQDMSet*>(asme)),
                                                name, factor, decimals);
  // The default name comes without the blanks that the names read from a style have.
  EXPECT_EQ(UTF8(name), "NUM.DIMM") << "no style: the defaults";
  EXPECT_EQ(decimals, 2);
}

TEST(ConvertValueInMM, FeetThroughTheKnowledgeUnit) {
  EXPECT_DOUBLE_EQ(Access::ConvertValueInMM(1.0), 304.8);
  kvrhost::SetKnowledgeAvailable(false);
  // Without the knowledge unit the result is 0, not the value passed in, so a caller cannot take
  // it for a converted length.
  EXPECT_DOUBLE_EQ(Access::ConvertValueInMM(1.0), 0.0);
}

TEST(GetPartialStringAndRemainValue, SplitsTheWholeFirstPart) {
  KVRUnicodeString text(u"12.5\u00B0");
  double remainder = 0.0;
  // The first argument is changed too: the whole part is returned with its mark, the text keeps
  // the rest, and the remainder is the rest as a model value. 12.5 degrees give 12 degrees back,
  // leave 0.5 in the text and return 0.5 degree in radians.
  EXPECT_EQ(UTF8(Access::GetPartialStringAndRemainValue(text, 1, remainder)), "12°");
  EXPECT_EQ(UTF8(text), "0.5°");
  EXPECT_DOUBLE_EQ(remainder, 0.5 * std::numbers::pi / 180.0);
  KVRUnicodeString feet("0.25'");
  // Less than one whole foot gives nothing to split off. The text stays as it was, and the
  // remainder is the whole value in millimetres: 0.25 * 304.8 = 76.2.
  EXPECT_EQ(UTF8(Access::GetPartialStringAndRemainValue(feet, 0, remainder)), "");
  EXPECT_EQ(UTF8(feet), "0.25'");
  EXPECT_DOUBLE_EQ(remainder, 0.25 * 304.8);
}

} // namespace
