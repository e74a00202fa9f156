// The analysis of a stored compartment text: diagnostics, removal of useless parentheses kept as
// the stored text, the normalisation check, the rules and the duplicate frames of the set.
#include "DRFRulesModel.h"

#include <gtest/gtest.h>
#include "KVRTestSupport.h"

using namespace drftest;

namespace {

// Holds the outputs as plain strings together with the text stored after the call, so that a test
// can compare them one by one.
struct Analysed {
  HRESULT answer;
  std::string message, text1, text2, stored;
  bool duplicate;
};

Analysed Analyse(const KVRIQDMDRFServices_var& iServices, int iBox) {
  // The outputs start with recognisable values, and the flag with true, so a test can tell an
  // output that was written from one left alone.
  KVRUnicodeString message("m"), text1("t1"), text2("t2"), stored;
  bool duplicate = true;
  Analysed result{};
  result.answer = iServices->AnalyseBoxText(message, text1, text2, &iBox, duplicate);
  // Read after the analysis, because the analysis can replace the stored text: "(D)(M)" becomes
  // "D(M)".
  iServices->GetBoxText(iBox, stored);
  result.message = message.ConvertToUTF8();
  result.text1 = text1.ConvertToUTF8();
  result.text2 = text2.ConvertToUTF8();
  result.stored = stored.ConvertToUTF8();
  result.duplicate = duplicate;
  return result;
}

// Builds an expected message from the same catalogue as the code under test, so the tests do not
// depend on the wording. The parameter count is 1 or 0, to match the pointer.
std::string Command(const char* iKey, const char* iParameter = nullptr) {
  KVRUnicodeString parameter(iParameter ? iParameter : "");
  return KVRMsgCatalog::BuildMessage("KVRTPSCommand", iKey, iParameter ? &parameter : nullptr,
                                     iParameter ? 1 : 0)
      .ConvertToUTF8();
}

} // namespace

TEST(DRFAnalysis, StepsOfTheAnalysis) {
  RulesModel model;
  // D has a size tolerance, so that D(M) passes the rules.
  kvrhost::TTRSBuilder::SetTTRS(
      model.builder.Dimension(model.set, kvrhost::DimensionKind::Diameter, 6),
      {model.DatumTTRS(model.D)});
  const std::string removed =
      Command("KVRTPSRefFrame.ModifiedDRFStringAfterRemovalofUselessParentheses");
  // The two texts show how far the analysis got. A text that cannot be recognised leaves them at
  // "t1" and "t2"; one that fails only at the rules has both filled in, the first as it was stored
  // and the second without useless parentheses.
  struct Case {
    const char* what;
    const char* text;
    HRESULT answer;
    std::string message, text1, text2, stored;
  } cases[] = {
      {"useless parentheses", "(D)(M)", S_OK, removed, "(D)(M)", "D(M)", "D(M)"},
      {"nothing to remove", "D(M)", S_OK, "", "D(M)", "D(M)", "D(M)"},
      {"unrecognised text", "A-X", E_FAIL, Command("KVRTPSRefFrame.ErrorIdentifierSingleCG", "X"),
       "t1", "t2", "A-X"},
      {"misplaced hyphen", "A--B", E_FAIL, Command("KVRTPSRefFrame.ErrorHYPrecededByDForRP", "-"),
       "t1", "t2", "A--B"},
      // No parenthesis is useless; the rules fail on its normal form A(M)-B(M).
      {"collection with a modifier", "(A-B)(M)", E_FAIL,
       Message("TPSRuleInvalidFOS_MMC.Error", {"A"}), "(A-B)(M)", "(A-B)(M)", "(A-B)(M)"},
      // The stored text keeps the removal although the rules fail.
      {"removal, then the rules", "((A))[CF]", E_FAIL,
       Message("TPSRuleActiveCFModifier.Error", {"A"}), "((A))[CF]", "A[CF]", "A[CF]"},
  };
  for (const Case& c : cases) {
    // The cases share one model, so each overwrites box 2 before it is analysed; boxes 1 and 3
    // stay unset.
    model.services->StoreBoxText(2, c.text);
    const Analysed first = Analyse(model.services, 2);
    EXPECT_EQ(first.answer, c.answer) << c.what;
    EXPECT_EQ(first.message, c.message) << c.what;
    EXPECT_EQ(first.text1, c.text1) << c.what;
    EXPECT_EQ(first.text2, c.text2) << c.what;
    EXPECT_EQ(first.stored, c.stored) << c.what;
    // The flag entered as true, so this shows that it is reset even when the analysis fails.
    EXPECT_FALSE(first.duplicate) << c.what;
    // A second analysis gives the same answer and keeps the stored text.
    const Analysed again = Analyse(model.services, 2);
    // The message is not compared again. After the first run "(D)(M)" is stored as "D(M)", and the
    // second case shows that this text gives no removal message.
    EXPECT_EQ(again.answer, c.answer) << c.what;
    EXPECT_EQ(again.stored, c.stored) << c.what;
  }
}

TEST(DRFAnalysis, BoxesOutsideOneToThreeAreRefusedBeforeAnyRead) {
  RulesModel model;
  for (int box : {0, 4}) {
    KVRUnicodeString message("m"), text1("t1"), text2("t2");
    bool duplicate = true;
    EXPECT_EQ(model.services->AnalyseBoxText(message, text1, text2, &box, duplicate), E_INVALIDARG);
    // Joining the three texts checks in one comparison that none of them was touched.
    EXPECT_EQ(message.ConvertToUTF8() + text1.ConvertToUTF8() + text2.ConvertToUTF8(), "mt1t2");
    EXPECT_TRUE(duplicate);
  }
  KVRUnicodeString message, text1, text2;
  bool duplicate = false;
  // The box number is passed by pointer, and a null pointer gets the same answer as a number out
  // of range.
  EXPECT_EQ(model.services->AnalyseBoxText(message, text1, text2, nullptr, duplicate),
            E_INVALIDARG);
}

TEST(DRFAnalysis, DuplicateFramesOfTheSet) {
  RulesModel model;
  // A second frame in the same set, with the texts that are stored below for the model's own
  // frame.
  model.builder.Frame(model.set, "A", "B", "D");
  const std::string warning = Command("KVRTPSRefFrame.WarningAfterCheckUniquenessofDRF");
  model.services->StoreBoxText(1, "A");
  model.services->StoreBoxText(2, "B");
  model.services->StoreBoxText(3, "D");
  const Analysed analysed = Analyse(model.services, 1);
  // A duplicate is a warning and not a failure, hence S_FALSE, which the SUCCEEDED macro accepts.
  EXPECT_EQ(analysed.answer, S_FALSE);
  EXPECT_TRUE(analysed.duplicate);
  EXPECT_EQ(analysed.message, warning);
  // For a duplicate the two outputs no longer carry the text of the analysed box but both frames
  // in full, their compartments joined by "|".
  EXPECT_EQ(analysed.text1, "A|B|D");
  EXPECT_EQ(analysed.text2, "A|B|D");
  EXPECT_EQ(analysed.stored, "A");

  // The comparison works on normal forms, but the texts given back are the ones as written:
  // "(B)(M)" equals "B(M)", yet the own text is reported as "A|(B)(M)". Without a duplicate both
  // texts stay empty.
  struct Case {
    const char* what;
    std::vector<std::string> own, other;
    bool duplicate;
    const char* ownText;
    const char* otherText;
  } cases[] = {
      {"one compartment more", {"A", "B", ""}, {"A", "B", "D"}, false, "", ""},
      {"equal normal forms", {"A", "(B)(M)", ""}, {"A", "B(M)", ""}, true, "A|(B)(M)", "A|B(M)"},
      {"an empty second compartment ends the frame", {"A", "", "D"}, {"A", "", ""}, true, "A", "A"},
      {"order of datum features", {"B-A", "", ""}, {"A-B", "", ""}, true, "B-A", "A-B"},
  };
  for (const Case& c : cases) {
    // A new model for each case keeps the frames of earlier cases out of the set that is searched.
    RulesModel other;
    kvrhost::ReferenceFrame* frame =
        other.builder.Frame(other.set, c.other[0], c.other[1], c.other[2]);
    for (int box = 1; box <= 3; ++box)
      other.services->StoreBoxText(box, c.own[static_cast<std::size_t>(box - 1)]);
    KVRUnicodeString own, found, text;
    EXPECT_EQ(other.Services()->CheckUniquenessInSet(own, found, text),
              c.duplicate ? S_FALSE : S_OK)
        << c.what;
    EXPECT_EQ(own.ConvertToUTF8(), c.ownText) << c.what;
    EXPECT_EQ(found.ConvertToUTF8(), c.otherText) << c.what;
    // The third output stays null unless a duplicate is found, so null can be read as "no
    // warning".
    EXPECT_EQ(text.IsNull(), !c.duplicate) << c.what;
    (void)frame;
  }
}

TEST(DRFAnalysis, AFrameIsNoDuplicateOfItself) {
  RulesModel model; // its frame is A, and so is the stored text
  model.services->StoreBoxText(1, "A");
  const Analysed analysed = Analyse(model.services, 1);
  // The search has to leave out the frame of the annotation itself. Otherwise a frame would match
  // its own texts and answer S_FALSE.
  EXPECT_EQ(analysed.answer, S_OK);
  EXPECT_FALSE(analysed.duplicate);
  EXPECT_EQ(analysed.message, "");
}

TEST(DRFAnalysis, WithoutAnAnnotationTheUniquenessStepRefuses) {
  // The model is needed although nothing below names it: its set supplies the datum A that the
  // text refers to.
  RulesModel model;
  // Without an annotation the datums are those of the current product's set.
  KVRIQDMDRFServices_var services = NewServices();
  services->StoreBoxText(1, "A");
  const Analysed analysed = Analyse(services, 1);
  EXPECT_EQ(analysed.answer, E_INVALIDARG);
  // The answer is the same as for a wrong box number, but the flag has been reset here, so the
  // analysis had already started when the uniqueness step refused.
  EXPECT_FALSE(analysed.duplicate);
  EXPECT_EQ(analysed.stored, "A");
}
