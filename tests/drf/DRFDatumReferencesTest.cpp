// What a compartment text refers to: identifiers and their datums, datum references with their
// modifiers, the datum-feature text of a token, pattern identifiers written doubled, situation
// features of situation modifiers, and the material condition of a datum in the legacy model.
#include "DRFRulesModel.h"

#include <gtest/gtest.h>
#include "KVRTestSupport.h"

using namespace drftest;

namespace {

// The datum behind a handler, by label; "-" for a null handler.
std::vector<std::string> Labels(const KVRListValKVRBaseUnknown_var& iObjects) {
  std::vector<std::string> labels;
  for (int i = 1; i <= iObjects.Size(); ++i) {
    // The list counts from 1. A null handler and an object that is no datum both leave the cast
    // null, so both show as "-".
    auto* datum = dynamic_cast<kvrhost::DatumAnnotation*>(iObjects[i].get());
    KVRUnicodeString name;
    if (datum)
      datum->GetName(name);
    labels.push_back(datum ? name.ConvertToUTF8() : "-");
  }
  return labels;
}

} // namespace

// X is taken as unrecognised and adds nothing to the objects, so the objects run parallel to the
// identifiers and not to the tokens of the text.
TEST(DRFDatumReferences, ResolveIdentifiersSortsTokensAndFindsTheirDatums) {
  RulesModel model;
  KVRListValKVRUnicodeString identifiers, modifiers, unrecognised;
  KVRListValKVRBaseUnknown_var objects;
  ASSERT_EQ(
      model.services->ResolveIdentifiers("A(M)-X", identifiers, modifiers, unrecognised, objects),
      S_OK);
  EXPECT_EQ(Texts(identifiers), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Texts(modifiers), (std::vector<std::string>{"(M)"}));
  EXPECT_EQ(Texts(unrecognised), (std::vector<std::string>{"X"}));
  EXPECT_EQ(Labels(objects), (std::vector<std::string>{"A"}));
  // Both written forms of a datum from a collection name it.
  ASSERT_EQ(model.services->ResolveIdentifiers("(E-E)[CF]-E-E", identifiers, modifiers,
                                               unrecognised, objects),
            S_OK);
  // The A of the first call is gone, so the call empties its lists before it fills them. The two
  // forms stay as written and are not merged, and the same datum E is listed once for each.
  EXPECT_EQ(Texts(identifiers), (std::vector<std::string>{"(E-E)", "E-E"}));
  EXPECT_EQ(Labels(objects), (std::vector<std::string>{"E", "E"}));
  // An empty text answers S_FALSE with empty lists.
  EXPECT_EQ(model.services->ResolveIdentifiers("", identifiers, modifiers, unrecognised, objects),
            S_FALSE);
  EXPECT_EQ(identifiers.Size() + modifiers.Size() + unrecognised.Size() + objects.Size(), 0);
}

// The four output lists run parallel. A collection is listed when its ")" is reached, after its
// members and with the modifiers that follow it: "((A-B)(M)-C)" gives A, B, then (A-B) with (M),
// then C, and last the whole text.
TEST(DRFDatumReferences, ParseDatumReferencesListsIdentifiersAndCollections) {
  RulesModel model;
  struct Case {
    const char* text;
    HRESULT answer;
    std::vector<std::string> features, modifiers;
    std::vector<int> collections;
    std::vector<std::string> datums;
  } cases[] = {
      {"(A(M)-B)[CF]",
       S_OK,
       {"A", "B", "(A(M)-B)"},
       {"(M)", "", "[CF]"},
       {0, 0, 1},
       {"A", "B", "-"}},
      {"A(M)[CF]", S_OK, {"A"}, {"(M)[CF]"}, {0}, {"A"}},
      {"E-E(L)-D", S_OK, {"E-E", "D"}, {"(L)", ""}, {0, 0}, {"E", "D"}},
      {"((A-B)(M)-C)",
       S_OK,
       {"A", "B", "(A-B)", "C", "((A-B)(M)-C)"},
       {"", "", "(M)", "", ""},
       {0, 0, 1, 0, 1},
       {"A", "B", "-", "C", "-"}},
      // A ")" without its "(" closes everything before it.
      {"A-B)(M)", S_OK, {"A", "B", "A-B)"}, {"", "", "(M)"}, {0, 0, 1}, {"A", "B", "-"}},
      {"", E_INVALIDARG, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    KVRListValKVRUnicodeString features, modifiers;
    KVRRawCollint collections;
    KVRListValKVRBaseUnknown_var datums;
    EXPECT_EQ(
        model.Services()->ParseDatumReferences(c.text, features, modifiers, collections, datums),
        c.answer)
        << c.text;
    EXPECT_EQ(Texts(features), c.features) << c.text;
    EXPECT_EQ(Texts(modifiers), c.modifiers) << c.text;
    EXPECT_EQ(Ints(collections), c.collections) << c.text;
    EXPECT_EQ(Labels(datums), c.datums) << c.text;
  }
}

// Token indices count from 1. "(A-B)(M)" has six tokens: "(", "A", "-", "B", ")" and "(M)". From 5
// or 6 the answer is the whole collection, from 4 just B, and 0 and 7 fall outside. In "A(M)[CF]"
// index 3 goes back over (M) to reach A.
TEST(DRFDatumReferences, DatumFeatureTextAtAToken) {
  RulesModel model;
  struct Case {
    const char* text;
    int index;
    HRESULT answer;
    const char* feature;
  } cases[] = {
      {"(A-B)(M)", 6, S_OK, "(A-B)"}, // the modifier of a collection
      {"(A-B)(M)", 5, S_OK, "(A-B)"},    {"(A-B)(M)", 4, S_OK, "B"},
      {"A(M)[CF]", 3, S_OK, "A"},        {"(A-B)(M)", 3, E_INVALIDARG, ""}, // "-"
      {"(A-B)(M)", 1, E_INVALIDARG, ""},                                    // "("
      {"A-X", 3, E_INVALIDARG, ""},                                         // unrecognised
      {"(A-B)(M)", 0, E_INVALIDARG, ""}, {"(A-B)(M)", 7, E_INVALIDARG, ""},
      {"(M)A", 1, E_FAIL, ""}, // only modifiers before it
  };
  for (const Case& c : cases) {
    KVRRawCollint kinds, identifications;
    KVRListValKVRUnicodeString texts;
    model.services->TokenizeText(c.text, kinds, identifications, texts);
    // The refused cases expect an empty text and not this start value, so the call has to empty
    // its output even when it fails.
    KVRUnicodeString feature("unchanged");
    EXPECT_EQ(model.Services()->GetDatumFeatureTextAtToken(kinds, identifications, texts, &c.index,
                                                           feature),
              c.answer)
        << c.text << " " << c.index;
    EXPECT_EQ(feature.ConvertToUTF8(), c.feature) << c.text << " " << c.index;
  }
  // Lists that are not parallel, or no index.
  KVRRawCollint kinds, identifications;
  KVRListValKVRUnicodeString texts;
  model.services->TokenizeText("A-B", kinds, identifications, texts);
  // This leaves lists of 3, 0 and 3 entries. Index 1 would name the A, so the refusal can come
  // from the unequal lengths alone.
  identifications.RemoveAll();
  KVRUnicodeString feature;
  const int one = 1;
  EXPECT_EQ(
      model.Services()->GetDatumFeatureTextAtToken(kinds, identifications, texts, &one, feature),
      E_INVALIDARG);
  // Passing kinds twice keeps the lengths equal, so the null index is the one reason for the
  // refusal.
  EXPECT_EQ(model.Services()->GetDatumFeatureTextAtToken(kinds, kinds, texts, nullptr, feature),
            E_INVALIDARG);
}

// Parentheses around a doubled identifier go away with the doubling, while modifiers and the other
// tokens stay: "(E-E)[CF]-A" becomes "E[CF]-A". An unrecognised X is carried over and causes no
// failure.
TEST(DRFDatumReferences, ReducePatternIdentifiers) {
  RulesModel model;
  struct Case {
    const char* text;
    HRESULT answer;
    const char* reduced;
  } cases[] = {
      {"E-E(M)", S_OK, "E(M)"}, {"(E-E)[CF]-A", S_OK, "E[CF]-A"},
      {"A-B", S_OK, "A-B"}, // simple identifiers are never reduced
      {"A-X", S_OK, "A-X"},     {"", E_INVALIDARG, ""},
  };
  for (const Case& c : cases) {
    KVRUnicodeString reduced("unchanged");
    EXPECT_EQ(model.services->ReducePatternIdentifiers(c.text, reduced), c.answer) << c.text;
    // An empty text is refused with the output untouched, unlike in GetDatumFeatureTextAtToken
    // above, so the table's reduced text is not looked at for that case.
    EXPECT_EQ(reduced.ConvertToUTF8(), c.answer == E_INVALIDARG ? "unchanged" : c.reduced)
        << c.text;
  }
}

// The answer gets one entry for each situation modifier, in the order of the text, with a null
// handler where the manager holds nothing. S_OK therefore does not mean that a feature was found.
TEST(DRFDatumReferences, SituationFeaturesOfAText) {
  RulesModel model;
  KVRIQDMDynamicManagerForDRFSituationFeatures_var manager;
  ASSERT_EQ(model.services->GetSituationFeaturesManager(manager), S_OK);
  unsigned int box1 = 1, box2 = 2, box0 = 0, box4 = 4;
  kvrhost::TTRS* point = model.TTRS({model.sphere});
  ASSERT_EQ(manager->AddSituationFeature("D", "[PT]", &box1, model.Object(point)), S_OK);

  // The caller's list is appended to.
  KVRListValKVRBaseUnknown_var features;
  features.Append(model.Object(model.A));
  ASSERT_EQ(model.services->GetSituationFeaturesOfText("D[PT]-A[SL]", &box1, features), S_OK);
  ASSERT_EQ(features.Size(), 3);
  EXPECT_TRUE(KVRComCmp(features[2], model.Object(point)));
  EXPECT_FALSE(features[3]); // nothing stored for A, [SL]
  // Another compartment has its own features; compartment 0 is refused by the manager.
  features.RemoveAll();
  EXPECT_EQ(model.services->GetSituationFeaturesOfText("D[PT]", &box2, features), S_OK);
  EXPECT_EQ(model.services->GetSituationFeaturesOfText("D[PT]", &box0, features), S_OK);
  ASSERT_EQ(features.Size(), 2);
  EXPECT_FALSE(features[1]);
  EXPECT_FALSE(features[2]);
  // No situation modifier, a compartment above 3, an empty text.
  features.RemoveAll();
  EXPECT_EQ(model.services->GetSituationFeaturesOfText("A(M)", &box1, features), E_FAIL);
  EXPECT_EQ(model.services->GetSituationFeaturesOfText("A[PT]", &box4, features), E_INVALIDARG);
  EXPECT_EQ(model.services->GetSituationFeaturesOfText("", &box1, features), E_INVALIDARG);
  EXPECT_EQ(features.Size(), 0);
}

// With nothing stored the default model answers S_OK and adds a null entry, as for A[SL] above.
// Here a text of the same kind fails and adds no entry at all.
TEST(DRFDatumReferences, SituationFeaturesNeedTheISO5459Mode) {
  RulesModel model("ISO", 2);
  KVRListValKVRBaseUnknown_var features;
  unsigned int box1 = 1;
  EXPECT_EQ(model.services->GetSituationFeaturesOfText("A[PT]", &box1, features), E_FAIL);
  EXPECT_EQ(features.Size(), 0);
}

TEST(DRFDatumReferences, MaterialConditionFromTheLegacyModel) {
  RulesModel model;
  KVRTPSDRFServicesImpl* services = model.Services();
  // Identifier and modifier code are matched by their place in the compartment's lists, so the
  // order of the Append calls matters: in compartment 2, C gets 0 and A gets 3.
  services->BoxIdentifiers(1).Append("B");
  services->BoxModifiers(1).Append(1);
  services->BoxIdentifiers(2).Append("C");
  services->BoxIdentifiers(2).Append("A");
  services->BoxModifiers(2).Append(0);
  services->BoxModifiers(2).Append(3);
  services->BoxIdentifiers(3).Append("A");
  services->BoxModifiers(3).Append(1);
  services->BoxIdentifiers(3).Append("D"); // no modifier code
  // Code 3 comes out as 2, and 1 and 0 as themselves. A stands in compartment 2 with code 3 and in
  // compartment 3 with code 1; the answer 2 shows that the search stops at compartment 2. D has no
  // code beside it and gives 0, like a datum found nowhere.
  struct Case {
    kvrhost::DatumAnnotation* datum;
    int result;
  } cases[] = {
      {model.A, 2}, // the first compartment that holds the label decides
      {model.B, 1}, {model.C, 0}, {model.D, 0}, {model.S, 0}, // in no compartment
  };
  for (const Case& c : cases) {
    int result = -1;
    EXPECT_EQ(model.services->GetDatumMaterialCondition(c.datum, &result), S_OK);
    EXPECT_EQ(result, c.result);
  }
  int result = -1;
  EXPECT_EQ(model.services->GetDatumMaterialCondition(nullptr, &result), E_INVALIDARG);
  EXPECT_EQ(result, -1);
}

TEST(DRFDatumReferences, StoredTextsOfTheThreeCompartments) {
  RulesModel model;
  EXPECT_EQ(model.services->StoreBoxText(2, "B(M)"), S_OK);
  KVRUnicodeString text("unchanged");
  EXPECT_EQ(model.services->GetBoxText(2, text), S_OK);
  EXPECT_EQ(text.ConvertToUTF8(), "B(M)");
  EXPECT_EQ(model.services->GetBoxText(1, text), S_OK);
  // Compartment 1 was never filled: reading it succeeds and replaces the B(M) left in text by a
  // null one.
  EXPECT_TRUE(text.IsNull());
  for (int box : {0, 4}) {
    text = "unchanged";
    EXPECT_EQ(model.services->StoreBoxText(box, "A"), E_INVALIDARG);
    EXPECT_EQ(model.services->GetBoxText(box, text), E_INVALIDARG);
    EXPECT_EQ(text.ConvertToUTF8(), "unchanged");
  }
}
