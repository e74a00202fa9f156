// The frame on its feature: the ISO 5459:2011 form written from three texts and read back into
// them, the legacy form written from the legacy model and read back with the identifiers of the
// frame's texts, and the frame rewritten from three texts.
#include "DRFRulesModel.h"

#include "feature/KVRISpecAttrAccess.h"
#include "fixture/CallLog.h"
#include "fixture/FaultPlan.h"
#include "fixture/Session.h"
#include "system/KVRAllocString.h"
#include "ttrs/TTRS.h"

#include <gtest/gtest.h>
#include <climits>
#include "KVRTestSupport.h"

using namespace drftest;

namespace {

// Reads and writes the frame's attributes as a test sees them.
struct FrameAttributes {
  explicit FrameAttributes(kvrhost::ReferenceFrame* iFrame)
      : access(RulesModel::Object(iFrame)) {}
  // Attach takes over the key that GetAttrKey returns, so the handle releases it and the callers
  // do not have to.
  KVRISpecAttrKey_var Key(const char* iName) {
    KVRISpecAttrKey_var key;
    key.Attach(access->GetAttrKey(iName));
    return key;
  }
  std::vector<int> Ints(const char* iName) {
    // The list is handed over to the caller, and the unique_ptr deletes it. A null list becomes an
    // empty vector, so a test cannot tell a missing list from an empty one.
    std::unique_ptr<KVRRawCollint> list(access->GetListInteger(Key(iName).get()));
    return list ? drftest::Ints(*list) : std::vector<int>{};
  }
  std::vector<double> Doubles(const char* iName) {
    std::vector<double> values;
    KVRISpecAttrKey_var key = Key(iName);
    // Positions in an attribute list start at 1 and run up to and including the size.
    for (int i = 1; i <= access->GetListSize(key.get()); ++i)
      values.push_back(access->GetDouble(key.get(), i));
    return values;
  }
  std::vector<std::string> Strings(const char* iName) {
    std::unique_ptr<KVRListValKVRUnicodeString> list(access->GetListString(Key(iName).get()));
    return list ? Texts(*list) : std::vector<std::string>{};
  }
  // Features are compared by their labels, which keeps the expected values readable as "A", "B"
  // and so on.
  std::vector<std::string> Labels(const char* iName) {
    KVRListValKVRBaseUnknown_var features;
    access->GetListFeature(Key(iName).get(), features);
    return FeatureNames(features);
  }
  void SetInts(const char* iName, const std::vector<int>& iValues) {
    KVRRawCollint list;
    for (int value : iValues)
      list.Append(value);
    // A failing ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_EQ(access->SetListInteger(Key(iName).get(), list), S_OK) << iName;
  }
  void SetFeatures(const char* iName, const std::vector<KVRBaseUnknown*>& iFeatures) {
    KVRISpecAttrKey_var key = Key(iName);
    // Cleared first, because writing by position would leave the tail of a longer old list in
    // place.
    access->ClearList(key.get());
    for (std::size_t i = 0; i < iFeatures.size(); ++i)
      ASSERT_EQ(access->SetSpecObjectAt(key.get(), iFeatures[i], static_cast<int>(i + 1)), S_OK);
  }
  KVRISpecAttrAccess_var access;
};

// The three texts a fresh component reads from the frame.
std::vector<std::string> ReadBack(kvrhost::ReferenceFrame* iFrame) {
  KVRIQDMDRFServices_var fresh = NewServices();
  fresh->InitWithTPS(iFrame);
  EXPECT_EQ(fresh->ReadDRFAttributes(), S_OK);
  std::vector<std::string> texts;
  for (int box = 1; box <= 3; ++box) {
    KVRUnicodeString text;
    fresh->GetBoxText(box, text);
    texts.push_back(text.ConvertToUTF8());
  }
  return texts;
}

} // namespace

TEST(DRFAttributes, IsoFormWrittenAndReadBack) {
  struct Case {
    const char *t1, *t2, *t3;
    std::vector<std::string> datums;
    // With n datums, compRules holds n-1 separators: 2 for a hyphen, 1 for a new compartment. In
    // collections a negative entry opens that many parentheses before its datum and a positive one
    // closes that many after it. Each closing parenthesis then takes its codes and a 0 from
    // collectionModifiers, as each datum does from modifiers.
    std::vector<int> compRules, collections, collectionModifiers, modifiers;
    std::vector<std::string> readBack;
  };
  // Traced for "((A-B)(L)-C)[CF]" and "D[DV]": the separators 2, 2, 1 give A-B-C and then D. The
  // entries -2, 1, 1, 0 open two parentheses at A and close one after B and one after C. The pairs
  // 3, 0 and 9, 0 put (L) on the inner group and [CF] on the outer, and in 0, 0, 0, 7, 0 only D
  // has a code.
  const Case cases[] = {
      {"A-B", "C", "D(M)", {"A", "B", "C", "D"}, {2, 1, 1}, {0, 0, 0, 0}, {}, {0, 0, 0, 1, 0},
       {"A-B", "C", "D(M)"}},
      {"(A-B)(M)", "", "", {"A", "B"}, {2}, {-1, 1}, {1, 0}, {0, 0}, {"(A-B)(M)", "", ""}},
      {"((A-B)(L)-C)[CF]", "D[DV]", "", {"A", "B", "C", "D"}, {2, 2, 1}, {-2, 1, 1, 0},
       {3, 0, 9, 0}, {0, 0, 0, 7, 0}, {"((A-B)(L)-C)[CF]", "D[DV]", ""}},
      // A projected datum keeps its text; a datum from a collection reads back parenthesised
      // when it carries a modifier.
      {"P(P)25", "E(M)", "A><", {"P", "E", "A"}, {1, 1}, {0, 0, 0}, {}, {8, 0, 1, 0, 13, 0},
       {"P(P)25", "(E-E)(M)", "A><"}},
      {"A[PT]", "B[SL]-C[PL]", "", {"A", "B", "C"}, {1, 2}, {0, 0, 0}, {}, {10, 0, 11, 0, 12, 0},
       {"A[PT]", "B[SL]-C[PL]", ""}},
  };
  for (const Case& c : cases) {
    // A new model for each case, so no list from the previous case can remain on the frame.
    RulesModel model;
    EXPECT_EQ(model.services->WriteISOAttributes(c.t1, c.t2, c.t3, 0), S_OK) << c.t1;
    FrameAttributes attributes(model.frame);
    EXPECT_EQ(attributes.Labels("Datums"), c.datums) << c.t1;
    EXPECT_EQ(attributes.Ints("CompRules"), c.compRules) << c.t1;
    EXPECT_EQ(attributes.Ints("Collections"), c.collections) << c.t1;
    EXPECT_EQ(attributes.Ints("CollectionModifiers"), c.collectionModifiers) << c.t1;
    EXPECT_EQ(attributes.Ints("Modifier"), c.modifiers) << c.t1;
    EXPECT_EQ(ReadBack(model.frame), c.readBack) << c.t1;
    // What the read gives, written and read again, comes back unchanged.
    EXPECT_EQ(model.services->WriteISOAttributes(c.readBack[0].c_str(), c.readBack[1].c_str(),
                                                 c.readBack[2].c_str(), 0),
              S_OK);
    EXPECT_EQ(ReadBack(model.frame), c.readBack) << c.t1;
  }
}

TEST(DRFAttributes, IsoWriteUnicityTextsAndFrameTTRS) {
  RulesModel model;
  ASSERT_EQ(model.services->WriteISOAttributes("A", "", "B", 0), S_OK);
  FrameAttributes attributes(model.frame);
  // The empty second text gives no entry, so the position in this list is not the number of the
  // box.
  EXPECT_EQ(attributes.Strings("DRFUnicityTexts"), (std::vector<std::string>{"A", "B"}));
  // The frame points at the TTRS of its datums.
  KVRITTRSList_var list;
  ASSERT_EQ(model.frame->GetTTRS(list.OutTyped()), S_OK);
  ASSERT_EQ(list->Size(), 1);
  EXPECT_EQ(list->At(0)->GetCompositionKind(), 1);
  // An empty compartment between two others is not kept: B opens the second one.
  EXPECT_EQ(ReadBack(model.frame), (std::vector<std::string>{"A", "B", ""}));
  // The set's object went to the analyser's context setter.
  int contexts = 0;
  // rfind with position 0 matches only at the start of the entry, which makes this a test for a
  // prefix; each match adds 1.
  for (const std::string& entry : kvrhost::CallLog::Entries())
    contexts += entry.rfind("AnalyserContext ", 0) == 0;
  EXPECT_EQ(contexts, 1);
}

TEST(DRFAttributes, IsoWriteFailures) {
  {
    // A text naming no datum of the set cannot be analysed: nothing is written.
    RulesModel model;
    EXPECT_EQ(model.services->WriteISOAttributes("A-X", "", "", 0), E_FAIL);
    // The known label A is not written on its own: one unknown label stops the write before the
    // first attribute.
    EXPECT_TRUE(FrameAttributes(model.frame).Labels("Datums").empty());
  }
  {
    // Without "Datums" the other attributes are still written, and the answer is E_FAIL.
    RulesModel model;
    model.frame->Undeclare("Datums");
    EXPECT_EQ(model.services->WriteISOAttributes("A-B", "", "", 0), E_FAIL);
    // The single 2 is the hyphen of "A-B", so the write went on past the missing attribute.
    EXPECT_EQ(FrameAttributes(model.frame).Ints("CompRules"), std::vector<int>{2});
  }
  {
    // A failing clear falls back to removing the entries one by one.
    RulesModel model;
    // Leaves three datums and two separators on the frame, longer lists than the next write needs.
    ASSERT_EQ(model.services->WriteISOAttributes("A-B-C", "", "", 0), S_OK);
    kvrhost::Session::Current()->Faults().Fail(kvrhost::FaultPoint::AttributeClear);
    ASSERT_EQ(model.services->WriteISOAttributes("D", "", "", 0), S_OK);
    EXPECT_EQ(FrameAttributes(model.frame).Labels("Datums"), std::vector<std::string>{"D"});
    // One datum has no separator. Anything left here would be a remainder of the 2, 2 from
    // "A-B-C".
    EXPECT_TRUE(FrameAttributes(model.frame).Ints("CompRules").empty());
  }
  {
    // No analyser, no annotation, an annotation that is no frame.
    RulesModel model;
    // Without component 21 there is nothing to encode the texts, so the write answers E_FAIL
    // although the frame and the text are valid.
    kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::TPS, 21);
    EXPECT_EQ(model.services->WriteISOAttributes("A", "", "", 0), E_FAIL);
    KVRIQDMDRFServices_var fresh = NewServices();
    EXPECT_EQ(fresh->WriteISOAttributes("A", "", "", 0), E_FAIL);
    fresh->InitWithTPS(model.A);
    EXPECT_EQ(fresh->WriteISOAttributes("A", "", "", 0), E_FAIL);
  }
}

// A read of inconsistent lists still answers S_OK and shows the problem through three empty texts,
// so the answer alone does not tell a caller that the frame was readable.
TEST(DRFAttributes, IsoReadOfMalformedLists) {
  struct Case {
    const char* what;
    std::vector<int> compRules, collections, collectionModifiers, modifiers;
    std::vector<std::string> texts;
  };
  // The datums are A, B and C throughout. A final group may lack its closing 0, as in 0, 0, 1,
  // which reads as "C(M)", but a final -1 spoils the whole read. Codes that the table does not
  // know are skipped and the datum keeps its bare label. INT_MIN has no positive counterpart in an
  // int, so an opening count must not simply be negated.
  const Case cases[] = {
      {"last group without terminator", {2, 1}, {0, 0, 0}, {}, {0, 0, 1}, {"A-B", "C(M)", ""}},
      {"last entry -1", {2, 1}, {0, 0, 0}, {}, {0, 0, 1, -1}, {"", "", ""}},
      {"-1 ends a group", {2, 1}, {0, 0, 0}, {}, {1, -1, 0, 0}, {"A(M)-B", "C", ""}},
      {"one collection entry short", {2, 1}, {0, 0}, {}, {0, 0, 0}, {"", "", ""}},
      {"too few separators", {2}, {0, 0, 0}, {}, {0, 0, 0}, {"", "", ""}},
      {"collection modifiers unclosed", {2, 1}, {-1, 1, 0}, {1}, {0, 0, 0}, {"(A-B)(M)", "C", ""}},
      {"collection modifiers short", {2, 1}, {-1, 1, 0}, {}, {0, 0, 0}, {"", "", ""}},
      {"a fourth compartment is ignored", {1, 1}, {0, 0, 0}, {}, {0, 0, 0}, {"A", "B", "C"}},
      {"codes outside the table", {2, 1}, {0, 0, 0}, {}, {2, 0, 99, 0, 5, 0}, {"A-B", "C", ""}},
      {"more ( than )", {2, 1}, {-2, 1, 0}, {0}, {0, 0, 0}, {"", "", ""}},
      {"an extreme opening count", {2, 1}, {INT_MIN, 1, 0}, {0}, {0, 0, 0}, {"", "", ""}},
      {"an extreme closing count", {2, 1}, {0, 0, INT_MAX}, {0}, {0, 0, 0}, {"", "", ""}},
  };
  for (const Case& c : cases) {
    RulesModel model;
    FrameAttributes attributes(model.frame);
    attributes.SetFeatures("Datums", {RulesModel::Object(model.A).get(),
                                      RulesModel::Object(model.B).get(),
                                      RulesModel::Object(model.C).get()});
    attributes.SetInts("CompRules", c.compRules);
    attributes.SetInts("Collections", c.collections);
    attributes.SetInts("CollectionModifiers", c.collectionModifiers);
    attributes.SetInts("Modifier", c.modifiers);
    // Text from before the read. Where empty texts are expected, this shows that a read that
    // rebuilds nothing still clears the box.
    model.services->StoreBoxText(1, "stale");
    EXPECT_EQ(model.services->ReadDRFAttributes(), S_OK) << c.what;
    std::vector<std::string> texts;
    for (int box = 1; box <= 3; ++box) {
      KVRUnicodeString text;
      model.services->GetBoxText(box, text);
      texts.push_back(text.ConvertToUTF8());
    }
    // All three boxes are compared, because an inconsistency in one list empties the compartments
    // it does not touch as well.
    EXPECT_EQ(texts, c.texts) << c.what;
  }
}

TEST(DRFAttributes, SituationFeaturesRoundTrip) {
  RulesModel model;
  KVRIQDMDynamicManagerForDRFSituationFeatures_var manager;
  ASSERT_EQ(model.services->GetSituationFeaturesManager(manager), S_OK);
  // The manager takes the box number by pointer, so the numbers need variables of their own.
  unsigned int box1 = 1, box2 = 2;
  kvrhost::TTRS* point = model.TTRS({model.sphere});
  kvrhost::TTRS* line = model.TTRS({model.hole1});
  // A feature is registered under the datum label, the modifier text and the box together. The
  // texts written below have to repeat all three, D[PT] in box 1 and A[SL] in box 2, for the write
  // to find it.
  ASSERT_EQ(manager->AddSituationFeature("D", "[PT]", &box1, model.Object(point)), S_OK);
  ASSERT_EQ(manager->AddSituationFeature("A", "[SL]", &box2, model.Object(line)), S_OK);
  ASSERT_EQ(model.services->WriteISOAttributes("D[PT]", "A[SL]", "", 1), S_OK);
  FrameAttributes attributes(model.frame);
  // One entry for each situation modifier in the texts, in this case [PT] and [SL].
  EXPECT_EQ(attributes.access->GetListSize(attributes.Key("SituationFeatures").get()), 2);

  // A fresh component registers them again with the rebuilt texts.
  KVRIQDMDRFServices_var fresh = NewServices();
  fresh->InitWithTPS(model.frame);
  ASSERT_EQ(fresh->ReadDRFAttributes(), S_OK);
  KVRIQDMDynamicManagerForDRFSituationFeatures_var read;
  ASSERT_EQ(fresh->GetSituationFeaturesManager(read), S_OK);
  KVRBaseUnknown_var feature;
  ASSERT_EQ(read->GetSituationFeature("D", "[PT]", &box1, feature.OutTyped()), S_OK);
  // Compares the identity of the objects: the read has to give back the very feature that was
  // registered, not an equal one.
  EXPECT_TRUE(KVRComCmp(feature, model.Object(point)));
  KVRBaseUnknown_var second;
  ASSERT_EQ(read->GetSituationFeature("A", "[SL]", &box2, second.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(second, model.Object(line)));

  // A feature missing from the manager is no feature to store: E_FAIL.
  EXPECT_EQ(model.services->WriteISOAttributes("D[PT]", "B[PL]", "", 1), E_FAIL);

  // Three situation modifiers but two features: the texts, and no feature registered.
  attributes.SetFeatures("SituationFeatures", {model.Object(point).get(), model.Object(line).get()});
  // The lists have to agree with each other again after the write above: three datums, two
  // separators and three collection entries. A shorter collection list would empty the texts and
  // hide what is tested here.
  attributes.SetInts("Modifier", {10, 0, 11, 0, 12, 0});
  attributes.SetInts("CompRules", {1, 1});
  attributes.SetInts("Collections", {0, 0, 0});
  attributes.SetFeatures("Datums", {model.Object(model.D).get(), model.Object(model.A).get(),
                                    model.Object(model.B).get()});
  KVRIQDMDRFServices_var third = NewServices();
  third->InitWithTPS(model.frame);
  ASSERT_EQ(third->ReadDRFAttributes(), S_OK);
  KVRUnicodeString text;
  third->GetBoxText(3, text);
  // The texts do not depend on the features: the third box is rebuilt although its [PL] has no
  // feature.
  EXPECT_EQ(text.ConvertToUTF8(), "B[PL]");
  KVRIQDMDynamicManagerForDRFSituationFeatures_var none;
  third->GetSituationFeaturesManager(none);
  // Starts at 9 so that the 0 below is known to come from the manager.
  unsigned int count = 9;
  none->GetSituationFeatureCount(&count);
  EXPECT_EQ(count, 0u);
}

TEST(DRFAttributes, LegacyFormRoundTrip) {
  RulesModel model("ASME", 2);
  KVRTPSDRFServicesImpl* s = model.Services();
  // The writing component collects the datums of the set by an explicit call. The reading
  // component further down does without it, because its read collects them itself.
  s->CollectSetDatums();
  // The frame's texts give the identifiers on reading.
  model.frame->SetBoxTexts(L"A(M)[0.2]-B-C", L"D(L)>", L"K(F)", nullptr);
  model.services->SetBoxText(1, "A(M)[0.2]-B-C");
  model.services->SetBoxText(2, "D(L)>");
  model.services->SetBoxText(3, "K(F)");
  model.services->SetDegreesOfFreedom(2, 5);
  ASSERT_EQ(model.services->WriteDRFAttributes(), S_OK);
  FrameAttributes attributes(model.frame);
  // One code per identifier and no closing 0, unlike the ISO form: A has 2, B and C have 0, D has
  // 3 and K has 0. Here (M) with a value is 2, and (F) gives no code because it goes to
  // "FreeState".
  EXPECT_EQ(attributes.Ints("Modifier"), (std::vector<int>{2, 0, 0, 3, 0}));
  ASSERT_EQ(attributes.Doubles("BoundaryValue").size(), 5u);
  // The 0.2 of the text is stored divided by 1000, as 0.0002.
  EXPECT_DOUBLE_EQ(attributes.Doubles("BoundaryValue")[0], 0.0002);
  // The translation, free state and degrees of freedom have one entry per box, not per identifier:
  // the > of "D(L)>" sets entry 2 here, and the (F) of "K(F)" sets entry 3 of the next list.
  EXPECT_EQ(attributes.Ints("DatumTranslation"), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(attributes.Ints("FreeState"), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(attributes.Ints("DegreesOfFreedom"), (std::vector<int>{0, 5, 0}));
  EXPECT_EQ(attributes.Strings("DRFUnicityTexts").size(), 3u);
  EXPECT_EQ(attributes.Strings("DRFUnicityTexts")[1], "D(L)>");

  KVRIQDMDRFServices_var fresh = NewServices();
  fresh->InitWithTPS(model.frame);
  ASSERT_EQ(fresh->ReadDRFAttributes(), S_OK);
  KVRTPSDRFServicesImpl* read = Impl(fresh);
  EXPECT_EQ(Texts(read->BoxIdentifiers(1)), (std::vector<std::string>{"A", "B", "C"}));
  // The flat list of five codes is divided by the number of identifiers in each text, so A-B-C
  // takes the first three and D the fourth.
  EXPECT_EQ(drftest::Ints(read->BoxModifiers(1)), (std::vector<int>{2, 0, 0}));
  EXPECT_EQ(drftest::Ints(read->BoxModifiers(2)), std::vector<int>{3});
  double value = 0;
  fresh->GetBoundaryValue(1, 1, &value);
  EXPECT_DOUBLE_EQ(value, 0.0002);
  KVRBoolean flag = 0;
  fresh->GetDatumTranslation(2, &flag);
  EXPECT_EQ(flag, 1);
  fresh->GetFreeState(3, &flag);
  EXPECT_EQ(flag, 1);
  unsigned int mask = 0;
  fresh->GetDegreesOfFreedom(2, &mask);
  EXPECT_EQ(mask, 5u);
  // The pool was collected for the read.
  EXPECT_EQ(read->AvailableIdentifiers().Size(), 9);

  // An emptied frame keeps the unicity texts it had.
  model.services->ResetBoxes();
  ASSERT_EQ(model.services->WriteDRFAttributes(), S_OK);
  EXPECT_EQ(attributes.Strings("DRFUnicityTexts").size(), 3u);
  // The codes are emptied by the same write that leaves the unicity texts alone.
  EXPECT_TRUE(attributes.Ints("Modifier").empty());
}

TEST(DRFAttributes, LegacyReadEdgeCases) {
  {
    // Entries 1 to 3 of the codes go to box 1, entry 4 to box 2.
    RulesModel model("ASME", 2);
    model.frame->SetBoxTexts(L"A-B-C", L"D", L"", nullptr);
    FrameAttributes attributes(model.frame);
    // Four codes for the four labels A, B, C and D. The boundary values below need four entries
    // too, or the read would reset everything.
    attributes.SetInts("Modifier", {1, 3, 5, 6});
    KVRISpecAttrKey_var values = attributes.Key("BoundaryValue");
    attributes.access->SetListDouble(values.get(), {0.1, 0.2, 0.3, 0.4});
    attributes.SetInts("DatumTranslation", {0, 1, 1});
    attributes.SetInts("DegreesOfFreedom", {1, 2, 4});
    ASSERT_EQ(model.services->ReadDRFAttributes(), S_OK);
    KVRTPSDRFServicesImpl* s = model.Services();
    EXPECT_EQ(drftest::Ints(s->BoxModifiers(1)), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(drftest::Ints(s->BoxModifiers(2)), std::vector<int>{6});
    EXPECT_EQ(s->BoxDOFMask(3), 4u);
    // The codes read within their lists only: an identifier beyond them reads code 0.
    model.frame->SetBoxTexts(L"A-B-C", L"D-E", L"", nullptr);
    ASSERT_EQ(model.services->ReadDRFAttributes(), S_OK);
    EXPECT_EQ(drftest::Ints(s->BoxModifiers(2)), (std::vector<int>{6, 0}));
    // Counts that differ: every code 0 and every flag and mask reset.
    attributes.SetInts("Modifier", {1, 3});
    ASSERT_EQ(model.services->ReadDRFAttributes(), S_OK);
    EXPECT_EQ(drftest::Ints(s->BoxModifiers(1)), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(s->BoxDOFMask(3), 0u);
  }
  {
    // A missing text parameter leaves the identifiers empty; the box values are still read.
    RulesModel model("ASME", 2);
    model.frame->NoTextParameter(2);
    FrameAttributes attributes(model.frame);
    attributes.SetInts("Modifier", {1});
    attributes.access->SetListDouble(attributes.Key("BoundaryValue").get(), {0.1});
    attributes.SetInts("DatumTranslation", {0, 1, 0});
    attributes.SetInts("DegreesOfFreedom", {0, 3, 0});
    ASSERT_EQ(model.services->ReadDRFAttributes(), S_OK);
    KVRTPSDRFServicesImpl* s = model.Services();
    // Box 1 is emptied as well, although its own text can still be read as "A" below: the
    // identifiers are taken from all three texts or from none.
    EXPECT_EQ(s->BoxIdentifiers(1).Size(), 0);
    EXPECT_EQ(s->BoxDOFMask(2), 3u);
    wchar_t* text = nullptr;
    EXPECT_EQ(s->ReadFrameBoxText(2, &text), E_FAIL);
    // A missing output pointer is refused as a bad argument, whereas the missing parameter above
    // is a failed read.
    EXPECT_EQ(s->ReadFrameBoxText(1, nullptr), E_INVALIDARG);
    EXPECT_EQ(s->ReadFrameBoxText(1, &text), S_OK);
    EXPECT_STREQ(text, L"A");
    KVRFreeWideString(text);
  }
  {
    // Undeclared attributes are skipped on writing and on reading.
    RulesModel model("ASME", 2);
    for (const char* name : {"Modifier", "BoundaryValue", "DatumTranslation", "DegreesOfFreedom",
                             "AxisSystem", "DRFUnicityTexts", "FreeState"})
      model.frame->Undeclare(name);
    model.services->SetBoxText(1, "A(M)");
    EXPECT_EQ(model.services->WriteDRFAttributes(), S_OK);
    EXPECT_EQ(model.services->ReadDRFAttributes(), S_OK);
    // The label A comes from the frame's text, so box 1 has one identifier; the (M) had no
    // attribute to be kept in and reads back as code 0.
    EXPECT_EQ(drftest::Ints(model.Services()->BoxModifiers(1)), std::vector<int>{0});
  }
}

TEST(DRFAttributes, AxisSystemLinkAndAttribute) {
  RulesModel model;
  model.services->StoreBoxText(1, "A");
  model.services->StoreBoxText(2, "B");
  model.services->StoreBoxText(3, "C");
  // The axis system is built before the two writes, because they link to it and store it.
  ASSERT_EQ(model.services->BuildAxisSystem(nullptr), S_OK);
  kvrhost::CallLog::Clear();
  // This order matters: the ISO write gives the frame the TTRS that the legacy write then links.
  // The log was cleared before, so only links made by these two writes are counted.
  ASSERT_EQ(model.services->WriteISOAttributes("A", "B", "C", 1), S_OK);
  ASSERT_EQ(model.services->WriteDRFAttributes(), S_OK);
  // The frame's first TTRS (given by the first write, linked by the second) became a related
  // TTRS of the axis-system TTRS.
  int links = 0;
  for (const std::string& entry : kvrhost::CallLog::Entries())
    links += entry.rfind("AddRelatedTTRS ", 0) == 0;
  EXPECT_EQ(links, 1);
  auto* axis = dynamic_cast<kvrhost::TTRS*>(model.Services()->AxisSystemTTRS());
  ASSERT_TRUE(axis);
  KVRITTRSList_var list;
  model.frame->GetTTRS(list.OutTyped());
  // Both writes have run by now and the TTRS is still related only once.
  ASSERT_EQ(axis->RelatedTTRS().size(), 1u);
  EXPECT_EQ(axis->RelatedTTRS()[0], list->At(0)->GetImpl());
  // "AxisSystem" holds the reference-frame TTRS.
  FrameAttributes attributes(model.frame);
  KVRBaseUnknown_var stored;
  ASSERT_EQ(attributes.access->GetSpecObject(attributes.Key("AxisSystem").get(), stored.OutTyped()),
            S_OK);
  // The stored object is the TTRS of the reference frame, not the axis-system TTRS that received
  // the link above.
  EXPECT_TRUE(KVRComCmp(stored, KVRBaseUnknown_var(model.Services()->ReferenceFrameTTRS())));
}

TEST(DRFAttributes, UpdateFromTexts) {
  {
    RulesModel model;
    kvrhost::CallLog::Clear();
    // The frame is a required argument, so null is refused; the component's own annotation does
    // not stand in for it.
    EXPECT_EQ(model.services->UpdateDRFFromTexts(nullptr, "A", "", ""), E_INVALIDARG);
    EXPECT_EQ(model.services->UpdateDRFFromTexts(RulesModel::Object(model.frame), "A-B", "",
                                                 "D(M)"),
              S_OK);
    // The empty second text keeps box 2 but goes to the frame as it is.
    EXPECT_EQ(kvrhost::CallLog::Count("SetBoxTexts A-B||D(M)"), 1);
    // The attributes and the frame's texts differ in position: the attributes do not keep an empty
    // compartment, so D(M) reads back in box 2, while the frame still shows it as its third text.
    EXPECT_EQ(ReadBack(model.frame), (std::vector<std::string>{"A-B", "D(M)", ""}));
    EXPECT_EQ(model.frame->BoxText(3).ConvertToUTF8(), "D(M)");
  }
  {
    RulesModel model("ASME", 2);
    // Gives box 2 a content that the empty second text of the update could overwrite.
    model.services->SetBoxText(2, "B");
    EXPECT_EQ(model.services->UpdateDRFFromTexts(RulesModel::Object(model.frame), "A(M)", "", "C"),
              S_OK);
    // An empty text leaves its box in the component as it was, so B survives the update.
    EXPECT_EQ(Texts(model.Services()->BoxIdentifiers(2)), std::vector<std::string>{"B"});
    KVRIQDMDRFServices_var fresh = NewServices();
    fresh->InitWithTPS(model.frame);
    fresh->ReadDRFAttributes();
    EXPECT_EQ(Texts(Impl(fresh)->BoxIdentifiers(1)), std::vector<std::string>{"A"});
    // The frame received the second text as empty, so a fresh component finds no label there,
    // although the updating component still holds B.
    EXPECT_EQ(Impl(fresh)->BoxIdentifiers(2).Size(), 0);
    // A plain (M) has code 1; the same modifier with a boundary value, as in "A(M)[0.2]" above,
    // has code 2.
    EXPECT_EQ(drftest::Ints(Impl(fresh)->BoxModifiers(1)), std::vector<int>{1});
  }
}
