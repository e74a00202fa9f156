// Legacy compartment texts read into the legacy model: identifiers from the host's analyser,
// modifier codes and boundary values by item, values in metres under every unit, the
// translation and free-state marks and the degree-of-freedom option a text ends with.
#include "DRFRulesModel.h"

#include "dimtext/KVRIQDMFormat.h"
#include "fixture/Session.h"
#include "knowledge/KVRParmDictionary.h"

#include <gtest/gtest.h>
#include "KVRTestSupport.h"

#include <cmath>

using namespace drftest;

namespace {

struct LegacyModel : RulesModel {
  LegacyModel() : RulesModel("ASME", 2) {}
  KVRTPSDRFServicesImpl* S() { return Services(); }
  std::vector<std::string> Ids(int iBox) { return Texts(S()->BoxIdentifiers(iBox)); }
  std::vector<int> Codes(int iBox) { return Ints(S()->BoxModifiers(iBox)); }
  std::vector<double> Values(int iBox) {
    std::vector<double> values;
    const KVRRawColldouble& list = S()->BoxBoundaryValues(iBox);
    for (int i = 1; i <= list.Size(); ++i)
      values.push_back(list[i]);
    return values;
  }
  KVRBoolean Translation(int iBox) {
    KVRBoolean flag = 9;
    services->GetDatumTranslation(iBox, &flag);
    return flag;
  }
  KVRBoolean FreeState(int iBox) {
    KVRBoolean flag = 9;
    services->GetFreeState(iBox, &flag);
    return flag;
  }
  // The frame reads values without a display format: its number-format manager is withheld.
  void WithoutFormat() {
    frame->Withhold(KVRIQDMNumFormatMangement::ClassIID);
    KVRIQDMDRFServices_var fresh = NewServices();
    fresh->InitWithTPS(frame);
    services = fresh;
  }
};

bool Near(const std::vector<double>& iA, const std::vector<double>& iB) {
  if (iA.size() != iB.size())
    return false;
  for (std::size_t i = 0; i < iA.size(); ++i)
    if (std::fabs(iA[i] - iB[i]) > 1e-12 * std::max(1.0, std::fabs(iB[i])))
      return false;
  return true;
}

} // namespace

TEST(DRFLegacyTexts, ItemsGiveCodesAndValues) {
  struct Case {
    const char* text;
    std::vector<std::string> ids;
    std::vector<int> codes;
    std::vector<double> values; // metres; the frame's format is in millimetres
  };
  const Case cases[] = {
      {"A(M)[S(/)0.2]", {"A"}, {2}, {0.0002}},
      {"A(M)[0.2]", {"A"}, {2}, {0.0002}},
      {"A(M)[(/)0.2]", {"A"}, {2}, {0.0002}},
      {"A(M)", {"A"}, {1}, {0.0}},
      {"A(L)", {"A"}, {3}, {0.0}},
      {"A(L)[0.5]", {"A"}, {4}, {0.0005}},
      {"A[BSC]", {"A"}, {5}, {0.0}},
      {"A[BASIC]", {"A"}, {6}, {0.0}},
      {"A(M)[BSC]", {"A"}, {2}, {0.0}}, // "(M)[" wins; "BSC" reads as no number
      {"(M)A", {"A"}, {0}, {0.0}},       // a modifier opening the item is not read
      {"A(L)[", {"A"}, {4}, {0.0}},      // no closing bracket
      {"A-B", {"A", "B"}, {0, 0}, {0.0, 0.0}},
      {"A(M)[1.5e-3]", {"A"}, {2}, {1.5e-6}},
      // No separator after the "e-": both identifiers read the whole text.
      {"A(M)[2]-B(M)[1e-3]", {"A", "B"}, {2, 2}, {0.002, 0.002}},
      {"A-", {"A"}, {0}, {0.0}},
      {"A(M)-B(L)[1]-C", {"A", "B", "C"}, {1, 4, 0}, {0.0, 0.001, 0.0}},
      {"", {}, {}, {}},
      // Values no length holds read as 0.
      {"A(M)[1e999]", {"A"}, {2}, {0.0}},
      {"A(M)[inf]", {"A"}, {2}, {0.0}},
      {"A(M)[nan]", {"A"}, {2}, {0.0}},
  };
  for (const Case& c : cases) {
    LegacyModel model;
    model.services->SetBoxText(2, "B-C");
    EXPECT_EQ(model.services->SetBoxText(2, c.text), S_OK);
    EXPECT_EQ(model.Ids(2), c.ids) << c.text;
    EXPECT_EQ(model.Codes(2), c.codes) << c.text;
    EXPECT_TRUE(Near(model.Values(2), c.values)) << c.text;
  }
}

TEST(DRFLegacyTexts, ValuesWithoutFormatFollowTheCurrentLengthUnit) {
  struct Case {
    const char* unit;
    double metres; // of the text value 2
  };
  const Case cases[] = {{"MM", 0.002},     {"METER", 2.0},           {"CM", 0.02},
                        {"KM", 2000.0},    {"INCH", 2 / 39.370078740157},
                        {"FOOT", 2 / 3.2808398950131}, {"", 0.0}};
  for (const Case& c : cases) {
    LegacyModel model;
    model.WithoutFormat();
    kvrhost::SetCurrentUnit("LENGTH", c.unit);
    model.services->SetBoxText(1, "A(M)[2]");
    EXPECT_TRUE(Near(model.Values(1), {c.metres})) << c.unit;
  }
  // No knowledge at all: the value is 0.
  LegacyModel model;
  model.WithoutFormat();
  kvrhost::SetKnowledgeAvailable(false);
  model.services->SetBoxText(1, "A(M)[2]");
  EXPECT_EQ(model.Values(1), std::vector<double>{0.0});
  EXPECT_EQ(model.Codes(1), std::vector<int>{2});
}

TEST(DRFLegacyTexts, ValuesUnderTheFramesDisplayFormat) {
  struct Case {
    const char* format;
    const char* text;
    double metres;
  };
  const Case cases[] = {
      {"NUM.DIMM", "A(M)[2]", 0.002},
      // Inches: feet and inches read with their marks; a plain number reads as 0.
      {"NUM.FTIN", "A(M)[1'6\"]", 18 * 0.0254},
      {"NUM.FTIN", "A(M)[6\"]", 6 * 0.0254},
      {"NUM.FTIN", "A(M)[6]", 0.0},
      {"NUM.INCH", "A(M)[2'0\"]", 24 * 0.0254},
      // Degrees are no unit of the dictionary.
      {"NUM.ADMS", "A(M)[2]", 0.0},
  };
  for (const Case& c : cases) {
    LegacyModel model;
    KVRIQDMFormat_var format = RulesModel::Object(model.frame);
    ASSERT_TRUE(format);
    ASSERT_EQ(format->SetFormatName(c.format), S_OK);
    model.services->SetBoxText(1, c.text);
    EXPECT_TRUE(Near(model.Values(1), {c.metres})) << c.format << " " << c.text;
  }
}

TEST(DRFLegacyTexts, TranslationAndFreeStateMarks) {
  LegacyModel model;
  model.services->SetBoxText(1, "A>(F)");
  model.services->SetBoxText(2, "B>");
  model.services->SetBoxText(3, ">C");
  EXPECT_EQ(model.Translation(1), 0); // box 1 never translates
  EXPECT_EQ(model.FreeState(1), 1);
  EXPECT_EQ(model.Translation(2), 1);
  EXPECT_EQ(model.FreeState(2), 0);
  EXPECT_EQ(model.Translation(3), 0); // ">" first is not read
  // A new text resets both flags.
  model.services->SetBoxText(2, "B");
  EXPECT_EQ(model.Translation(2), 0);
  EXPECT_EQ(model.Ids(1), std::vector<std::string>{"A"});
}

TEST(DRFLegacyTexts, IsoModeOnlyStoresTheText) {
  RulesModel model;
  KVRTPSDRFServicesImpl* s = model.Services();
  s->StoreBoxText(1, "");
  EXPECT_EQ(model.services->SetBoxText(1, "A(M)[0.2]>"), S_OK);
  KVRUnicodeString text;
  model.services->GetBoxText(1, text);
  EXPECT_EQ(text.ConvertToUTF8(), "A(M)[0.2]>");
  EXPECT_TRUE(s->BoxIdentifiers(1).Size() == 0);
  EXPECT_EQ(model.services->SetBoxText(0, "A"), E_INVALIDARG);
  EXPECT_EQ(model.services->SetBoxText(4, "A"), E_INVALIDARG);
  KVRListValKVRUnicodeString offered;
  EXPECT_EQ(model.services->GetAvailableIdentifiers(4, 1, offered), -1);
}

TEST(DRFLegacyTexts, WithoutAnalyserTheListsStay) {
  LegacyModel model;
  model.services->SetBoxText(2, "A-B");
  kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::TPS, 21);
  model.services->SetBoxText(2, "C>");
  EXPECT_EQ(model.Ids(2), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(model.Translation(2), 1);
}

TEST(DRFLegacyTexts, OptionTheTextEndsWith) {
  // The legacy frame A|B|C with its axis system offers options for its boxes.
  LegacyModel model;
  model.services->SetBoxText(1, "A");
  model.services->SetBoxText(2, "B");
  model.services->SetBoxText(3, "C");
  ASSERT_EQ(model.services->BuildAxisSystem(nullptr), S_OK);
  ASSERT_EQ(model.S()->BoxDOFOptions(1).Size(), 8);
  struct Case {
    const char* text;
    unsigned int mask; // of box 1
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"A[u,v]", 24, {"A"}},
      {"A(M)[0.1][z]", 4, {"A"}},
      {"A[z]x", 0, {"A"}},           // not at the end
      {"[z]A[z]", 0, {"A"}},         // twice: none selected
      {"A ", 0, {"A"}},              // the blank option selects no mask
  };
  for (const Case& c : cases) {
    model.services->SetBoxText(1, c.text);
    EXPECT_EQ(model.S()->BoxDOFMask(1), c.mask) << c.text;
    EXPECT_EQ(model.Ids(1), c.ids) << c.text;
  }
  // A mask of box 1 narrows the options of the later boxes.
  model.services->SetBoxText(1, "A[z]");
  const KVRListValKVRUnicodeString& second = model.S()->BoxDOFOptions(2);
  for (int i = 1; i <= second.Size(); ++i)
    EXPECT_EQ(second[i].GetUnits().find(u'z'), std::u16string::npos) << second[i].ConvertToUTF8();
  EXPECT_GT(second.Size(), 0);
}
