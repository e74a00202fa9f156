// Editing the legacy compartment model: the accessors, the pool of identifiers and the lists a
// frame dialog offers, and the degree-of-freedom choice.
#include "DRFRulesModel.h"

#include "fixture/CallLog.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/AxisSystem.h"
#include "ttrs/TTRSCodes.h"

#include <gtest/gtest.h>
#include "KVRTestSupport.h"

using namespace drftest;

namespace {

// The bracket's legacy set (ASME, level 2) with its pool collected and the legacy texts of
// box 1, 2 and 3 typed.
struct LegacyModel : RulesModel {
  LegacyModel(const char* i1 = "", const char* i2 = "", const char* i3 = "")
      : RulesModel("ASME", 2) {
    S()->CollectSetDatums();
    const char* texts[3] = {i1, i2, i3};
    for (int box = 1; box <= 3; ++box)
      if (*texts[box - 1])
        services->SetBoxText(box, texts[box - 1]);
  }
  KVRTPSDRFServicesImpl* S() { return Services(); }
  std::vector<std::string> Box(int iBox) { return Texts(S()->BoxIdentifiers(iBox)); }
  std::vector<std::string> Offered(int iBox, int iIndex, int* oPosition = nullptr) {
    KVRListValKVRUnicodeString offered;
    const int position = services->GetAvailableIdentifiers(iBox, iIndex, offered);
    if (oPosition)
      *oPosition = position;
    return Texts(offered);
  }
  std::vector<std::string> Modifiers(const char* iIdentifier) {
    KVRListValKVRUnicodeString texts;
    EXPECT_EQ(services->GetAvailableModifiers(iIdentifier, texts), S_OK);
    return Texts(texts);
  }
};

} // namespace

TEST(DRFEditing, PoolHoldsTheOfferedDatumsOfTheSet) {
  LegacyModel model;
  model.K->Status(4);
  model.S()->CollectSetDatums();
  EXPECT_EQ(Texts(model.S()->AvailableIdentifiers()),
            (std::vector<std::string>{"A", "B", "C", "P", "H", "D", "S", "E"}));
  ASSERT_NE(model.S()->TPSList(), nullptr);
  EXPECT_EQ(model.S()->TPSList()->Size(), 8);
  // Without an annotation there is nothing to read.
  KVRIQDMDRFServices_var fresh = NewServices();
  EXPECT_EQ(Impl(fresh)->CollectSetDatums(), E_FAIL);
}

TEST(DRFEditing, SetAvailableIdentifiersInitialisesFromTheFirstAnnotation) {
  RulesModel model("ASME", 2);
  KVRIQDMDRFServices_var fresh = NewServices();
  KVRITPSList_var list;
  ASSERT_EQ(KVRCreateKVRITPSList(list.OutTyped()), S_OK);
  const KVRBaseUnknown_var a = RulesModel::Object(model.A);
  list->Append(a.get());
  KVRListValKVRUnicodeString labels;
  labels.Append("A");
  EXPECT_EQ(fresh->SetAvailableIdentifiers(labels, list.get()), S_OK);
  KVRITPS* held = nullptr;
  fresh->GetTPS(&held);
  KVRITPS_var annotation;
  annotation.Attach(held);
  EXPECT_TRUE(KVRComCmp(MakeBaseUnknownVar(annotation.get()), a));
  // A null list only replaces the texts.
  labels.Append("B");
  EXPECT_EQ(fresh->SetAvailableIdentifiers(labels, nullptr), S_OK);
  EXPECT_EQ(Impl(fresh)->TPSList()->Size(), 1);
}

TEST(DRFEditing, OfferedIdentifiersLeaveOutTheOthersOfTheBox) {
  LegacyModel model;
  KVRListValKVRUnicodeString pool;
  for (const char* label : {"A", "B", "E"})
    pool.Append(label);
  model.services->SetAvailableIdentifiers(pool, nullptr);
  model.services->SetBoxText(1, "A-B");
  int position = -2;
  EXPECT_EQ(model.Offered(1, 2, &position), (std::vector<std::string>{"  ", "B", "E"}));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(model.Offered(1, 1, &position), (std::vector<std::string>{"  ", "A", "E"}));
  EXPECT_EQ(position, 1);
  // A new position offers every label the box does not use, with the blank current.
  EXPECT_EQ(model.Offered(1, 3, &position), (std::vector<std::string>{"  ", "E"}));
  EXPECT_EQ(position, 0);
  // An identifier used twice takes two entries away.
  pool.Append("A");
  model.services->SetAvailableIdentifiers(pool, nullptr);
  model.services->SetBoxText(2, "A-A-B");
  EXPECT_EQ(model.Offered(2, 3, &position), (std::vector<std::string>{"  ", "B", "E"}));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(model.Offered(4, 1, &position), std::vector<std::string>{});
  EXPECT_EQ(position, -1);
}

TEST(DRFEditing, SetIdentifierSetsReplacesAndRemoves) {
  LegacyModel model("A(M)-B-C");
  int index = 3;
  // Choice 0 on the last position removes it and moves the index back.
  EXPECT_EQ(model.services->SetIdentifier(1, &index, 0), S_OK);
  EXPECT_EQ(model.Box(1), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(index, 2);
  // On a middle position it removes it and keeps the index.
  index = 1;
  EXPECT_EQ(model.services->SetIdentifier(1, &index, 0), S_OK);
  EXPECT_EQ(model.Box(1), (std::vector<std::string>{"B"}));
  EXPECT_EQ(index, 1);
  // Beyond the end, choice 0 appends a blank identifier with code 0 and value 0.
  index = 2;
  EXPECT_EQ(model.services->SetIdentifier(1, &index, 0), S_OK);
  EXPECT_EQ(model.Box(1), (std::vector<std::string>{"B", "  "}));
  int code = -1;
  double value = -1;
  model.services->GetModifier(1, 2, &code);
  model.services->GetBoundaryValue(1, 2, &value);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(value, 0.0);
  // A choice replaces the identifier at the position and resets its modifier.
  model.services->SetModifier(1, 1, 1);
  index = 1;
  EXPECT_EQ(model.Offered(1, 1), (std::vector<std::string>{"  ", "A", "B", "C", "P", "H", "D",
                                                           "K", "S", "E"}));
  EXPECT_EQ(model.services->SetIdentifier(1, &index, 3), S_OK);
  EXPECT_EQ(model.Box(1), (std::vector<std::string>{"C", "  "}));
  model.services->GetModifier(1, 1, &code);
  EXPECT_EQ(code, 0);
  // A choice outside the offered list and a box outside 1 to 3 change nothing.
  EXPECT_EQ(model.services->SetIdentifier(1, &index, 40), E_INVALIDARG);
  EXPECT_EQ(model.services->SetIdentifier(0, &index, 1), E_INVALIDARG);
  EXPECT_EQ(model.Box(1), (std::vector<std::string>{"C", "  "}));
}

TEST(DRFEditing, StepDatumIndexModes) {
  LegacyModel model("A-B");
  struct Case {
    int mode, box, start, index;
    HRESULT result;
  };
  const Case cases[] = {
      {0, 1, 5, 1, S_OK},  {0, 2, 5, 5, S_OK},          // mode 0 needs identifiers
      {1, 1, 1, 0, S_OK},  {2, 1, 2, 3, S_OK},          // no bound in modes 1 and 2
      {3, 1, 2, 2, S_OK},  {2, 4, 2, 2, E_INVALIDARG}, // box 4
      {2, 0, 2, 2, E_INVALIDARG},
  };
  for (const Case& c : cases) {
    int index = c.start;
    EXPECT_EQ(model.services->StepDatumIndex(c.mode, c.box, &index), c.result) << c.mode;
    EXPECT_EQ(index, c.index) << c.mode << " " << c.box;
  }
}

TEST(DRFEditing, AccessorsCheckBoxAndPosition) {
  LegacyModel model("A(M)-B", "C");
  int count = -1, code = -1;
  EXPECT_EQ(model.services->GetNbDatumsInBox(1, &count), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(model.services->GetModifier(1, 1, &code), S_OK);
  EXPECT_EQ(code, 1);
  // An index past the identifiers reads code 0.
  EXPECT_EQ(model.services->GetModifier(1, 3, &code), S_OK);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(model.services->SetModifier(1, 2, 3), S_OK);
  model.services->GetModifier(1, 2, &code);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(model.services->SetBoundaryValue(1, 2, 0.5), S_OK);
  double value = -1;
  EXPECT_EQ(model.services->GetBoundaryValue(1, 2, &value), S_OK);
  EXPECT_EQ(value, 0.5);
  // Index 0 leaves the value as it was.
  value = 7;
  EXPECT_EQ(model.services->GetBoundaryValue(1, 0, &value), S_OK);
  EXPECT_EQ(value, 7);

  // Boxes outside 1 to 3 and positions outside the lists: E_INVALIDARG, nothing read or written.
  code = 9;
  value = 9;
  KVRBoolean flag = 9;
  unsigned int mask = 9;
  for (int box : {0, 4, -1}) {
    EXPECT_EQ(model.services->GetNbDatumsInBox(box, &count), E_INVALIDARG);
    EXPECT_EQ(model.services->GetModifier(box, 1, &code), E_INVALIDARG);
    EXPECT_EQ(model.services->SetModifier(box, 1, 1), E_INVALIDARG);
    EXPECT_EQ(model.services->GetBoundaryValue(box, 1, &value), E_INVALIDARG);
    EXPECT_EQ(model.services->SetBoundaryValue(box, 1, 1.0), E_INVALIDARG);
    EXPECT_EQ(model.services->GetDatumTranslation(box, &flag), E_INVALIDARG);
    EXPECT_EQ(model.services->SetDatumTranslation(box, 1), E_INVALIDARG);
    EXPECT_EQ(model.services->SetDatumTranslationFromText("A>", box), E_INVALIDARG);
    EXPECT_EQ(model.services->GetFreeState(box, &flag), E_INVALIDARG);
    EXPECT_EQ(model.services->SetFreeState(box, 1), E_INVALIDARG);
    EXPECT_EQ(model.services->GetDegreesOfFreedom(box, &mask), E_INVALIDARG);
    EXPECT_EQ(model.services->SetDegreesOfFreedom(box, 3), E_INVALIDARG);
  }
  EXPECT_EQ(model.services->SetModifier(1, 3, 1), E_INVALIDARG);
  EXPECT_EQ(model.services->SetBoundaryValue(2, 2, 1.0), E_INVALIDARG);
  EXPECT_EQ(model.services->GetBoundaryValue(2, 2, &value), E_INVALIDARG);
  EXPECT_EQ(code, 9);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(flag, 9);
  EXPECT_EQ(mask, 9u);
}

TEST(DRFEditing, FlagsAndMasks) {
  LegacyModel model("A", "B", "C");
  KVRBoolean flag = 9;
  // Box 1 never translates.
  model.services->SetDatumTranslation(1, 1);
  model.services->SetDatumTranslationFromText("A>", 1);
  model.services->GetDatumTranslation(1, &flag);
  EXPECT_EQ(flag, 0);
  // ">" as the first character is not read; later it is, and it is never reset here.
  model.services->SetDatumTranslationFromText(">B", 2);
  model.services->GetDatumTranslation(2, &flag);
  EXPECT_EQ(flag, 0);
  model.services->SetDatumTranslationFromText("B>", 2);
  model.services->SetDatumTranslationFromText("B", 2);
  model.services->GetDatumTranslation(2, &flag);
  EXPECT_EQ(flag, 1);
  model.services->SetDatumTranslation(3, 1);
  model.services->SetDatumTranslation(3, 0);
  model.services->GetDatumTranslation(3, &flag);
  EXPECT_EQ(flag, 0);
  model.services->SetFreeState(2, 1);
  model.services->GetFreeState(2, &flag);
  EXPECT_EQ(flag, 1);
  unsigned int mask = 0;
  model.services->SetDegreesOfFreedom(3, 12);
  model.services->GetDegreesOfFreedom(3, &mask);
  EXPECT_EQ(mask, 12u);

  // ResetBoxes empties the lists and flags; masks and stored texts stay.
  model.S()->StoreBoxText(1, "kept");
  EXPECT_EQ(model.services->ResetBoxes(), S_OK);
  EXPECT_TRUE(model.Box(1).empty());
  model.services->GetFreeState(2, &flag);
  EXPECT_EQ(flag, 0);
  model.services->GetDegreesOfFreedom(3, &mask);
  EXPECT_EQ(mask, 12u);
  KVRUnicodeString stored;
  model.services->GetBoxText(1, stored);
  EXPECT_EQ(stored.ConvertToUTF8(), "kept");
  EXPECT_EQ(model.S()->AvailableIdentifiers().Size(), 9);
}

TEST(DRFEditing, ModifiersOfferedByTheDatumsTTRS) {
  // Legacy: the bracket forms for a feature of size and for the type codes 2, 3, 7, 8, 12.
  const std::vector<std::string> plain{" ", "(M)", "(L)", "[BSC]", "[BASIC]"};
  const std::vector<std::string> brackets{" ", "(M)", "(M)[]", "(L)", "(L)[]", "[BSC]", "[BASIC]"};
  struct Case {
    std::optional<int> typeCode;
    std::optional<int> featureOfSize;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {10, 0, plain},   {2, 0, brackets}, {3, 0, brackets}, {7, 0, brackets},
      {8, 0, brackets}, {12, 0, brackets}, {1, 0, plain},  {10, 1, brackets},
  };
  for (const Case& c : cases) {
    LegacyModel model;
    kvrhost::TTRSCodes codes;
    codes.typeCode = c.typeCode;
    codes.featureOfSize = c.featureOfSize;
    kvrhost::TTRSBuilder::Codes(RulesModel::DatumTTRS(model.A), codes);
    EXPECT_EQ(model.Modifiers("A"), c.expected) << *c.typeCode << " " << *c.featureOfSize;
  }
  // ISO: (M) and (L) for a TTRS of class 1 only.
  for (int ttrsClass : {1, 0}) {
    RulesModel model;
    Impl(model.services)->CollectSetDatums();
    kvrhost::TTRSCodes codes;
    codes.ttrsClass = ttrsClass;
    kvrhost::TTRSBuilder::Codes(RulesModel::DatumTTRS(model.A), codes);
    KVRListValKVRUnicodeString texts;
    texts.Append("kept");
    model.services->GetAvailableModifiers("A", texts);
    EXPECT_EQ(Texts(texts), ttrsClass == 1
                                ? (std::vector<std::string>{"kept", " ", "(M)", "(L)"})
                                : std::vector<std::string>{"kept"});
  }
  // An identifier outside the pool adds nothing; nor does one whose annotation is missing
  // because the texts are longer than the list.
  LegacyModel model;
  EXPECT_TRUE(model.Modifiers("Z").empty());
  KVRListValKVRUnicodeString labels = model.S()->AvailableIdentifiers();
  labels.Append("Z");
  model.services->SetAvailableIdentifiers(labels, nullptr);
  EXPECT_TRUE(model.Modifiers("Z").empty());
  model.services->SetBoxText(1, "Z-A");
  KVRListValKVRBaseUnknown_var objects;
  EXPECT_EQ(model.services->GetDatumFeaturesOfBox(1, objects), S_OK);
  EXPECT_EQ(objects.Size(), 1);
}

TEST(DRFEditing, DatumFeaturesOfABox) {
  LegacyModel model("A-Z-B");
  KVRListValKVRBaseUnknown_var objects;
  EXPECT_EQ(model.services->GetDatumFeaturesOfBox(1, objects), S_OK);
  ASSERT_EQ(objects.Size(), 2);
  EXPECT_TRUE(KVRComCmp(objects[1], RulesModel::Object(RulesModel::DatumTTRS(model.A))));
  EXPECT_TRUE(KVRComCmp(objects[2], RulesModel::Object(RulesModel::DatumTTRS(model.B))));
  EXPECT_EQ(model.services->GetDatumFeaturesOfBox(4, objects), E_INVALIDARG);
  EXPECT_EQ(model.services->GetDatumFeaturesOfBox(2, objects), E_FAIL);
  // No pool: E_FAIL before the box is looked at.
  RulesModel plain("ASME", 2);
  EXPECT_EQ(plain.services->GetDatumFeaturesOfBox(4, objects), E_FAIL);
}

TEST(DRFEditing, AxisSystemName) {
  RulesModel model;
  KVRUnicodeString name("kept");
  EXPECT_EQ(model.services->GetAxisSystemName(name), E_FAIL);
  EXPECT_EQ(name.ConvertToUTF8(), "kept");
  model.services->StoreBoxText(1, "A");
  model.services->StoreBoxText(2, "B");
  model.services->StoreBoxText(3, "C");
  ASSERT_EQ(model.services->BuildAxisSystem(nullptr), S_OK);
  EXPECT_EQ(model.services->GetAxisSystemName(name), S_OK);
  EXPECT_FALSE(name.IsNull());
  EXPECT_NE(name.ConvertToUTF8(), "kept");
}

TEST(DRFEditing, DegreesOfFreedomChoiceFollowsTheEarlierBoxes) {
  LegacyModel model("A", "B", "C");
  int position = 9;
  // No options yet.
  EXPECT_EQ(model.services->GetDegreesOfFreedomChoice(1, &position), E_FAIL);
  EXPECT_EQ(position, 0);
  ASSERT_EQ(model.services->BuildAxisSystem(nullptr), S_OK);
  ASSERT_GT(model.S()->BoxDOFOptions(2).Size(), 0);
  EXPECT_EQ(model.services->GetDegreesOfFreedomChoice(1, &position), S_OK);
  EXPECT_EQ(position, model.services->GetDegreesOfFreedomIndex(1, 0));
  // Box 2 has options but box 1 has chosen nothing.
  position = 9;
  EXPECT_EQ(model.services->GetDegreesOfFreedomChoice(2, &position), E_FAIL);
  EXPECT_EQ(position, 0);
  ASSERT_EQ(model.services->SelectDegreesOfFreedomOption(1, 1), S_OK);
  EXPECT_EQ(model.services->GetDegreesOfFreedomChoice(1, &position), S_OK);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(model.services->GetDegreesOfFreedomChoice(2, &position), S_OK);
  EXPECT_EQ(position, model.services->GetDegreesOfFreedomIndex(2, 0));
  // A box without identifiers, and boxes outside 1 to 3.
  model.services->SetBoxText(2, "");
  EXPECT_EQ(model.services->GetDegreesOfFreedomChoice(2, &position), E_FAIL);
  EXPECT_EQ(model.services->GetDegreesOfFreedomChoice(4, &position), E_FAIL);
  EXPECT_EQ(model.services->GetDegreesOfFreedomChoice(1, nullptr), E_INVALIDARG);
}
