// The current length unit, conversion to MKS units and tolerance conversion.
#include "ServicesFixture.h"

#include "knowledge/KVRParmDictionary.h"
#include "services/KVRTPSServicesImpl.h"

#include <numbers>

namespace {

// Checks the current length unit, the conversion of parameter values and the conversion of fit
// classes to limits. The tests first set the current units or switch the knowledge layer off, then
// ask the services, so the order of these steps matters. This helper makes a services object whose
// reference the holder takes over and releases on return; it also checks on each call that a null
// output fails.
KVRUnicodeString CurrentUnit(HRESULT iExpected = S_OK) {
  KVRBaseUnknown_var holder;
  auto* services = new KVRTPSServicesImpl;
  holder.Attach(services);
  KVRUnicodeString unit("unset");
  EXPECT_EQ(services->GetCurrentUnit(&unit), iExpected);
  EXPECT_EQ(services->GetCurrentUnit(nullptr), E_FAIL);
  return unit;
}

TEST_F(ServicesTest, CurrentLengthUnit) {
  EXPECT_EQ(CurrentUnit(), KVRUnicodeString("mm"));
  kvrhost::SetCurrentUnit("LENGTH", "INCH");
  EXPECT_EQ(CurrentUnit(), KVRUnicodeString("in"));
  kvrhost::SetCurrentUnit("LENGTH", "");
  EXPECT_EQ(CurrentUnit(), KVRUnicodeString("MM"));
  // The call still succeeds without the knowledge layer. The capital "MM" is the fallback, while
  // the dictionary's own text is "mm", so the spelling shows where the answer came from.
  kvrhost::SetKnowledgeAvailable(false);
  EXPECT_EQ(CurrentUnit(), KVRUnicodeString("MM"));
}

struct UnitCase {
  const char* lengthUnit;
  const char* angleUnit;
  double length, angle;
  double expectedLength, expectedAngle;
};

class ParamUnits : public ServicesTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(ParamUnits, ToMillimetresAndRadians) {
  const UnitCase& c = GetParam();
  kvrhost::SetCurrentUnit("LENGTH", c.lengthUnit);
  kvrhost::SetCurrentUnit("ANGLE", c.angleUnit);
  double length = c.length, angle = c.angle;
  // Both values are converted in place, each by the current unit of its own magnitude.
  EXPECT_EQ(QDMServices()->ConvertParamUnitToMKS(length, angle), S_OK);
  EXPECT_DOUBLE_EQ(length, c.expectedLength);
  EXPECT_DOUBLE_EQ(angle, c.expectedAngle);
}

// Lengths come out in millimetres, not metres: 0.025 m gives 25, 1 inch gives 25.4 and 0.5 km
// gives 500000.
INSTANTIATE_TEST_SUITE_P(Units, ParamUnits,
                         ::testing::Values(UnitCase{"MM", "DEG", 25, 90, 25, std::numbers::pi / 2},
                                           UnitCase{"METER", "RAD", 0.025, 1, 25, 1},
                                           UnitCase{"INCH", "DEG", 1, 0, 25.4, 0},
                                           // A magnitude without current unit keeps its value.
                                           UnitCase{"", "RAD", 3, 2, 3, 2},
                                           UnitCase{"KM", "", 0.5, 7, 500000, 7}));

TEST_F(ServicesTest, UnitWithoutTextOrWithoutDictionaryChangesNothing) {
  kvrhost::SetUnitText("MM", "");
  double length = 4, angle = 180;
  EXPECT_EQ(QDMServices()->ConvertParamUnitToMKS(length, angle), S_OK);
  EXPECT_EQ(length, 4);
  // The angle is converted although the length could not be: 180 degrees become pi.
  EXPECT_DOUBLE_EQ(angle, std::numbers::pi);
  kvrhost::SetKnowledgeAvailable(false);
  // Without the dictionary the whole call fails, and the length keeps its 4.
  EXPECT_EQ(QDMServices()->ConvertParamUnitToMKS(length, angle), E_FAIL);
  EXPECT_EQ(length, 4);
}

TEST_F(ServicesTest, ToleranceConversionSwapsTheServicesResults) {
  KVRITPSServices_var services = TPSServices();
  double first = 9, second = 9;
  // H7 at 25 mm: the service gives upper +0.021 then lower 0; the caller gets them swapped.
  ASSERT_EQ(services->ConvertTolerance(25.0, u"H", u"7", &first, &second), S_OK);
  EXPECT_DOUBLE_EQ(first, 0.0);
  EXPECT_DOUBLE_EQ(second, 0.021);
  // The QDM services swap as well: h6 at 10 mm has the upper limit 0 and the lower limit -0.009,
  // and the lower one arrives first.
  ASSERT_EQ(QDMServices()->ConvertTolerance(10.0, u"h", u"6", &first, &second), S_OK);
  EXPECT_DOUBLE_EQ(first, -0.009);
  EXPECT_DOUBLE_EQ(second, 0.0);
  EXPECT_EQ(services->ConvertTolerance(10.0, u"Q", u"6", &first, &second), E_FAIL);
}

TEST_F(ServicesTest, ToleranceConversionWithoutOutputsFailsFirst) {
  KVRITPSServices_var services = TPSServices();
  double second = 9;
  // One missing output is enough to fail, and the other keeps its 9.
  EXPECT_EQ(services->ConvertTolerance(25.0, u"H", u"7", nullptr, &second), E_FAIL);
  EXPECT_EQ(second, 9);
  EXPECT_EQ(services->ConvertTolerance(25.0, nullptr, u"7", &second, &second), E_FAIL);
  // A text whose 8-bit form is longer than its characters is copied whole, and refused as a
  // class by the service.
  EXPECT_EQ(services->ConvertTolerance(25.0, u"\u00C9\u00C9", u"7", &second, &second), E_FAIL);
}

} // namespace
