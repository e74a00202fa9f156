// The numerical display descriptions of the drafting standards' stand-in.
#include "drafting/DraftingContainer.h"
#include "drafting/NumericalDisplayTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

struct TextCase {
  const char* description;
  double value;
  double step;
  int factors;
  const char* text;
};

TEST(NumericalDisplayText, UnitsPartsAndRounding) {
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

TEST(NumericalDisplayText, NonFiniteValueIsRefused) {
  KVRIAnnNumericalDescription_var description =
      kvrhost::NumericalDisplayTableOf("ASME")->Find("NUM.DIMM");
  KVRUnicodeString text("x");
  EXPECT_EQ(description->GetValueString(NAN, 0.01, 1, text), E_INVALIDARG);
  EXPECT_TRUE(text.IsNull());
}

TEST(NumericalDisplayTable, SixteenCharacterNamesAndTypedValues) {
  const kvrhost::NumericalDisplayTable* table = kvrhost::NumericalDisplayTableOf("JIS");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(kvrhost::NumericalDisplayTableOf("DIN"), nullptr);
  EXPECT_FALSE(table->Find("NUM.NONE"));
  EXPECT_FALSE(table->Entry(0));
  EXPECT_FALSE(table->Entry(table->Count() + 1));
  for (int i = 1; i <= table->Count(); ++i) {
    KVRDrwNumDispDescr_var entry = table->Entry(i);
    ASSERT_TRUE(entry);
    KVRUnicodeString name;
    entry->GetName(name);
    EXPECT_EQ(name.GetLengthInChar(), 16);
  }
  KVRDrwNumDispDescr_var adms = table->Find("NUM.ADMS        ");
  ASSERT_TRUE(adms);
  KVRDrwSTDValue value;
  int count = 0;
  int kind = 0;
  double ratio = 0.0;
  ASSERT_EQ(adms->GetValue(KVRDrwNumDispDescr::NumberOfFactors, value), S_OK);
  EXPECT_EQ(value.GetValue(count), S_OK);
  EXPECT_EQ(count, 3);
  adms->GetValue(KVRDrwNumDispDescr::UnitKind, value);
  value.GetValue(kind);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(value.GetValue(ratio), E_FAIL) << "an int is not read as a double";
  EXPECT_EQ(adms->GetValue("Ratio3", value), S_OK);
  EXPECT_EQ(adms->GetValue("Ratio4", value), E_FAIL);
}

TEST(GetAnnNumericalDecription, FollowsTheContainersStandard) {
  KVRIAnnNumericalDescription_var description;
  const KVRAnnConfiguration configuration(0, 0, 0);
  EXPECT_EQ(getAnnNumericalDecription(nullptr, "NUM.DIMM", configuration, description), E_FAIL);

  KVRBaseUnknown_var plain;
  plain.Attach(new kvrhost::ModelObject("KVRDrwCont"));
  EXPECT_EQ(getAnnNumericalDecription(plain, "NUM.DIMM", configuration, description), E_FAIL)
      << "an object that is no drafting container has no standard";

  KVRBaseUnknown_var container;
  auto* drafting = new kvrhost::DraftingContainer("ISO");
  container.Attach(drafting);
  EXPECT_EQ(getAnnNumericalDecription(container, "NUM.DIMM", configuration, description), S_OK);
  EXPECT_TRUE(description);
  EXPECT_EQ(getAnnNumericalDecription(container, "NUM.NONE", configuration, description), E_FAIL);
  EXPECT_FALSE(description);
  drafting->SetCurrentStandard("UNKNOWN");
  EXPECT_EQ(getAnnNumericalDecription(container, "NUM.DIMM", configuration, description), E_FAIL)
      << "a container whose standard is unknown has no description";
}

} // namespace
