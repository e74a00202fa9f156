// Repetition texts, number-of-features labels, regular feature counts and the semantic size
// rules of dimensions against a reference annotation.
#include "DimTestModel.h"
#include "tolerancing/RelationAnalyser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

KVRRawCollint Counts(std::initializer_list<int> iCounts) {
  KVRRawCollint counts;
  for (int count : iCounts)
    counts.Append(count);
  return counts;
}

std::string Utf8(const KVRUnicodeString& iText) { return iText.ConvertToUTF8(); }

} // namespace

// Goes through the sub-size cases 0 to 75 with the last argument at 0 and 1 and a repetition count
// of 4, so a case that gains or loses its text shows up even if neither list names it.
TEST(RepetitionText, ListsTimesTheCTModifier) {
  // Cases that get their text with the CT argument at 0 and at 1; the second list holds those that
  // lose it once CT is 1. The two sets share no number.
  const std::set<int> always = {4,  7,  9,  13, 17, 21, 25, 29, 30, 34, 38,
                                39, 44, 45, 50, 51, 56, 57, 62, 63, 68, 69};
  const std::set<int> withoutCT = {8, 12, 24, 28, 33, 37, 49, 67};
  KVRIQDMDimServices_var services = DimTestModel::Services();
  for (int s = 0; s <= 75; ++s)
    for (int t : {0, 1}) {
      // For example, case 12 gives "4X" for t = 0 and an empty text for t = 1, case 13 gives "4X"
      // for both, and case 10, in neither set, gives an empty text for both.
      const bool written = always.count(s) || (withoutCT.count(s) && t == 0);
      EXPECT_EQ(Utf8(services->BuildRepetitionText(static_cast<KVRTPSSubSizeCase>(s), 4, t)),
                written ? "4X" : "")
          << s << " " << t;
    }
}

TEST(RepetitionText, RegularFeatureCounts) {
  KVRIQDMDimServices_var services = DimTestModel::Services();
  struct Case {
    KVRRawCollint counts;
    bool pairwise;
    bool regular;
  };
  // Without pairing, equal counts are regular if they exceed 1: 2, 2, 2 passes and 1, 1 does not.
  // With pairing the results fit a comparison of the sums of neighbours: 1+2 and 2+1 are both 3,
  // whereas 2+1 and 1+1 differ. A fifth count without a partner, the 9, changes nothing, and a
  // single 3 is regular. An empty list is irregular in both modes.
  const Case cases[] = {{Counts({2, 2, 2}), false, true},  {Counts({1, 1}), false, false},
                        {Counts({2, 2, 3}), false, false}, {Counts({2}), false, true},
                        {Counts({1, 2, 2, 1}), true, true}, {Counts({2, 1, 1, 1}), true, false},
                        {Counts({1, 2, 2, 1, 9}), true, true}, {Counts({1, 1}), true, false},
                        {Counts({3}), true, true},        {Counts({}), false, false},
                        {Counts({}), true, false}};
  for (const Case& c : cases)
    EXPECT_EQ(services->AreFeatureCountsRegular(c.counts, c.pairwise) != 0, c.regular)
        << c.counts.Size() << " pairwise " << c.pairwise;
}

TEST(RepetitionText, LabelModes) {
  KVRIQDMDimServices_var services = DimTestModel::Services();
  struct Case {
    int s, n;
    KVRRawCollint counts;
    // The row with -2 has the inputs of the "UF 4x" row above it and still expects no label, so
    // this value alone can suppress the text.
    int uf;
    const char* text;
  };
  // For sub-size case 10 the counts are added up, 2 + 2 giving "UF 4x". For case 12 equal counts
  // share one label after a slash, and different counts are written one by one. For case 8 the
  // counts are taken in pairs: 1+2 and 2+2 give "UF 3x UF 4x", while 2+2 and 1+3 are both 4 and
  // collapse to "2x/UF 4x" for the two pairs.
  const Case cases[] = {
      {49, 2, Counts({1}), 0, "UF 2x"},                 // mode 1
      {10, 2, Counts({2, 2}), 0, "UF 4x"},              // mode 2
      {10, 2, Counts({1, 1}), 0, ""},                   // mode 3
      {10, 2, Counts({2, 2}), -2, ""},                  // mode 3 by UF
      {12, 2, Counts({3, 3}), 0, "2x/UF 3x"},           // mode 4
      {12, 2, Counts({3, 2}), 0, "2x UF 3x UF 2x"},     // mode 5
      {12, 3, Counts({1, 2, 1}), 0, "3x UF 2x"},        // mode 5, counts of 1 left out
      {8, 4, Counts({1, 2, 2, 2}), 0, "2x UF 3x UF 4x"}, // mode 6
      {8, 4, Counts({2, 2, 1, 3}), 0, "2x/UF 4x"},      // mode 7
      {12, 2, Counts({1, 1}), 0, "2x"},                 // mode 8
      {8, 4, Counts({1, 1, 1, 1}), 0, "2x"},            // mode 9
      {40, 1, Counts({3}), 0, "UF 3x"},                 // other sub-size case, more features
      {40, 3, Counts({1}), 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(services->GetFOSUFLabel(static_cast<KVRTPSSubSizeCase>(c.s), c.n, c.counts,
                                           c.uf)),
              c.text)
        << c.s << " " << c.n;
}

TEST(SemanticSizeRule, DiameterOfACylinderAgainstPlanes) {
  DimTestModel m;
  KVRIQDMDimServices_var services = DimTestModel::Services();
  // One TTRS object serves both the dimension and the references, because the rule compares the
  // reference's second TTRS with the dimension's own.
  kvrhost::TTRS* hole = m.TTRS({m.holes[0].wall});
  kvrhost::Dimension* dimension = m.Dimension(hole);
  // Makes a new perpendicularity annotation for each call, with the face's TTRS first and the
  // hole's second. The order matters: the rule reads the planes from the first place and the
  // toleranced feature from the second.
  auto reference = [&](const char* iFace) {
    kvrhost::Annotation* annotation =
        m.b.Tolerance(m.set, kvrhost::Characteristic::Perpendicularity, 0.1);
    kvrhost::TTRSBuilder::SetTTRS(annotation, {m.TTRS({m.Face(iFace)}), hole});
    return KVRBaseUnknown_var(static_cast<KVRITPS*>(annotation));
  };
  int status = 0;
  // The name starts non-empty so that the check for an empty name proves the successful call
  // cleared it.
  KVRString name("stale");
  EXPECT_TRUE(services->GetSemanticSizeRuleName(dimension, reference("Top"), &status, &name));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(name.str(), "");
  // The front face instead of the top face breaks the relation to the hole, so the result is
  // false, the status 4, and the name tells which rule was not met.
  EXPECT_FALSE(services->GetSemanticSizeRuleName(dimension, reference("Front"), &status, &name));
  EXPECT_EQ(status, 4);
  EXPECT_EQ(name.str(), "TPSRuleSCSraDiamCylinder1");
  // Size case 0: false, status 4, empty name; a null reference leaves the outputs.
  EXPECT_FALSE(services->GetSemanticSizeRuleName(m.Dimension(nullptr), reference("Top"), &status,
                                                 &name));
  EXPECT_EQ(status, 4);
  EXPECT_EQ(name.str(), "");
  // A value that the calls above did not produce, so that an untouched status can be told from one
  // written again.
  status = 9;
  EXPECT_FALSE(services->GetSemanticSizeRuleName(dimension, KVRBaseUnknown_var(), &status, &name));
  EXPECT_EQ(status, 9);
  // The reference's second TTRS must be the dimension's.
  kvrhost::Annotation* other = m.b.Tolerance(m.set, kvrhost::Characteristic::Position, 0.1);
  // The plane is the top face, which was accepted above, so the different hole in the second place
  // is what makes this reference fail. The call also passes a null name pointer, which must be
  // accepted, and the status has to move from 9 to 4.
  kvrhost::TTRSBuilder::SetTTRS(other, {m.TTRS({m.Face("Top")}), m.TTRS({m.holes[1].wall})});
  EXPECT_FALSE(services->GetSemanticSizeRuleName(
      dimension, KVRBaseUnknown_var(static_cast<KVRITPS*>(other)), &status, nullptr));
  EXPECT_EQ(status, 4);
}

TEST(SemanticSizeRule, NCylindersNeedPairsAndPlanes) {
  DimTestModel m;
  KVRIQDMDimServices_var services = DimTestModel::Services();
  // Two holes in the top face: the reference's first TTRS on the top face twice (a plane per
  // component), its second the two holes; the dimension of sub-size case 13 on them.
  kvrhost::TTRS* holes = kvrhost::TTRSBuilder::Combine(m.set, m.TTRS({m.holes[0].wall}),
                                                       m.TTRS({m.holes[1].wall}));
  // Feature type 50 on the composed TTRS is what leads to sub-size case 13, the case whose rule
  // needs one plane for each cylinder.
  kvrhost::TTRSBuilder::Codes(holes, {.featureTypes = std::vector<int>{50}});
  kvrhost::TTRS* topA = m.TTRS({m.Face("Top")});
  kvrhost::TTRS* topB = m.TTRS({m.Face("Top")});
  kvrhost::TTRS* planes = kvrhost::TTRSBuilder::Combine(m.set, topA, topB);
  kvrhost::Dimension* dimension = m.Dimension(holes);
  KVRTPSSizeCase size = KVRTPSSizeCaseNone;
  KVRTPSSubSizeCase sub = KVRTPSSubSizeCaseNone;
  services->GetSizeFeatureKind(dimension, size, sub);
  // Stops the test early if the classification differs, since the rule name expected below belongs
  // to this sub-size case.
  ASSERT_EQ(sub, 13);
  kvrhost::Annotation* reference = m.b.Tolerance(m.set, kvrhost::Characteristic::Position, 0.1);
  kvrhost::TTRSBuilder::SetTTRS(reference, {planes, holes});
  const KVRBaseUnknown_var handler(static_cast<KVRITPS*>(reference));
  int status = 0;
  KVRString name;
  // Nothing has been declared related yet, so the planes and holes cannot be paired even though
  // their numbers agree, two and two.
  EXPECT_FALSE(services->GetSemanticSizeRuleName(dimension, handler, &status, &name))
      << "no pair is related";
  EXPECT_EQ(name.str(), "TPSRuleSCSraDiamNCylinders");
  // The components are taken from the composed TTRS itself, so the relations are declared on the
  // objects that the pairing will look at.
  const auto components = holes->ComponentTTRS();
  kvrhost::RelationAnalyser::DeclareRelated(static_cast<KVRITTRS*>(topA),
                                            static_cast<KVRITTRS*>(components[0]));
  kvrhost::RelationAnalyser::DeclareRelated(static_cast<KVRITTRS*>(topB),
                                            static_cast<KVRITTRS*>(components[1]));
  // Dimension and reference are the same as in the failing call; the two declared relations are
  // the difference that turns the result to true.
  EXPECT_TRUE(services->GetSemanticSizeRuleName(dimension, handler, &status, &name));
  EXPECT_EQ(status, 1);
}

TEST(SemanticSizeRule, SecondPairingPassForTori) {
  DimTestModel m;
  kvrhost::TTRS* a1 = m.TTRS({m.Face("Top")});
  kvrhost::TTRS* a2 = m.TTRS({m.Face("Bottom")});
  kvrhost::TTRS* b1 = m.TTRS({m.holes[0].wall});
  KVRListValKVRBaseUnknown_var a, b;
  a.Append(KVRBaseUnknown_var(static_cast<KVRITTRS*>(a1)));
  a.Append(KVRBaseUnknown_var(static_cast<KVRITTRS*>(a2)));
  b.Append(KVRBaseUnknown_var(static_cast<KVRITTRS*>(b1)));
  // Both elements of A are related to the one element of B, so a failed pairing below comes from
  // the numbers of elements and not from a missing relation.
  kvrhost::RelationAnalyser::DeclareRelated(static_cast<KVRITTRS*>(a1), static_cast<KVRITTRS*>(b1));
  kvrhost::RelationAnalyser::DeclareRelated(static_cast<KVRITTRS*>(a2), static_cast<KVRITTRS*>(b1));
  // Sub-size case 13 pairs one to one: once one element of A has taken the element of B, the other
  // has no partner left. Case 25 lets the leftover element of A use a partner that is already
  // taken.
  EXPECT_FALSE(KVRTPSDimServices::ArePaired(a, b, 13)) << "one element of B for two of A";
  EXPECT_TRUE(KVRTPSDimServices::ArePaired(a, b, 25)) << "the second pass shares it";
  // Sharing works in one direction. With the lists exchanged, the single element matches one of
  // the two and the other stays without a partner, which fails even for case 25.
  EXPECT_FALSE(KVRTPSDimServices::ArePaired(b, a, 25)) << "an element of B stays unmatched";
}
