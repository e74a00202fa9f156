// The host's datum-reference analyser (component 21) and the frame's own texts and datums, as
// the frame attributes rely on them: the identifier split of legacy texts, the encodings of
// ISO 5459:2011 texts, and texts that cannot be encoded.
#include "DRFRulesModel.h"

#include "drafting/AnnotationFormats.h"
#include "fixture/CallLog.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPSDatumReferenceAnalyser.h"
#include "tolerancing/KVRITPSList.h"
#include "system/KVRAllocString.h"

#include <gtest/gtest.h>
#include "KVRTestSupport.h"

using namespace drftest;

namespace {

// Whether the instantiation worked is judged by the handle, so a caller can receive null. The
// annotation is set before the analyser is handed out, because labels are looked up in that
// annotation's set.
KVRITPSDatumReferenceAnalyser_var Analyser(kvrhost::Annotation* iAnnotation) {
  KVRITPSDatumReferenceAnalyser_var analyser;
  KVRTPSInstantiateComponent(21, analyser.Out());
  if (analyser)
    analyser->SetAnnotation(RulesModel::Object(iAnnotation).get());
  return analyser;
}

} // namespace

// The split only cuts out labels and answers S_OK even for texts that AnalyseTexts refuses in the
// next test, such as "(M)A" and "A-".
TEST(DRFAnalyserStandIn, SplitGivesTheFirstLabelOfEachItem) {
  RulesModel model("ASME", 2);
  KVRITPSDatumReferenceAnalyser_var analyser = Analyser(model.frame);
  ASSERT_TRUE(analyser);
  struct Case {
    const char* text;
    std::vector<std::string> identifiers;
  };
  // A hyphen inside brackets separates nothing: "A(M)[2]-B(M)[1e-3]" has two hyphens but yields
  // just A and B. Text after the label of an item, such as [BSC] or >, yields no identifier
  // either.
  const Case cases[] = {
      {"(M)A", {"A"}},
      {"A(M)[2]-B(M)[1e-3]", {"A", "B"}},
      {"A(M)[S(/)0.2]-B[BSC]>", {"A", "B"}},
      {"D(F)", {"D"}},
      {"X1-Y", {"X1", "Y"}}, // labels the set does not know are still identifiers
      {"A-", {"A"}},
      {"-", {}},
      {"", {}},
      {"E-E", {"E-E"}}, // a collection text, longest first
  };
  for (const Case& c : cases) {
    KVRListValKVRUnicodeString identifiers;
    // An entry placed beforehand shows that the split appends to the caller's list and does not
    // clear it.
    identifiers.Append("kept");
    EXPECT_EQ(analyser->SplitIdentifiers(c.text, identifiers), S_OK);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), c.identifiers.begin(), c.identifiers.end());
    EXPECT_EQ(Texts(identifiers), expected) << c.text;
  }
}

TEST(DRFAnalyserStandIn, TextsThatCannotBeEncoded) {
  RulesModel model;
  KVRITPSDatumReferenceAnalyser_var analyser = Analyser(model.frame);
  // Besides the unknown label X, these break the grammar: a hyphen without a neighbour, two labels
  // without a hyphen, unbalanced parentheses, or a modifier before its label. "(A)(M)" also fails
  // here, so parentheses around a single datum have to be removed before a text is encoded.
  const char* texts[] = {"X", "A-", "-A", "AB", "(A", "A)", "(A)(M)", "(M)A", "A((B)", ")A"};
  for (const char* text : texts) {
    KVRListValKVRBaseUnknown_var datums;
    KVRRawCollint rules, collections, collectionModifiers, modifiers;
    KVRListValKVRUnicodeString unicity;
    // Null at the start, so the check after the call shows that a failed analysis hands out no
    // frame and leaves nothing to release.
    IUnknown* frame = nullptr;
    EXPECT_EQ(analyser->AnalyseTexts(text, "", "", datums, rules, collections,
                                     collectionModifiers, modifiers, unicity, &frame, 0),
              E_FAIL)
        << text;
    EXPECT_EQ(frame, nullptr);
  }
}

TEST(DRFAnalyserStandIn, EncodingsAndFrameTTRS) {
  RulesModel model;
  KVRITPSDatumReferenceAnalyser_var analyser = Analyser(model.frame);
  KVRListValKVRBaseUnknown_var datums;
  KVRRawCollint rules, collections, collectionModifiers, modifiers;
  KVRListValKVRUnicodeString unicity;
  IUnknown* frame = nullptr;
  ASSERT_EQ(analyser->AnalyseTexts("(E-E)(M)", "P(P)25-A", "", datums, rules, collections,
                                   collectionModifiers, modifiers, unicity, &frame, 0),
            S_OK);
  EXPECT_EQ(FeatureNames(datums), (std::vector<std::string>{"E", "P", "A"}));
  // The rules are the separators between consecutive datums, 2 for a hyphen and 1 for a new
  // compartment. E, P and A need two of them: 1 between E and P, then 2 between P and A.
  EXPECT_EQ(Ints(rules), (std::vector<int>{1, 2}));
  // One entry per datum. The parentheses of "(E-E)" are not counted, because E-E is the text of
  // one datum and not a group of two.
  EXPECT_EQ(Ints(collections), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(Ints(collectionModifiers).empty());
  // Each datum gives its code, if it has one, and then a closing 0: E gives 1, 0 for (M), P gives
  // 8, 0 for (P), and A gives only 0.
  EXPECT_EQ(Ints(modifiers), (std::vector<int>{1, 0, 8, 0, 0}));
  EXPECT_EQ(Texts(unicity), (std::vector<std::string>{"(E-E)(M)", "P(P)25-A"}));
  ASSERT_NE(frame, nullptr);
  // The frame is returned as a raw interface pointer, so the reference has to be given back by
  // hand.
  frame->Release();
}

TEST(DRFAnalyserStandIn, FrameTextsAndDatums) {
  RulesModel model;
  // Clearing the log first makes the count below refer to this one SetBoxTexts call.
  kvrhost::CallLog::Clear();
  wchar_t* answer = nullptr;
  ASSERT_EQ(model.frame->SetBoxTexts(L"A-B", nullptr, L"E-E(M)", &answer), S_OK);
  EXPECT_STREQ(answer, L"A-B||E-E(M)");
  // Texts handed out through a wchar_t pointer belong to the caller, who frees them with
  // KVRFreeWideString.
  KVRFreeWideString(answer);
  EXPECT_EQ(kvrhost::CallLog::Count("SetBoxTexts A-B||E-E(M)"), 1);
  wchar_t *t1 = nullptr, *t2 = nullptr, *t3 = nullptr;
  ASSERT_EQ(model.frame->GetBoxTexts(&t1, &t2, &t3), S_OK);
  EXPECT_STREQ(t1, L"A-B");
  EXPECT_STREQ(t2, L"");
  EXPECT_STREQ(t3, L"E-E(M)");
  for (wchar_t* text : {t1, t2, t3})
    KVRFreeWideString(text);
  KVRITPSList_var datums;
  ASSERT_EQ(model.frame->GetDatums(datums.OutTyped()), S_OK);
  // The datums of the whole frame are counted: A and B from the first text and E, whose own text
  // is E-E, from the third.
  EXPECT_EQ(datums->Size(), 3);
  KVRListValKVRBaseUnknown_var third;
  EXPECT_EQ(model.frame->GetBoxDatums(3, third), S_OK);
  EXPECT_EQ(FeatureNames(third), std::vector<std::string>{"E"});
  EXPECT_EQ(model.frame->GetBoxDatums(4, third), E_INVALIDARG);
  // Without its second parameter the frame reads an empty second text.
  model.frame->NoTextParameter(2);
  // The call still succeeds without the parameter, "B" is dropped, and "C" keeps its place as
  // third text. The answer pointer may be null.
  ASSERT_EQ(model.frame->SetBoxTexts(L"A", L"B", L"C", nullptr), S_OK);
  EXPECT_EQ(model.frame->BoxText(2).ConvertToUTF8(), "");
  EXPECT_EQ(model.frame->BoxText(3).ConvertToUTF8(), "C");
}

TEST(DRFAnalyserStandIn, NumericalDisplayPropertyOfAFrame) {
  RulesModel model;
  KVRIProperty_var property = RulesModel::Object(model.frame);
  ASSERT_TRUE(property);
  EXPECT_EQ(property->is_property_defined("TPSTolNumDisplay"), 0);
  // The property handle was obtained before this definition and still reports it afterwards, so
  // the state is looked up at each query.
  kvrhost::AnnotationFormats::Of(RulesModel::Object(model.frame).get())->DefineNumDisplay();
  EXPECT_EQ(property->is_property_defined("TPSTolNumDisplay"), 1);
}

TEST(DRFAnalyserStandIn, DeletedAndLaterProjectedDatums) {
  RulesModel model;
  KVRITPSDatumReferenceAnalyser_var analyser = Analyser(model.frame);
  // Each call gets fresh lists and releases the frame it receives, so only the answer and the
  // modifiers reach the test and no result leaks into the next call.
  auto analyse = [&](const char* iText, std::vector<int>* oModifiers = nullptr) {
    KVRListValKVRBaseUnknown_var datums;
    KVRRawCollint rules, collections, collectionModifiers, modifiers;
    KVRListValKVRUnicodeString unicity;
    IUnknown* frame = nullptr;
    const HRESULT hr = analyser->AnalyseTexts(iText, "", "", datums, rules, collections,
                                              collectionModifiers, modifiers, unicity, &frame, 0);
    if (frame)
      frame->Release();
    if (oModifiers)
      *oModifiers = Ints(modifiers);
    return hr;
  };
  // A datum given a projected extension once in the set reads its projected text.
  kvrhost::DatumAnnotation* late = model.builder.Datum(model.set, "L");
  late->Projected(5);
  std::vector<int> modifiers;
  EXPECT_EQ(analyse("L(P)5", &modifiers), S_OK);
  EXPECT_EQ(modifiers, (std::vector<int>{8, 0}));
  // A deleted datum names nothing.
  model.B->Delete();
  // One deleted label fails the whole text, while A alone still passes, which shows that the
  // failure comes from B.
  EXPECT_EQ(analyse("A-B"), E_FAIL);
  EXPECT_EQ(analyse("A"), S_OK);
}
