// The compartment-text grammar over fixed vocabularies: tokens, diagnostics and normal forms.
#include "drf/KVRTPSDRFTextGrammar.h"
#include "drf/KVRTPSDRFVocabularies.h"
#include "feature/PartFeature.h"
#include "fixture/ModelBuilder.h"
#include "math/KVRMathConstants.h"
#include "system/KVRMsgCatalog.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/DatumAnnotation.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/KVRTTRSGeometryServices.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

KVRTPSDRFDatum Simple(const char16_t* iLabel) {
  KVRTPSDRFDatum datum;
  datum.hasLabel = true;
  datum.label = iLabel;
  return datum;
}

KVRTPSDRFDatum Collection(const char16_t* iLabel, const char16_t* iText) {
  KVRTPSDRFDatum datum = Simple(iLabel);
  datum.fromCollection = true;
  datum.collectionText = iText;
  return datum;
}

KVRTPSDRFDatum Contacting(KVRTPSDRFDatum iDatum) {
  iDatum.contacting = true;
  return iDatum;
}

KVRTPSDRFDatum Projected(KVRTPSDRFDatum iDatum, const char16_t* iText) {
  iDatum.projected = true;
  iDatum.projectedText = iText;
  iDatum.givesProjectedValue = true;
  return iDatum;
}

// Datums A, B and D are simple; E is established from a collection written E-E.
KVRTPSDRFDatums StandardSet() {
  return {Simple(u"A"), Simple(u"B"), Simple(u"D"), Collection(u"E", u"E-E")};
}

std::u16string U(const char* iText) {
  return KVRUnicodeString(iText).GetUnits();
}

std::string Describe(const KVRTPSDRFTokens& iTokens) {
  std::string text;
  for (const KVRTPSDRFToken& token : iTokens)
    text += "[" + std::to_string(token.kind) + "," + std::to_string(token.identification) + "," +
            KVRTPSDRFNarrow(token.text) + "]";
  return text;
}

std::string Message(const char* iKey, const char* iParameter) {
  KVRUnicodeString parameter(iParameter ? iParameter : "");
  return KVRMsgCatalog::BuildMessage("KVRTPSCommand", iKey, iParameter ? &parameter : nullptr,
                                     iParameter ? 1 : 0)
      .ConvertToUTF8();
}

} // namespace

TEST(DRFTokenizer, CutsTextsIntoTokens) {
  const KVRTPSDRFDatums datums = {Simple(u"A"), Simple(u"B"), Contacting(Simple(u"C")),
                                  Collection(u"E", u"E-E")};
  const KVRTPSDRFTextGrammar grammar(datums);
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      {"A B", "[1,0,A][0,0, ][1,0,B]"},
      {"AB", "[1,0,A][1,0,B]"},
      {"AX", "[1,0,A][0,0,X]"},
      {"X(M)Y", "[0,0,X][2,2,(M)][0,0,Y]"},
      {"XY", "[0,0,XY]"},
      // Mode 0 never appends "[CF]": the contacting datum and the modifier are two tokens.
      {"C[CF]", "[1,1,C][2,5,[CF]]"},
      // Longest first: a collection identifier wins over its parenthesis and hyphen.
      {"(E-E)(M)", "[1,6,(E-E)][2,2,(M)]"},
      {"E-E(M)", "[1,3,E-E][2,2,(M)]"},
      {"(A-B)", "[3,0,(][1,0,A][5,0,-][1,0,B][4,0,)]"},
      {"A(M)(L)[DV]><", "[1,0,A][2,2,(M)][2,3,(L)][2,1,[DV]][2,9,><]"},
      {"(A)(M)", "[3,0,(][1,0,A][4,0,)][2,2,(M)]"},
      {"a", "[0,0,a]"},
  };
  for (const Case& c : cases) {
    KVRTPSDRFTokens tokens;
    EXPECT_EQ(grammar.Tokenize(U(c.text), tokens), S_OK) << c.text;
    EXPECT_EQ(Describe(tokens), c.tokens) << c.text;
    EXPECT_EQ(KVRTPSDRFJoinTokens(tokens), U(c.text)) << c.text;
  }
}

TEST(DRFTokenizer, EmptyTextAnswersFalseAndKeepsTheLists) {
  const KVRTPSDRFTextGrammar grammar(StandardSet());
  KVRTPSDRFTokens tokens = {{KVRTPSDRFIdentifier, 0, u"A"}};
  EXPECT_EQ(grammar.Tokenize(u"", tokens), S_FALSE);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].text, u"A");
}

TEST(DRFVocabularies, IdentifiersLongestFirstWithKinds) {
  // A simple datum listed first, then a datum from a collection labelled B written B-B.
  const KVRTPSDRFDatums datums = {Simple(u"A"), Collection(u"B", u"B-B")};
  const KVRTPSDRFVocabulary mode0 = BuildIdentifierVocabulary(datums, 0, 1);
  EXPECT_EQ(mode0.texts, (std::vector<std::u16string>{u"(B-B)", u"B-B", u"A"}));
  EXPECT_EQ(mode0.kinds, (std::vector<int>{6, 3, 0}));
  EXPECT_EQ(mode0.datums, (std::vector<int>{1, 1, 0}));
  const KVRTPSDRFVocabulary mode1 = BuildIdentifierVocabulary(datums, 1, 1);
  EXPECT_EQ(mode1.texts, (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(mode1.kinds, (std::vector<int>{0, 3}));

  const KVRTPSDRFTextGrammar grammar(datums);
  KVRTPSDRFTokens tokens;
  ASSERT_EQ(grammar.Tokenize(u"B-B(M)", tokens), S_OK);
  EXPECT_EQ(Describe(tokens), "[1,3,B-B][2,2,(M)]");
}

TEST(DRFVocabularies, EqualLengthsLandAfterTheFirstOfTheirLength) {
  const KVRTPSDRFVocabulary mode0 =
      BuildIdentifierVocabulary({Simple(u"A"), Simple(u"B"), Simple(u"CC"), Simple(u"D")}, 0, 1);
  EXPECT_EQ(mode0.texts, (std::vector<std::u16string>{u"CC", u"A", u"D", u"B"}));
}

TEST(DRFVocabularies, DisplayFormsAndProjectedValues) {
  const KVRTPSDRFDatums datums = {Contacting(Simple(u"A")), Projected(Simple(u"P"), u"(P)25"),
                                  Contacting(Collection(u"E", u"E-E")),
                                  Projected(Collection(u"F", u"F-F"), u"(P)10")};
  EXPECT_EQ(BuildIdentifierVocabulary(datums, 2, 0).texts,
            (std::vector<std::u16string>{u"A[CF]", u"P(P)25", u"(E-E)[CF]", u"(F-F)(P)10"}));
  EXPECT_EQ(BuildIdentifierVocabulary(datums, 2, 1).texts,
            (std::vector<std::u16string>{u"A[CF]", u"P", u"(E-E)[CF]", u"F-F"}));
  EXPECT_EQ(BuildIdentifierVocabulary(datums, 0, 1).kinds, (std::vector<int>{7, 8, 4, 5, 1, 2}));

  const KVRTPSDRFVocabulary modifiers = BuildModifierVocabulary(datums);
  ASSERT_EQ(modifiers.Size(), 11);
  EXPECT_EQ(modifiers.texts[0], u"(P)25");
  EXPECT_EQ(modifiers.texts[1], u"(P)10");
  EXPECT_EQ(modifiers.texts[2], u"(P)");
  EXPECT_EQ(modifiers.kinds, (std::vector<int>{4, 4, 4, 2, 3, 5, 6, 7, 8, 1, 9}));

  // A text starting with a projected value is cut at the end of that value.
  const KVRTPSDRFTextGrammar grammar(datums);
  KVRTPSDRFTokens tokens;
  ASSERT_EQ(grammar.Tokenize(u"P(P)25(M)", tokens), S_OK);
  EXPECT_EQ(Describe(tokens), "[1,2,P][2,4,(P)25][2,2,(M)]");
  ASSERT_EQ(grammar.Tokenize(u"P(P)2", tokens), S_OK);
  EXPECT_EQ(Describe(tokens), "[1,2,P][2,4,(P)][0,0,2]");
}

TEST(DRFDiagnostics, KeysAndParametersInCheckOrder) {
  const KVRTPSDRFTextGrammar grammar({Simple(u"A"), Simple(u"B"), Collection(u"E", u"E-E")});
  struct Case {
    const char* text;
    const char* identifiersKey; // null: S_OK
    const char* identifiersParameter;
    const char* parenthesesKey;
    const char* parenthesesParameter;
  } cases[] = {
      {"", "KVRTPSRefFrame.ErrorIdentifierDatumNotAvail", nullptr, nullptr, nullptr},
      {"(M)", "KVRTPSRefFrame.ErrorIdentifierDatumNotAvail", nullptr, nullptr, nullptr},
      {"A B", "KVRTPSRefFrame.ErrorIdentifierSingleCG", " ", nullptr, nullptr},
      {"A X-Y", "KVRTPSRefFrame.ErrorIdentifierManyCG", " X, Y",
       "KVRTPSRefFrame.ErrorHYPrecededByDForRP", "-"},
      {"E", "KVRTPSRefFrame.ErrorIdentifierCGPattrnFeature", "E", nullptr, nullptr},
      {"E-E", nullptr, nullptr, nullptr, nullptr},
      {"(A", nullptr, nullptr, "KVRTPSRefFrame.ErrorLPRPCompatibility", nullptr},
      {"A)", nullptr, nullptr, "KVRTPSRefFrame.ErrorLPRPCompatibility", nullptr},
      {"(-A", nullptr, nullptr, "KVRTPSRefFrame.ErrorLPFollowedByDForLP", "(-"},
      {"A--B", nullptr, nullptr, "KVRTPSRefFrame.ErrorHYPrecededByDForRP", "-"},
      {"A-B-", nullptr, nullptr, "KVRTPSRefFrame.ErrorHYFollowedByDForLP", "-"},
      {"A-)B", nullptr, nullptr, "KVRTPSRefFrame.ErrorHYFollowedByDForLP", "-)"},
      {")A", nullptr, nullptr, "KVRTPSRefFrame.ErrorRPPrecededByDForRP", ")"},
      {"(A-)(M)", nullptr, nullptr, "KVRTPSRefFrame.ErrorHYFollowedByDForLP", "-)"},
      {"(M)-A", nullptr, nullptr, "KVRTPSRefFrame.ErrorHYPrecededByDForRP", "(M)-"},
      {"AB", nullptr, nullptr, "KVRTPSRefFrame.ErrorDFsSeperatedByHY", "AB"},
      {"A(M)B", nullptr, nullptr, "KVRTPSRefFrame.ErrorDFsSeperatedByHY", "A(M)B"},
      {"(A)-(B)(", nullptr, nullptr, "KVRTPSRefFrame.ErrorLPFollowedByDForLP", "("},
      {"A(M)-B", nullptr, nullptr, nullptr, nullptr},
      {"(A-B)(M)-E-E", nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    KVRUnicodeString message("stale");
    const HRESULT identifiers = grammar.CheckIdentifiers(U(c.text), message);
    EXPECT_EQ(identifiers, c.identifiersKey ? E_FAIL : S_OK) << c.text;
    EXPECT_EQ(message.ConvertToUTF8(),
              c.identifiersKey ? Message(c.identifiersKey, c.identifiersParameter) : "")
        << c.text;
    message = KVRUnicodeString("stale");
    const HRESULT parentheses = grammar.CheckParentheses(U(c.text), message);
    EXPECT_EQ(parentheses, c.parenthesesKey ? E_FAIL : S_OK) << c.text;
    EXPECT_EQ(message.ConvertToUTF8(),
              c.parenthesesKey ? Message(c.parenthesesKey, c.parenthesesParameter) : "")
        << c.text;
  }
}

TEST(DRFDiagnostics, MessagesCarryTheCatalogText) {
  const KVRTPSDRFTextGrammar grammar(StandardSet());
  KVRUnicodeString message;
  ASSERT_EQ(grammar.CheckIdentifiers(u"E", message), E_FAIL);
  EXPECT_EQ(message.ConvertToUTF8().rfind("E is  the identifier of a datum feature", 0), 0u);
  EXPECT_NE(message.ConvertToUTF8().find("hyphen: E-E."), std::string::npos);
}

TEST(DRFNormalisation, CanonicalForms) {
  const KVRTPSDRFTextGrammar grammar(StandardSet());
  struct Case {
    const char* text;
    const char* normal;
  } cases[] = {
      {"(A-B)", "A-B"},
      {"(A-B)(M)", "A(M)-B(M)"},
      {"(A)(M)", "A(M)"},
      {"((B-A)-D)(M)", "A(M)-B(M)-D(M)"},
      {"((A-B)(L))(M)", "A(M)(L)-B(M)(L)"},
      {"B-A", "A-B"},
      {"(B-A)(M)", "A(M)-B(M)"},
      {"A[CF](M)", "A(M)[CF]"},
      {"A(M)(M)", "A(M)(M)"},
      {"(A-B)[PT]", "(A-B)[PT]"},
      {"(E-E-A)(M)", "(E-E)(M)-A(M)"},
      {"(A-B)(M)[CF]", "A(M)[CF]-B(M)[CF]"},
      {"D-(B-A)[PT]", "(A-B)[PT]-D"},
      {"A-B", "A-B"},
      // A member that opens the text with a modifier keeps its place: moved behind a hyphen
      // it would no longer pass the diagnostics. The other members are ordered, and so are the
      // collections inside them.
      {"[CF]A-A", "[CF]A-A"},
      {"[CF]B-D-A", "[CF]B-A-D"},
      {"[CF]B-(D(M)-D)[PT]-A", "[CF]B-(D-D(M))[PT]-A"},
      // After an opening modifier "(" reads as a parenthesis, not as the start of "(E-E)": the
      // datum that the steps leave in parentheses there comes out of them.
      {"[PT](E-E-A)(M)", "[PT]E-E(M)-A(M)"},
      {"[PT]((E-E)(M)-B)(L)", "[PT]E-E(M)(L)-B(L)"},
  };
  for (const Case& c : cases) {
    std::u16string out = u"untouched";
    const HRESULT hr = grammar.NormalizeText(U(c.text), out);
    EXPECT_EQ(KVRTPSDRFNarrow(out), c.normal) << c.text;
    EXPECT_EQ(hr, std::string(c.text) == c.normal ? S_OK : S_FALSE) << c.text;
    // The normal form is a fixed point.
    std::u16string again;
    EXPECT_EQ(grammar.NormalizeText(out, again), S_OK) << c.text;
    EXPECT_EQ(again, out) << c.text;
  }
}

// The distribution works in passes over the text: a pass visits the tokens as far as the text
// reached when it began, skips the token that takes the place of a modifier it distributed,
// and a modifier copied to a nested collection travels down in the next pass.
TEST(DRFNormalisation, ModifiersAreDistributedPassByPass) {
  const KVRTPSDRFTextGrammar grammar(StandardSet());
  struct Case {
    const char* text;
    const char* distributed;
  } cases[] = {
      {"((A-B)-D)(M)", "((A(M)-B(M))-D(M))"},
      {"((A-B)(L)-D)(M)", "((A(L)(M)-B(L)(M))-D(M))"},
      {"(A)(M)(L)(P)", "(A(M)(P)(L))"},
      {"(A-B-D)(M)(L)(P)(M)", "(A(M)(L)(P)(M)-B(M)(L)(P)(M)-D(M)(L)(P)(M))"},
      {"((A-B)(M)(L)-D)(P)(M)", "((A(M)(L)(P)(M)-B(M)(L)(P)(M))-D(P)(M))"},
      {"(A-(B-D)(L)(M))(P)(M)", "(A(P)(M)-(B(L)(M)(P)(M)-D(L)(M)(P)(M)))"},
      {"((A-B)[PT](L)-D)(M)(L)", "((A(L)(M)(L)-B(L)(M)(L))[PT]-D(M)(L))"},
      {"(A-B)(M)[PT](L)", "(A(M)(L)-B(M)(L))[PT]"},
      {"(((A-B)(M)-B)(M)-B)(M)", "(((A(M)(M)(M)-B(M)(M)(M))-B(M)(M))-B(M))"},
      {"(E-E-A)(M)(L)", "((E-E)(M)(L)-A(M)(L))"},
  };
  for (const Case& c : cases) {
    std::u16string out;
    EXPECT_EQ(grammar.DistributeModifiers(U(c.text), out), S_FALSE) << c.text;
    EXPECT_EQ(KVRTPSDRFNarrow(out), c.distributed) << c.text;
  }
}

// Texts far longer and deeper than typed ones normalise as their short forms do.
TEST(DRFNormalisation, LongAndDeepTexts) {
  const KVRTPSDRFTextGrammar grammar(StandardSet());
  // Thousands of parentheses around one collection with its modifier.
  const std::u16string wrapped =
      std::u16string(3000, u'(') + u"(B-A)(M)" + std::u16string(3000, u')');
  std::u16string out;
  EXPECT_EQ(grammar.NormalizeText(wrapped, out), S_FALSE);
  EXPECT_EQ(out, u"A(M)-B(M)");
  // 150 collections nested in one another, each with (M): a datum at level k receives k of
  // them, and the members are ordered by their texts.
  const int levels = 150;
  std::u16string nested = std::u16string(levels - 1, u'(') + u"(A-B)(M)";
  for (int level = 1; level < levels; ++level)
    nested += u"-B)(M)";
  std::u16string normal = u"A";
  for (int m = 0; m < levels; ++m)
    normal += u"(M)";
  for (int count = 1; count <= levels; ++count) {
    normal += u"-B";
    for (int m = 0; m < count; ++m)
      normal += u"(M)";
  }
  EXPECT_EQ(grammar.NormalizeText(nested, out), S_FALSE);
  EXPECT_EQ(out, normal);
  std::u16string again;
  EXPECT_EQ(grammar.NormalizeText(out, again), S_OK);
  // A long frame of members, each a collection that keeps its parentheses.
  std::u16string frame, ordered;
  for (int member = 0; member < 2000; ++member)
    frame += std::u16string(member ? u"-" : u"") + u"(D-B-A)[PT]";
  for (int member = 0; member < 2000; ++member)
    ordered += std::u16string(member ? u"-" : u"") + u"(A-B-D)[PT]";
  EXPECT_EQ(grammar.NormalizeText(frame, out), S_FALSE);
  EXPECT_EQ(out, ordered);
}

TEST(DRFNormalisation, InvalidTextLeavesTheOutputUntouched) {
  const KVRTPSDRFTextGrammar grammar(StandardSet());
  for (const char* text : {"A B", "", "(A", "E", "A--B"}) {
    std::u16string out = u"caller's";
    EXPECT_EQ(grammar.NormalizeText(U(text), out), E_FAIL) << text;
    EXPECT_EQ(out, u"caller's") << text;
  }
}

TEST(DRFNormalisation, SingleSteps) {
  const KVRTPSDRFTextGrammar grammar(StandardSet());
  std::u16string out;
  KVRUnicodeString message;
  EXPECT_EQ(grammar.RemoveUselessParentheses(u"(A)(M)", out, message), S_FALSE);
  EXPECT_EQ(out, u"A(M)");
  EXPECT_EQ(message.ConvertToUTF8(),
            Message("KVRTPSRefFrame.ModifiedDRFStringAfterRemovalofUselessParentheses", nullptr));
  EXPECT_EQ(grammar.RemoveUselessParentheses(u"((A-B)(L))(M)", out, message), S_FALSE);
  EXPECT_EQ(out, u"(A-B)(L)(M)");
  EXPECT_EQ(grammar.RemoveUselessParentheses(u"(A-B)(M)", out, message), S_OK);
  EXPECT_TRUE(message.IsNull());
  EXPECT_EQ(grammar.RemoveUselessParentheses(u")A(", out, message), E_FAIL);

  EXPECT_EQ(grammar.DistributeModifiers(u"(A-B)[DV]", out), S_OK);
  EXPECT_EQ(out, u"(A-B)[DV]");
  EXPECT_EQ(grammar.DistributeModifiers(u"A-B)", out), E_FAIL);

  EXPECT_EQ(grammar.OrderModifiers(u"A><[CF](L)[DV]", out), S_FALSE);
  EXPECT_EQ(out, u"A[DV](L)[CF]><");
  EXPECT_EQ(grammar.OrderDatumFeatures(u"(D-(B-A))(M)", out), S_FALSE);
  EXPECT_EQ(out, u"((A-B)-D)(M)");
  EXPECT_EQ(grammar.OrderBoxDatumFeatures(u"D-B-A", out), S_FALSE);
  EXPECT_EQ(out, u"A-B-D");
}

// A to Z, then Q1 to Q60 (Q1 is a prefix of Q10 to Q19), and E written E-E: more entries than
// the small-vocabulary paths of the grammar take.
namespace {
KVRTPSDRFDatums LargeSet() {
  KVRTPSDRFDatums datums;
  for (char16_t c = u'A'; c <= u'Z'; ++c)
    datums.push_back(Simple(std::u16string(1, c).c_str()));
  for (int i = 1; i <= 60; ++i) {
    const std::string label = "Q" + std::to_string(i);
    datums.push_back(Simple(std::u16string(label.begin(), label.end()).c_str()));
  }
  datums.push_back(Collection(u"E", u"E-E"));
  return datums;
}
} // namespace

TEST(DRFTextGrammarReuse, LongerLabelsWinOverTheirPrefixes) {
  const KVRTPSDRFTextGrammar grammar(LargeSet());
  const struct {
    const char16_t* text;
    const char* tokens;
  } cases[] = {{u"Q10-Q1(M)", "[1,0,Q10][5,0,-][1,0,Q1][2,2,(M)]"},
               {u"(E-E)-Q60", "[1,6,(E-E)][5,0,-][1,0,Q60]"}};
  for (const auto& c : cases) {
    KVRTPSDRFTokens tokens;
    EXPECT_EQ(grammar.Tokenize(c.text, tokens), S_OK);
    EXPECT_EQ(Describe(tokens), c.tokens);
  }
}

// A grammar keeps the tokens of the texts it has cut: one grammar asked many texts, more than
// it keeps, twice over, answers as a fresh grammar does.
TEST(DRFTextGrammarReuse, ManyTextsOnOneGrammarAnswerAsFreshGrammars) {
  const std::vector<std::u16string> texts = {
      u"A",       u"A-B",        u"(A-B)(M)", u"B(M)[CF]", u"((B-A)-D)(M)",  u"A--X)",
      u"Q10-Q1",  u"(E-E-A)(M)", u"B-A",      u"A[CF](M)", u"((A-B)(L))(M)", u"X",
      u"Q3(M)-C", u"(A)(M)"};
  const KVRTPSDRFTextGrammar shared(LargeSet());
  for (int round = 0; round < 2; ++round) {
    for (const std::u16string& text : texts) {
      const KVRTPSDRFTextGrammar fresh(LargeSet());
      KVRTPSDRFTokens sharedTokens, freshTokens;
      EXPECT_EQ(shared.Tokenize(text, sharedTokens), fresh.Tokenize(text, freshTokens));
      EXPECT_EQ(Describe(sharedTokens), Describe(freshTokens)) << KVRTPSDRFNarrow(text);
      std::u16string sharedNormal = u"untouched", freshNormal = u"untouched";
      EXPECT_EQ(shared.NormalizeText(text, sharedNormal), fresh.NormalizeText(text, freshNormal));
      EXPECT_EQ(sharedNormal, freshNormal) << KVRTPSDRFNarrow(text);
    }
  }
}

// A grammar that remembers its steps answers every step, asked again or in another order, as a
// fresh grammar does: the orderings of features with and without the opening-member flag
// included, where a text opens with a modifier and where it does not.
TEST(DRFTextGrammarReuse, RememberedStepsAnswerAsFreshGrammars) {
  const std::vector<std::u16string> texts = {
      u"(A-B)(M)",  u"((B-A)-D)(M)", u"B-D-A",        u"[CF]B-D-A", u"[CF]A-A",
      u"A(M)-B(M)", u"(E-E-A)(M)",   u"D-(B-A)[PT]", u"[PT](E-E-A)(M)", u"A--X)",
      u"[CF]B-(D(M)-D)[PT]-A"};
  using Step = HRESULT (KVRTPSDRFTextGrammar::*)(const std::u16string&, std::u16string&) const;
  const Step steps[] = {&KVRTPSDRFTextGrammar::DistributeModifiers,
                        &KVRTPSDRFTextGrammar::OrderModifiers,
                        &KVRTPSDRFTextGrammar::OrderDatumFeatures,
                        &KVRTPSDRFTextGrammar::NormalizeText};
  const KVRTPSDRFTextGrammar shared(StandardSet());
  shared.RememberSteps();
  for (int round = 0; round < 2; ++round) {
    for (const std::u16string& text : texts) {
      for (const Step step : steps) {
        const KVRTPSDRFTextGrammar fresh(StandardSet());
        std::u16string sharedOut = u"untouched", freshOut = u"untouched";
        EXPECT_EQ((shared.*step)(text, sharedOut), (fresh.*step)(text, freshOut))
            << KVRTPSDRFNarrow(text);
        EXPECT_EQ(sharedOut, freshOut) << KVRTPSDRFNarrow(text);
      }
      std::u16string sharedOut, freshOut;
      KVRUnicodeString sharedMessage, freshMessage;
      const KVRTPSDRFTextGrammar fresh(StandardSet());
      EXPECT_EQ(shared.RemoveUselessParentheses(text, sharedOut, sharedMessage),
                fresh.RemoveUselessParentheses(text, freshOut, freshMessage));
      EXPECT_EQ(sharedOut, freshOut) << KVRTPSDRFNarrow(text);
      EXPECT_EQ(sharedMessage.ConvertToUTF8(), freshMessage.ConvertToUTF8());
    }
  }
}

// A projected length is a modifier of its own only above the model precision of the datum's
// part; a datum that no part holds falls back on the resolution of the default tolerance
// (0.001). A part of precision 0.5 shows which source decided.
TEST(DRFProjectedValues, ModelPrecisionOfThePartOrTheDefaultTolerance) {
  kvrhost::ModelBuilder builder;
  kvrhost::PartRef coarse = builder.Part("Coarse");
  coarse.part->Attributes().Set(KVRTTRSGeometryServices::kModelPrecisionAttribute,
                                kvrhost::AttributeType::Double, 0.5);
  kvrhost::PartRef fine = builder.Part("Fine");
  kvrhost::ProductRef assembly = builder.Product("Assembly");
  struct Case {
    const char* where;
    kvrhost::AnnotationSet* set;
    double length;
    bool value;
  } cases[] = {{"coarse part", builder.AnnotationSet(coarse, "ISO", 4), 0.2, false},
               {"coarse part", nullptr, 0.8, true},
               {"coarse part", nullptr, -0.8, true},
               {"fine part", builder.AnnotationSet(fine, "ISO", 4), 0.2, true},
               {"fine part", nullptr, 0.0005, false},
               {"product", builder.AnnotationSet(assembly, "ISO", 4), 0.2, true},
               {"product", nullptr, 0.0005, false},
               {"product", nullptr, 0.002, true}};
  kvrhost::AnnotationSet* set = nullptr;
  for (Case& c : cases) {
    set = c.set ? c.set : set;
    c.set = set;
    builder.Datum(set, "P" + std::to_string(&c - cases))->Projected(c.length);
  }
  for (const Case& c : cases) {
    const KVRTPSDRFDatums datums = CollectSetDatums(builder.Frame(c.set, "A"));
    const std::u16string label = U(("P" + std::to_string(&c - cases)).c_str());
    bool found = false;
    for (const KVRTPSDRFDatum& datum : datums) {
      if (datum.label != label)
        continue;
      found = true;
      EXPECT_TRUE(datum.projected) << c.where << " " << c.length;
      EXPECT_EQ(datum.givesProjectedValue, c.value) << c.where << " " << c.length;
    }
    EXPECT_TRUE(found) << c.where << " " << c.length;
  }
}

// The precision a part gives: to the part's annotations and TTRS; a context decides over the
// TTRS; without a part the precision stays as it was.
TEST(DRFProjectedValues, GeometryServicesAnswerThePartPrecision) {
  kvrhost::ModelBuilder builder;
  const kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  kvrhost::ProductRef assembly = builder.Product("Assembly");
  kvrhost::DatumAnnotation* loose = builder.Datum(builder.AnnotationSet(assembly, "ISO", 4), "L");
  kvrhost::DatumAnnotation* fixed = builder.Datum(sample.isoSet, "F");

  KVRTTRSGeometryServices services;
  double precision = KVRdoubleMax;
  EXPECT_EQ(services.GetModelPrecision(0, precision), E_FAIL);
  EXPECT_EQ(services.GetModelPrecision(0, precision, loose), E_FAIL);
  EXPECT_EQ(precision, KVRdoubleMax);
  EXPECT_EQ(services.GetModelPrecision(1, precision, fixed), E_INVALIDARG);
  EXPECT_EQ(services.SetTTRS(nullptr), E_INVALIDARG);

  ASSERT_EQ(services.GetModelPrecision(0, precision, fixed), S_OK);
  EXPECT_DOUBLE_EQ(precision, KVRTTRSGeometryServices::kDefaultModelPrecision);

  KVRITTRS_var ttrs;
  for (kvrhost::Annotation* annotation : sample.isoSet->Annotations()) {
    KVRITTRSList_var list;
    if (SUCCEEDED(annotation->GetTTRS(list.OutTyped())) && list && list->Size() > 0) {
      ttrs = list->At(0);
      break;
    }
  }
  ASSERT_TRUE(ttrs);
  ASSERT_EQ(services.SetTTRS(ttrs), S_OK);
  precision = KVRdoubleMax;
  sample.isoPart.part->Attributes().Set(KVRTTRSGeometryServices::kModelPrecisionAttribute,
                                        kvrhost::AttributeType::Double, 0.25);
  ASSERT_EQ(services.GetModelPrecision(0, precision), S_OK);
  EXPECT_DOUBLE_EQ(precision, 0.25);
  precision = KVRdoubleMax;
  EXPECT_EQ(services.GetModelPrecision(0, precision, loose), E_FAIL);
  EXPECT_EQ(precision, KVRdoubleMax);
}
