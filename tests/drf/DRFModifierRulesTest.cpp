// The modifier rules of compartment texts on the datums' real TTRS, in first-failure and in
// collect mode; the rules of the three stored compartments; the type of a simple datum.
#include "DRFRulesModel.h"

#include <gtest/gtest.h>
#include "KVRTestSupport.h"
#include "tolerancing/AnnotationContainer.h"
#include "ttrs/KVRITTRSFactory.h"

using namespace drftest;

namespace {

// Runs compartment texts through the rule check and compares everything the call gives back:
// answer, status and message. Status and message are in-out arguments, so Check seeds them and
// returns what the call left, which lets a test tell a written value from an untouched one. Expect
// does this in both modes for one text. Several tests set codes, store features or attach
// dimensions between checks on one model, so the order of their steps matters.
struct Checked {
  HRESULT answer;
  unsigned int status;
  std::string message;
};

Checked Check(RulesModel& ioModel, unsigned int iBox, const char* iText, bool iFirstFailure,
              unsigned int iStatus = 1, const char* iMessage = "") {
  Checked checked{S_OK, iStatus, ""};
  KVRUnicodeString message(iMessage);
  checked.answer =
      ioModel.services->CheckRules(iBox, iText, iFirstFailure ? 1 : 0, &checked.status, message);
  checked.message = message.ConvertToUTF8();
  return checked;
}

// The two modes can differ: a repeated modifier has its own message in first-failure mode but no
// item in collect mode. Items read key;parameter;parameter and are joined by one space.
struct RuleCase {
  const char* what;
  unsigned int box;
  const char* text;
  std::string firstFailure; // the message; empty when the rules pass
  std::string collected;    // the items
};

// Checks one text in both modes on the same model. Status 1 goes with S_OK and 4 with E_FAIL,
// chosen for each mode on its own, so a case may fail in one and pass in the other.
void Expect(RulesModel& ioModel, const RuleCase& iCase) {
  // The seed 7 is neither expected value, so a pass also shows that the call wrote the 1.
  const Checked first = Check(ioModel, iCase.box, iCase.text, true, 7);
  EXPECT_EQ(first.message, iCase.firstFailure) << iCase.what;
  EXPECT_EQ(first.answer, iCase.firstFailure.empty() ? S_OK : E_FAIL) << iCase.what;
  EXPECT_EQ(first.status, iCase.firstFailure.empty() ? 1u : 4u) << iCase.what;
  const Checked collected = Check(ioModel, iCase.box, iCase.text, false, 1);
  EXPECT_EQ(collected.message, iCase.collected) << iCase.what;
  EXPECT_EQ(collected.answer, iCase.collected.empty() ? S_OK : E_FAIL) << iCase.what;
  EXPECT_EQ(collected.status, iCase.collected.empty() ? 1u : 4u) << iCase.what;
}

} // namespace

// An empty text fails silently: the answer is E_FAIL, yet both seeds come back unchanged, so the
// status alone doesn't reveal this failure.
TEST(DRFModifierRules, EmptyTextsAndTextsThatFailNormalisation) {
  RulesModel model;
  for (bool firstFailure : {true, false}) {
    const Checked empty = Check(model, 1, "", firstFailure, 7, "kept");
    EXPECT_EQ(empty.answer, E_FAIL);
    EXPECT_EQ(empty.status, 7u);
    EXPECT_EQ(empty.message, "kept");
    // Box outside 1 to 3: refused, nothing touched.
    for (unsigned int box : {0u, 4u}) {
      const Checked refused = Check(model, box, "A", firstFailure, 7, "kept");
      EXPECT_EQ(refused.answer, E_INVALIDARG);
      EXPECT_EQ(refused.status, 7u);
      EXPECT_EQ(refused.message, "kept");
    }
  }
  // Its faults are those of the diagnostics: the rules pass it.
  Expect(model, {"unbalanced", 1, "(A[CF]-B", "", ""});
}

// The outcome hangs on the datum and the box. C is contacting, P is projected by 25 and H hides
// its values. P alone passes in box 1 but fails in box 2; P(P)25 fails in box 1, without a collect
// item, and passes in box 2. P(P) fails in box 3 because the text omits the values.
TEST(DRFModifierRules, ContactingFeaturesAndProjectedExtensions) {
  RulesModel model;
  // In (A-B)[CF] the modifier behind the bracket is held against each member: first-failure mode
  // stops at A, collect mode lists A and then B.
  const RuleCase cases[] = {
      {"[CF] on no contacting feature", 1, "A[CF]", Message("TPSRuleActiveCFModifier.Error", {"A"}),
       "TPSRuleActiveCFModifier;A"},
      {"contacting feature without [CF]", 2, "C", Message("TPSRuleInactiveCFModifier.Error", {"C"}),
       "TPSRuleInactiveCFModifier;C"},
      {"contacting feature with [CF]", 2, "C[CF]", "", ""},
      {"(P) without projected extension", 2, "A(P)",
       Message("TPSRuleActiveProjExtModifier.Error", {"A"}), "TPSRuleActiveProjExtModifier;A"},
      {"projected extension in box 1", 1, "P(P)25",
       Message("TPSRuleInvalidBox1ProjExt.Error", {"P"}), ""},
      {"projected extension without (P) in box 1", 1, "P", "", ""},
      {"projected extension without (P) in box 2", 2, "P",
       Message("TPSRuleInactiveProjExtModifier.Error", {"P"}), "TPSRuleInactiveProjExtModifier;P"},
      {"values of the datum", 2, "P(P)25", "", ""},
      {"no values", 3, "P(P)", Message("TPSRuleInvalidActiveProjExtValues.Error", {"P"}),
       "TPSRuleInvalidActiveProjExtValues;P"},
      {"hidden values", 2, "H(P)", Message("TPSRuleInactiveShowInDRFProjExt.Error", {"H"}),
       "TPSRuleInactiveShowInDRFProjExt;H"},
      {"collections are passed over", 2, "(A-B)[CF]",
       Message("TPSRuleActiveCFModifier.Error", {"A"}),
       "TPSRuleActiveCFModifier;A TPSRuleActiveCFModifier;B"},
  };
  for (const RuleCase& c : cases)
    Expect(model, c);
}

// The collected text isn't empty here, because other rules still run. D(M)(M) collects the missing
// size tolerance, as no dimension is attached to D, and (A-D)[PT][PT] collects the undefined
// feature, as none has been stored.
TEST(DRFModifierRules, RepeatedModifiersInFirstFailureModeOnly) {
  RulesModel model;
  const RuleCase cases[] = {
      {"same modifier twice", 1, "D(M)(M)", Message("TPSRuleSameModifierOnDF.Error", {"(M)", "D"}),
       "TPSRuleMissingToleranceFOS_MMC;D"},
      {"same modifier twice on a collection", 1, "(A-D)[PT][PT]",
       Message("TPSRuleSameModifierOnCollection.Error", {"[PT]", "(A-D)"}),
       "TPSRuleCODatumUndefinedSitautionFeature;[PT];(A-D);[PT]"},
      {"two material conditions", 1, "D(M)(L)",
       Message("TPSRuleMultipleModifiersOnDF.Error", {"(M)", "(L)", "D"}),
       "TPSRuleMissingToleranceFOS_MMC;D"},
      {"[PT] and >< on a collection", 1, "(A-D)[PT]><",
       Message("TPSRuleMultipleModifiersOnCollection.Error", {"[PT]", "><", "(A-D)"}),
       "TPSRuleCODatumUndefinedSitautionFeature;[PT];(A-D);[PT]"},
  };
  for (const RuleCase& c : cases)
    Expect(model, c);
}

// The same modifier passes on the hole of D and fails on the plane of A. The plane's failure has a
// message but no collect item, while the missing distance of (A-B) is reported in both modes.
TEST(DRFModifierRules, DistanceVariables) {
  RulesModel model;
  std::vector<RuleCase> cases = {
      {"single plane", 1, "A[DV]", Message("TPSRuleInvalidDVModifier.Error", {"A"}), ""},
      {"single hole", 1, "D[DV]", "", ""},
      {"collection of two intersecting planes", 1, "(A-B)[DV]",
       Message("TPSRuleInvalidDVModifierMissingDistance.Error", {"(A-B)"}),
       "TPSRuleInvalidDVModifierMissingDistance;(A-B)"},
  };
  for (const RuleCase& c : cases)
    Expect(model, c);
  // The codes of the hole's TTRS decide.
  kvrhost::TTRS* hole = model.DatumTTRS(model.D);
  // Changes the TTRS that D refers to, so D[DV], which passed just above, now fails with the same
  // text. Cases that need the plain hole have to come before this line.
  kvrhost::TTRSBuilder::Codes(hole, {.typeCode = 223});
  Expect(model, {"missing distance", 1, "D[DV]",
                 Message("TPSRuleInvalidDVModifierMissingDistance.Error", {"D"}),
                 "TPSRuleInvalidDVModifierMissingDistance;D"});
  kvrhost::TTRSBuilder::Codes(hole, {.typeCode = 351});
  Expect(model, {"varying distance", 1, "D[DV]",
                 Message("TPSRuleInvalidDVModifierVaryingDistance.Error", {"D"}),
                 "TPSRuleInvalidDVModifierVaryingDistance;D"});
  // Sets geometry bits instead of a type code. The refusal is then the general one that plane A
  // gets, again without a collect item.
  kvrhost::TTRSBuilder::Codes(hole, {.geometryBits = 0x2});
  Expect(model, {"no distance", 1, "D[DV]", Message("TPSRuleInvalidDVModifier.Error", {"D"}), ""});
}

// The place of >< matters. In A><-B more text follows it, and the rule names A. At the end of the
// text the geometry decides: the sphere of S is refused, the plane of A accepted.
TEST(DRFModifierRules, OrientationConstraints) {
  RulesModel model;
  const RuleCase cases[] = {
      {"inside the text", 1, "A><-B", Message("TPSRuleInvalidOrientationConstraint.Error", {"A"}),
       ""},
      {"at the end of a spherical compartment", 1, "S><",
       Text("TPSRuleSphericalTTRSOrientationConstraint.Error"),
       "TPSRuleSphericalTTRSOrientationConstraint;S"},
      {"at the end of a planar compartment", 1, "A><", "", ""},
  };
  for (const RuleCase& c : cases)
    Expect(model, c);
}

// Stores a feature under a datum text and a modifier, then checks that same text. A later store
// under the same pair replaces the earlier one, and entries stay until then, so the steps can't be
// reordered freely.
TEST(DRFModifierRules, SituationModifiersPerClass) {
  RulesModel model;
  KVRIQDMDynamicManagerForDRFSituationFeatures_var manager;
  ASSERT_EQ(model.services->GetSituationFeaturesManager(manager), S_OK);
  kvrhost::GeometryBuilder g = kvrhost::TTRSBuilder::Geometry(model.part);
  // Situation features: a point on the first hole's axis and one off it, the hole in the front
  // face (a line along y), the top plane (normal to the first hole), the front plane.
  kvrhost::TTRS* onAxis = model.TTRS({g.SphereFace(model.body, KVRMathPoint(15, 20, 40), 2)});
  // The hole's axis runs along z through x 15, y 20. This centre lies at x 40 and misses it by 25.
  kvrhost::TTRS* offAxis = model.TTRS({g.SphereFace(model.body, KVRMathPoint(40, 20, 40), 2)});
  kvrhost::TTRS* alongY = model.TTRS({model.side});
  kvrhost::TTRS* top = model.TTRS("Top");
  kvrhost::TTRS* front = model.TTRS("Front");
  kvrhost::TTRS* sphere = model.TTRS({model.sphere});
  auto store = [&](const char* iFeature, const char* iModifier, kvrhost::TTRS* iTTRS) {
    unsigned int box = 1;
    ASSERT_SUCCEEDED_HR(
        manager->AddSituationFeature(iFeature, iModifier, &box, model.Object(iTTRS)));
  };
  const KVRUnicodeString collection = Rule("CollectionOfDatums");
  const KVRUnicodeString planar = Rule("PlanarClass");
  const std::string planarText = planar.ConvertToUTF8();

  // A plane takes no situation modifier, and nothing was stored for it.
  Expect(model, {"planar", 1, "A[PT]",
                 Message("TPSRuleSingleDatumPTModifierInvalidTTRS.Error", {"A", planar}),
                 "TPSRuleSingleDatumPTModifierInvalidTTRS;A;" + planarText +
                     " TPSRuleUndefinedSitautionFeature;[PT];A;[PT]"});

  // Revolute: the first hole with the bottom plane.
  Expect(model, {"revolute without a feature", 1, "(A-D)[PT]",
                 Message("TPSRuleCODatumUndefinedSitautionFeature.Error",
                         {"[PT]", "(A-D)", "[PT]", "[PT]"}),
                 "TPSRuleCODatumUndefinedSitautionFeature;[PT];(A-D);[PT]"});
  store("(A-D)", "[PT]", onAxis);
  Expect(model, {"revolute, point on the axis", 1, "(A-D)[PT]", "", ""});
  store("(A-D)", "[PT]", offAxis);
  Expect(model, {"revolute, point off the axis", 1, "(A-D)[PT]",
                 Message("TPSRuleInvalidPTModifierRevoluteClass.Error",
                         {"(A-D)", collection, "(A-D)", collection}),
                 "TPSRuleInvalidPTModifierRevoluteClass;(A-D);" + collection.ConvertToUTF8() +
                     ";(A-D);" + collection.ConvertToUTF8()});
  // [PL] has an entry of its own: the off-axis point stays stored for [PT], and the combined case
  // below relies on it.
  store("(A-D)", "[PL]", top);
  Expect(model, {"revolute, plane normal to the axis", 1, "(A-D)[PL]", "", ""});
  store("(A-D)", "[PL]", front);
  Expect(model, {"revolute, plane along the axis", 1, "(A-D)[PL]",
                 Message("TPSRuleInvalidPLModifierRevoluteClass.Error",
                         {"(A-D)", collection, "(A-D)", collection}),
                 "TPSRuleInvalidPLModifierRevoluteClass;(A-D);" + collection.ConvertToUTF8() +
                     ";(A-D);" + collection.ConvertToUTF8()});

  // Prismatic: the bottom and left planes, along y.
  store("(A-B)", "[SL]", alongY);
  store("(A-B)", "[PL]", top);
  Expect(model, {"prismatic, line along the direction", 1, "(A-B)[SL]", "", ""});
  Expect(model, {"prismatic, plane containing the direction", 1, "(A-B)[PL]", "", ""});
  // The first hole runs along z, at right angles to y, and the front plane has y as its normal, so
  // both replaced entries now break the rule they met before.
  store("(A-B)", "[SL]", model.TTRS({model.hole1}));
  store("(A-B)", "[PL]", front);
  Expect(model, {"prismatic, line across the direction", 1, "(A-B)[SL]",
                 Message("TPSRuleInvalidSLModifierPrismaticClass.Error",
                         {"(A-B)", collection, "(A-B)", collection}),
                 "TPSRuleInvalidSLModifierPrismaticClass;(A-B);" + collection.ConvertToUTF8() +
                     ";(A-B);" + collection.ConvertToUTF8()});
  Expect(model, {"prismatic, plane across the direction", 1, "(A-B)[PL]",
                 Message("TPSRuleInvalidPLModifierPrismaticClass.Error",
                         {"(A-B)", collection, "(A-B)", collection}),
                 "TPSRuleInvalidPLModifierPrismaticClass;(A-B);" + collection.ConvertToUTF8() +
                     ";(A-B);" + collection.ConvertToUTF8()});

  // Complex: two holes across each other.
  store("(D-K)", "[PT]", sphere);
  Expect(model, {"complex, point", 1, "(D-K)[PT]", "", ""});
  store("(D-K)", "[PT]", top);
  Expect(model, {"complex, plane for a point", 1, "(D-K)[PT]",
                 Message("TPSRuleInvalidPTModifierComplexClass.Error", {"(D-K)", collection}),
                 "TPSRuleInvalidPTModifierComplexClass;(D-K);" + collection.ConvertToUTF8()});

  // [PT] with [PL] on a revolute: the first violation writes the message; [PL] is checked too.
  const std::string c = collection.ConvertToUTF8();
  // Works on entries left from the revolute cases: the off-axis point for [PT] and the front plane
  // for [PL]. Collect mode therefore lists three items, the pair first, then each modifier.
  Expect(model, {"[PT] and [PL] on a revolute", 1, "(A-D)[PT][PL]",
                 Message("TPSRuleInvalidPT_PLModifiers.Error", {collection, "(A-D)", collection}),
                 "TPSRuleInvalidPT_PLModifiers;(A-D);" + c +
                     " TPSRuleInvalidPTModifierRevoluteClass;(A-D);" + c + ";(A-D);" + c +
                     " TPSRuleInvalidPLModifierRevoluteClass;(A-D);" + c + ";(A-D);" + c});
  // A single datum: the kind text of a datum feature.
  Expect(model,
         {"single hole", 1, "D[PT]",
          Message("TPSRuleSingleDatumPTModifierInvalidTTRS.Error", {"D", Rule("Cylindricalclass")}),
          "TPSRuleSingleDatumPTModifierInvalidTTRS;D;" + Text("Cylindricalclass") +
              " TPSRuleUndefinedSitautionFeature;[PT];D;[PT]"});
}

// The model is built up step by step, from no dimension to a usable one to a theoretical size, so
// each case on D depends on those before it.
TEST(DRFModifierRules, MaterialConditions) {
  RulesModel model;
  Expect(model, {"no feature of size", 1, "A(L)", Message("TPSRuleInvalidFOS_LMC.Error", {"A"}),
                 "TPSRuleInvalidFOS_LMC;A"});
  // Only the datum itself uses the hole's TTRS.
  Expect(model,
         {"no size tolerance", 1, "D(M)", Message("TPSRuleMissingToleranceFOS_MMC.Error", {"D"}),
          "TPSRuleMissingToleranceFOS_MMC;D"});
  kvrhost::TTRS* hole = model.DatumTTRS(model.D);
  kvrhost::TTRSBuilder::SetTTRS(
      &model.builder.Dimension(model.set, kvrhost::DimensionKind::Diameter, 6)->Visualisation(true),
      {hole});
  Expect(model, {"only a dimension's visualisation", 1, "D(M)",
                 Message("TPSRuleMissingToleranceFOS_MMC.Error", {"D"}),
                 "TPSRuleMissingToleranceFOS_MMC;D"});
  // This second, ordinary dimension satisfies the rule, although the visualisation is still
  // attached to the hole.
  kvrhost::TTRSBuilder::SetTTRS(
      model.builder.Dimension(model.set, kvrhost::DimensionKind::Diameter, 6), {hole});
  Expect(model, {"a size dimension", 1, "D(M)", "", ""});
  // A sphere is a feature of size; a theoretical size refuses a material condition.
  model.D->TheoreticalSize(true, false);
  Expect(model,
         {"theoretical size", 1, "D(L)", Message("TPSRuleInvalidTheoSize_LMC.Error", {"D", "D"}),
          "TPSRuleInvalidTheoSize_LMC;D;D"});
  // S has no dimension, so two steps fail. Even first-failure mode goes on to the second, whose
  // message replaces the first, while collect mode keeps both items in order.
  model.S->TheoreticalSize(false, true);
  Expect(model, {"both steps report: the last message stands", 1, "S(M)",
                 Message("TPSRuleInvalidTheoSize_MMC.Error", {"S", "S"}),
                 "TPSRuleMissingToleranceFOS_MMC;S TPSRuleInvalidTheoSize_MMC;S;S"});
}

// The text passed in stays in front, with one space before the first item. With an empty text, as
// in Expect, no space is added.
TEST(DRFModifierRules, CollectModeAppendsToTheCallersMessage) {
  RulesModel model;
  const Checked checked = Check(model, 2, "A[CF]", false, 1, "earlier");
  EXPECT_EQ(checked.message, "earlier TPSRuleActiveCFModifier;A");
  EXPECT_EQ(checked.answer, E_FAIL);
}

// Checks texts held by the services instead of one passed in. Unlike CheckRules, the call answers
// S_OK even when rules are violated, so a caller must read the status.
TEST(DRFModifierRules, RulesOfTheThreeStoredCompartments) {
  RulesModel model;
  unsigned int status = 7;
  KVRString keys("unchanged");
  EXPECT_EQ(model.services->CheckRulesOfBoxes(&status, keys), S_OK);
  EXPECT_EQ(status, 1u);
  EXPECT_EQ(keys.str(), "unchanged");
  model.services->StoreBoxText(1, "A[CF]");
  model.services->StoreBoxText(2, "D(M)(M)"); // first-failure only: nothing but rule 7
  model.services->StoreBoxText(3, "B(L)");
  // With violations to report, the earlier content of keys is replaced, not extended. The items
  // follow in box order, 1 to 3.
  EXPECT_EQ(model.services->CheckRulesOfBoxes(&status, keys), S_OK);
  EXPECT_EQ(status, 4u);
  EXPECT_EQ(keys.str(), "TPSRuleActiveCFModifier;A TPSRuleMissingToleranceFOS_MMC;D "
                        "TPSRuleInvalidFOS_LMC;B");
}

TEST(DRFModifierRules, WithoutATTRSFactoryTheGeometricRulesPass) {
  RulesModel model;
  // Must come before the new services are initialised. The model's own were initialised in its
  // constructor, before the factory was withheld.
  kvrhost::AnnotationContainer::Of(model.part.document)->Withhold(KVRITTRSFactory::ClassIID);
  KVRIQDMDRFServices_var services = NewServices();
  services->InitWithTPS(model.frame);
  // Guards the premise: with a factory, A[DV], S>< and A[PT] are refused, as the tests above show.
  ASSERT_EQ(Impl(services)->TTRSFactory(), nullptr);
  model.services = services;
  for (const char* text : {"A[DV]", "S><", "A[PT]", "A(M)"})
    Expect(model, {text, 1, text, "", ""});
  Expect(model, {"the others still run", 1, "A[CF]",
                 Message("TPSRuleActiveCFModifier.Error", {"A"}), "TPSRuleActiveCFModifier;A"});
}

// A single face gives no type, a pair gives 1 or 2 depending on its code, and a pair combined with
// a further face gives 3. The value 99 marks an output that the call didn't touch.
TEST(DRFModifierRules, TypeOfASimpleDatum) {
  RulesModel model;
  kvrhost::TTRS* a = model.TTRS("Bottom");
  kvrhost::TTRS* b = model.TTRS("Top");
  kvrhost::TTRS* pair = kvrhost::TTRSBuilder::Combine(model.set, a, b); // 223
  kvrhost::TTRS* angled = kvrhost::TTRSBuilder::Combine(model.set, a, model.TTRS("Front"));
  kvrhost::TTRS* nested = kvrhost::TTRSBuilder::Combine(model.set, pair, model.TTRS("Left"));
  struct Case {
    const char* what;
    kvrhost::TTRS* ttrs;
    std::optional<int> code;
    unsigned int type;
  } cases[] = {
      {"on one face", a, std::nullopt, 99}, {"two parallel planes", pair, std::nullopt, 1},
      {"code 222", angled, 222, 1},         {"code 221", angled, 221, 2},
      {"nested", nested, std::nullopt, 3},
  };
  for (const Case& c : cases) {
    // Each case needs a new datum, as a type already stored on one would keep the call from
    // computing.
    kvrhost::DatumAnnotation* datum = model.Datum("T", c.ttrs);
    if (c.code)
      kvrhost::TTRSBuilder::Codes(c.ttrs, {.typeCode = c.code});
    unsigned int type = 99;
    model.services->ComputeDatumType(datum, &type);
    EXPECT_EQ(type, c.type) << c.what;
  }
  // A stored type is never recomputed; no TTRS, no datum, or a datum of no kind: nothing.
  kvrhost::DatumAnnotation* typed = model.Datum("U", pair);
  // Even the stored 5 isn't handed out: the caller's value stays as it was.
  typed->Type(5);
  kvrhost::DatumAnnotation* bare = model.builder.Datum(model.set, "V");
  unsigned int type = 99;
  model.services->ComputeDatumType(typed, &type);
  model.services->ComputeDatumType(bare, &type);
  model.services->ComputeDatumType(nullptr, &type);
  model.services->ComputeDatumType(model.frame, &type);
  EXPECT_EQ(type, 99u);
}
