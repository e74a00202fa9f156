// The ISO 14405 size modifiers of a dimension: the mapping, the record updates and the
// transfer into another set.
#include "DimTestModel.h"
#include "fixture/CallLog.h"
#include "tolerancing/KVRITPSSetISODefaults.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

using Mapping = KVRTPSDimServices::Mapping;

// Checks the size modifier services at three depths: the bare mapping from inputs to codes, the
// services that read or write one dimension, and the transfer between sets. The services take
// their defaults from the annotation set that owns the dimension, so a test gives the set its
// defaults first, then shapes the dimension, calls the service and reads the dimension's modifier
// record back. Many steps plant an odd value in the record beforehand, since only that tells a
// call that wrote nothing from one that wrote the expected value. The dimension keeps its state
// between steps, so the order within a test matters.
void SetDefaults(kvrhost::AnnotationSet* iSet, int iD1, int iD3) {
  KVRITPSSetISODefaultSpecifications_var defaults(static_cast<KVRIQDMSet*>(iSet));
  // A fatal assertion in a helper leaves only the helper, so the calling test would run on with
  // the set's defaults not written.
  ASSERT_TRUE(defaults);
  defaults->SetDefaults(iD1, 0, iD3);
}

// Takes the first code of each of the two rows. With single limit 1 the update fills row 0 and
// with single limit 2 row 1, so {0, 10} means that the modifier went to the second row alone.
std::array<int, 2> Kind0(kvrhost::Dimension* iDimension) {
  return {iDimension->Modifiers().codes[0][0], iDimension->Modifiers().codes[1][0]};
}

} // namespace

TEST(SizeModifiers, MappingAsOneTable) {
  // The inputs stand in the order in which MapSizeModifier takes them. The expected result lists
  // keep, modifier, section and rank.
  struct Case {
    int B, R;
    bool F;
    int V, L;
    bool E;
    int c;
    Mapping out;
  };
  // The rows come in near pairs that differ in one input. For B 70 and V 2, E swaps the outcome
  // with the side: L 1 gives 50 with E and 10 without, L 2 gives 10 with E and 40 without. With F
  // set, 120 and R 7 add up to 127 and 110 and R 6 to 116, but 30 and R 6 stays 30 and carries the
  // 6 as rank with section 200. Two rows expect keep 0, both with c 3.
  const Case cases[] = {
      {10, 0, false, 0, 0, false, 0, {1, 10, 0, 0}},
      {70, 0, false, 4, 0, true, 1, {1, 70, 0, 0}},
      {70, 0, false, 2, 1, true, 0, {1, 50, 0, 0}},
      {70, 0, false, 2, 1, false, 0, {1, 10, 0, 0}},
      {20, 0, false, 2, 1, true, 0, {1, 20, 0, 0}},
      {70, 0, false, 2, 2, true, 0, {1, 10, 0, 0}},
      {70, 0, false, 2, 2, false, 0, {1, 40, 0, 0}},
      {70, 0, false, 2, 0, false, 0, {1, 0, 0, 0}},
      {120, 7, true, 6, 0, false, 0, {1, 127, 0, -1}},
      {110, 6, true, 6, 0, false, 0, {1, 116, 0, -1}},
      {30, 6, true, 6, 0, false, 0, {1, 30, 200, 6}},
      {70, 7, false, 6, 0, true, 1, {1, 50, 210, 0}},
      {70, 7, false, 6, 0, false, 1, {1, 17, 0, -1}},
      {70, 7, false, 6, 0, true, 2, {1, 50, 211, 7}},
      {70, 6, false, 6, 0, false, 2, {1, 16, 0, -1}},
      {70, 6, false, 6, 0, true, 3, {0, 16, 0, -1}},
      {70, 6, false, 6, 0, false, 3, {1, 16, 0, -1}},
      {70, 6, false, 6, 0, true, 0, {1, 0, 0, 0}},
      {70, 6, false, 6, 0, false, 0, {1, 16, 0, -1}},
      {10, 7, false, 6, 0, true, 0, {1, 17, 0, -1}},
      {20, 6, false, 6, 0, false, 3, {1, 26, 0, -1}},
      {30, 6, false, 6, 0, false, 1, {1, 30, 210, 6}},
      {30, 7, false, 6, 0, false, 2, {1, 30, 211, 7}},
      {30, 7, false, 6, 0, false, 3, {0, 17, 0, -1}},
      {30, 7, false, 6, 0, false, 0, {1, 0, 0, 0}},
      {30, 5, false, 6, 0, false, 1, {1, 0, 0, 0}},
      {30, 0, false, 3, 0, false, 1, {1, 0, 0, 0}},
      {30, 0, false, 5, 0, false, 1, {1, 0, 0, 0}},
      {30, 6, false, 7, 0, false, 1, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Mapping out = KVRTPSDimServices::MapSizeModifier(c.B, c.R, c.F, c.V, c.L, c.E, c.c);
    // The label leaves out F, L and E, so rows that differ only in these print the same text. The
    // five rows with B 70, V 2 and c 0, for example, are told apart only by the values in the
    // failure.
    EXPECT_EQ(out.keep, c.out.keep) << c.B << " " << c.R << " V" << c.V << " c" << c.c;
    EXPECT_EQ(out.modifier, c.out.modifier) << c.B << " " << c.R << " V" << c.V << " c" << c.c;
    EXPECT_EQ(out.section, c.out.section) << c.B << " " << c.R << " V" << c.V << " c" << c.c;
    EXPECT_EQ(out.rank, c.out.rank) << c.B << " " << c.R << " V" << c.V << " c" << c.c;
  }
}

TEST(SizeModifiers, ModifierFromTheDimensionAndItsSet) {
  DimTestModel m("ISO", 6);
  KVRIQDMDimServices_var services = DimTestModel::Services();
  kvrhost::TTRS* hole = m.TTRS({m.holes[0].wall});
  kvrhost::Dimension* dimension = m.Dimension(hole);
  // 70 and 110 differ so that the result shows which of the two defaults the service started from.
  SetDefaults(m.set, 70, 110);
  // Value type 2 with single limit 2 leads to the table row for B 70, V 2 and L 2, where E decides
  // between 40 and 10.
  dimension->ValueType(2).SingleLimit(2);
  KVRBoolean keep = 0;
  // No expected result is -5, so an output that the service leaves unwritten shows up.
  int modifier = -5, section = -5, rank = -5;
  services->GetSizeModifierForFeature(dimension, keep, modifier, section, rank);
  EXPECT_EQ(modifier, 40) << "canonicity 0: E clear";
  // Only the canonicity of the hole's TTRS changes here, not the dimension, so the step from 40 to
  // 10 shows that the service reads it afresh at each call.
  kvrhost::TTRSBuilder::Codes(hole, {.canonicity = -1});
  services->GetSizeModifierForFeature(dimension, keep, modifier, section, rank);
  EXPECT_EQ(modifier, 10);
  // Type 2 takes D3.
  dimension->Type(2).ValueType(0);
  services->GetSizeModifierForFeature(dimension, keep, modifier, section, rank);
  EXPECT_EQ(modifier, 110);
  // Without the limits interface the outputs stay at their start.
  kvrhost::Dimension* bare = m.Dimension(hole);
  bare->Withhold(KVRITPSDimLimits::ClassIID);
  services->GetSizeModifierForFeature(bare, keep, modifier, section, rank);
  // The modifier still held 110 from the call before, so the 0 below proves that the service sets
  // its outputs to start values even when it can't read the limits.
  EXPECT_EQ(keep, 1);
  EXPECT_EQ(modifier, 0);
  // Convert with given inputs and the dimension's size class (11: class 1).
  const KVRBoolean clear = 0;
  // These inputs meet the table row {70, 7, false, 6, 0, true, 1}, which gives 50 with section
  // 210. The set's defaults would have led elsewhere, as the dimension is still of type 2.
  services->ConvertSizeModifierForFeature(dimension, 70, 7, &clear, 6, 0, 1, keep, modifier,
                                          section, rank);
  EXPECT_EQ(modifier, 50);
  EXPECT_EQ(section, 210);
}

TEST(SizeModifiers, UpdateUndefinedAndResetGates) {
  DimTestModel m("ISO", 6);
  KVRIQDMDimServices_var services = DimTestModel::Services();
  SetDefaults(m.set, 10, 110);
  kvrhost::Dimension* d = m.Dimension(m.TTRS({m.holes[0].wall}));
  // One dimension passes through all three single limits, so each update must also clear the row
  // that the one before it filled: after L 1 left {10, 0}, L 2 has to give {0, 10}.
  for (int L : {0, 1, 2}) {
    d->ValueType(2).SingleLimit(L);
    // Planted in the second column, which Kind0 doesn't read, to show that the update clears the
    // rest of the row too.
    d->Modifiers().codes[0][1] = 9;
    ASSERT_EQ(services->UpdateISOSizeModifiersForFeature(d), S_OK);
    const std::array<int, 2> expected = L == 1 ? std::array<int, 2>{10, 0}
                                        : L == 2 ? std::array<int, 2>{0, 10}
                                                 : std::array<int, 2>{0, 0};
    EXPECT_EQ(Kind0(d), expected) << L << ": a single limit of neither side maps to nothing";
    EXPECT_EQ(d->Modifiers().valueTypeFlag, 1);
    EXPECT_EQ(d->Modifiers().defaultSpecification, 1);
    EXPECT_EQ(d->Modifiers().codes[0][1], 0);
  }
  // The single limit is still 2 from the loop, yet both rows become 0: value type 5 clears the
  // codes and takes the default flag back from 1 to 0.
  d->ValueType(5);
  ASSERT_EQ(services->UpdateISOSizeModifiersForFeature(d), S_OK);
  EXPECT_EQ(Kind0(d), (std::array<int, 2>{0, 0}));
  EXPECT_EQ(d->Modifiers().defaultSpecification, 0);
  d->ValueType(3).Modifiers().codes[0][0] = 33;
  // S_OK is no proof of a write. Value type 3 is accepted and the planted 33 stays.
  EXPECT_EQ(services->UpdateISOSizeModifiersForFeature(d), S_OK);
  EXPECT_EQ(d->Modifiers().codes[0][0], 33) << "value type 3 writes nothing";
  // Undefined: DT 1 or 3, DU 1, V 5 only.
  EXPECT_EQ(services->SetISOSizeModifiersUndefined(d), E_FAIL);
  // Back to value type 5, the only change between the refused call above and the accepted one
  // below.
  d->ValueType(5);
  ASSERT_EQ(services->SetISOSizeModifiersUndefined(d), S_OK);
  // Undefined is written as -1 in both rows, distinct from the 0 that stands for a cleared code.
  EXPECT_EQ(Kind0(d), (std::array<int, 2>{-1, -1}));
  EXPECT_EQ(d->Modifiers().intersectionPlaneKind, -1);
  // Reset: DT 1 or 3 with DU at most 1, or DT 2.
  d->ValueType(0).SubType(2);
  // The dimension is still of type 1, where sub type 2 is too high. Type 2 below lifts that bound
  // while the sub type stays.
  EXPECT_EQ(services->ResetISOSizeModifiers(d), E_FAIL);
  d->Type(2);
  // Both UF fields get a value first, so that the -1 and the empty text after the reset must come
  // from the reset itself.
  d->Modifiers().uf = 3;
  d->Modifiers().ufText = KVRUnicodeString("2x");
  ASSERT_EQ(services->ResetISOSizeModifiers(d), S_OK);
  // The reset doesn't end at empty rows but fills in the set's default again. Type 2 takes 110
  // rather than 10, and the single limit 2 left by the loop puts it in the second row.
  EXPECT_EQ(Kind0(d), (std::array<int, 2>{0, 110})) << "single limit 2 still distributes";
  EXPECT_EQ(d->Modifiers().uf, -1);
  EXPECT_EQ(d->Modifiers().ufText.GetLengthInChar(), 0);
  // The gates: no dimension, no ISO 14405:2016, no record.
  EXPECT_EQ(services->UpdateISOSizeModifiersForFeature(nullptr), E_FAIL);
  // Same standard one level lower, which is enough to close the gate that the level 6 model
  // passes.
  DimTestModel old("ISO", 5);
  kvrhost::Dimension* early = old.Dimension(nullptr);
  EXPECT_EQ(services->UpdateISOSizeModifiersForFeature(early), E_FAIL);
  kvrhost::Dimension* noRecord = m.Dimension(nullptr);
  noRecord->Withhold(KVRIQDMISOSizesModifiers::ClassIID);
  EXPECT_EQ(services->ResetISOSizeModifiers(noRecord), E_FAIL);
}

TEST(SizeModifiers, RefreshOfToleranceValues) {
  DimTestModel m;
  KVRIQDMDimServices_var services = DimTestModel::Services();
  kvrhost::Dimension* d = m.Dimension(nullptr);
  d->Limits(0.1, -0.2);
  // Cleared after the set-up so that the counts below belong to the refresh calls alone.
  kvrhost::CallLog::Clear();
  services->RefreshNumericalToleranceValues(d);
  EXPECT_EQ(kvrhost::CallLog::Entries().size(), 0u) << "type 1 is left alone";
  d->Type(5).ValueType(1);
  services->RefreshNumericalToleranceValues(d);
  ASSERT_EQ(kvrhost::CallLog::Entries().size(), 1u);
  // With start position 0, rfind can match only at the beginning, so this is a prefix test that
  // ignores the logged arguments.
  EXPECT_EQ(kvrhost::CallLog::Entries()[0].rfind("SetLimits", 0), 0u);
  // Nothing is compared here; the step holds if the call returns.
  services->RefreshNumericalToleranceValues(nullptr);
}

TEST(SizeModifiers, ApplicabilityLists) {
  DimTestModel m;
  KVRIQDMDimServices_var services = DimTestModel::Services();
  kvrhost::Dimension* d = m.Dimension(m.TTRS({m.holes[0].wall}));
  // Sub-size cases accepted with second argument 0 while UF is 0. The two lists after it serve
  // argument 1: the first holds whatever ctOrCF is, the second only while ctOrCF is 0. Case 8 is
  // accepted for 0, and for 1 until ctOrCF is set; case 4 is accepted throughout.
  const std::set<int> iso = {4,  7,  8,  9,  12, 13, 17, 21, 24, 25, 28, 29, 30, 33, 34,
                             37, 38, 39, 44, 45, 49, 50, 51, 55, 57, 62, 63, 67, 68, 69};
  const std::set<int> asme = {4,  7,  9,  13, 17, 21, 25, 29, 30, 34, 38,
                              39, 44, 45, 50, 51, 56, 57, 62, 63, 68, 69};
  const std::set<int> asmeUnlessCT = {3,  8,  12, 16, 20, 24, 28, 33, 37,
                                      43, 46, 49, 55, 58, 61, 64, 67};
  for (int s = 1; s <= 74; ++s) {
    const auto sub = static_cast<KVRTPSSubSizeCase>(s);
    // Both fields must be set back on each turn, because the turn before ends with UF 2 and ctOrCF
    // 1.
    d->Modifiers().uf = 0;
    d->Modifiers().ctOrCF = 0;
    EXPECT_EQ(services->IsSizeModifierApplicable(d, 0, sub) != 0, iso.count(s) == 1) << s;
    // A UF of 2 opens every case for argument 0 but none for argument 1, whose two checks below
    // run with the same UF and still follow the lists.
    d->Modifiers().uf = 2;
    EXPECT_TRUE(services->IsSizeModifierApplicable(d, 0, sub)) << s;
    EXPECT_EQ(services->IsSizeModifierApplicable(d, 1, sub) != 0,
              asme.count(s) == 1 || asmeUnlessCT.count(s) == 1)
        << s;
    d->Modifiers().ctOrCF = 1;
    EXPECT_EQ(services->IsSizeModifierApplicable(d, 1, sub) != 0, asme.count(s) == 1) << s;
  }
  // Sub-size case 0 classifies the dimension (11 on a hole: no list, UF decides).
  d->Modifiers().uf = 0;
  EXPECT_FALSE(services->IsSizeModifierApplicable(d, 0, KVRTPSSubSizeCaseNone));
  d->Modifiers().uf = 1;
  EXPECT_TRUE(services->IsSizeModifierApplicable(d, 0, KVRTPSSubSizeCaseNone));
  // UF is still 1 and case 4 stands in the ISO list, so either would allow it. The refusal shows
  // that the dimension's type is tested first, and the sub type 3 below likewise.
  d->Type(4);
  EXPECT_FALSE(services->IsSizeModifierApplicable(d, 0, static_cast<KVRTPSSubSizeCase>(4)));
  d->Type(1).SubType(3);
  EXPECT_FALSE(services->IsSizeModifierApplicable(d, 0, static_cast<KVRTPSSubSizeCase>(4)));
}

TEST(SizeModifiers, SetChangeAndTransfer) {
  KVRIQDMDimServices_var services = DimTestModel::Services();
  DimTestModel asme("ASME", 5);
  DimTestModel iso("ISO", 6);
  DimTestModel iso5("ISO", 5);
  kvrhost::Dimension* source = asme.Dimension(asme.TTRS({asme.holes[0].wall}));
  kvrhost::Dimension* target = iso.Dimension(iso.TTRS({iso.holes[0].wall}));
  // Same set: true and nothing changes.
  kvrhost::Dimension* sibling = asme.Dimension(nullptr);
  sibling->Modifiers().codes[0][0] = 77;
  // Source and sibling share the ASME set, and the 77 planted in the sibling would be lost if the
  // service wrote anything.
  EXPECT_TRUE(services->UpdateISOSizeModifiersOnSetChange(source, sibling));
  EXPECT_EQ(sibling->Modifiers().codes[0][0], 77);
  // Into an ISO set at level 6 from ASME: the N rule; default D1 10 says it.
  SetDefaults(iso.set, 10, 110);
  // Emptied so that the count below covers this one transfer.
  kvrhost::CallLog::Clear();
  EXPECT_TRUE(services->UpdateISOSizeModifiersOnSetChange(source, target));
  // The flag tells whether the written code equals the set's default: 10 against D1 10 gives 1
  // here, 70 against D1 40 gives 0 further down.
  EXPECT_EQ(target->Modifiers().defaultSpecification, 1);
  EXPECT_EQ(Kind0(target), (std::array<int, 2>{10, 10}));
  EXPECT_EQ(kvrhost::CallLog::Count("UpdateBasicDimLinks " + target->Name().ConvertToUTF8()), 1);
  // Envelope on the source: A; D1 40 does not say it: 70 written, default flag false.
  SetDefaults(iso.set, 40, 110);
  source->Envelope(1);
  EXPECT_TRUE(services->UpdateISOSizeModifiersOnSetChange(source, target));
  EXPECT_EQ(target->Modifiers().defaultSpecification, 0);
  EXPECT_EQ(Kind0(target), (std::array<int, 2>{70, 70}));
  // Single limit 2 with an envelope: 10 when P (canonicity 0), 40 without a canonicity.
  source->ValueType(2).SingleLimit(2);
  // Called directly, the transfer takes the level and standard of the source from its arguments.
  // The same source, which lives in an ASME set, is treated as ISO level 6 further down.
  EXPECT_EQ(services->TransferISOSizeModifiers(KVRBaseUnknown_var(static_cast<KVRIQDMSet*>(iso.set)),
                                               source, target, 5, 0, 0, 0),
            S_OK);
  EXPECT_EQ(Kind0(target), (std::array<int, 2>{0, 10}));
  EXPECT_EQ(target->Modifiers().valueTypeFlag, 1);
  kvrhost::Dimension* noCanonicity = iso.Dimension(nullptr);
  services->TransferISOSizeModifiers(KVRBaseUnknown_var(static_cast<KVRIQDMSet*>(iso.set)), source,
                                     noCanonicity, 5, 0, 0, 0);
  EXPECT_EQ(Kind0(noCanonicity), (std::array<int, 2>{0, 40})) << "neither P nor Q";
  // ISO level 6 source into ISO level 6: the M rule path changes nothing.
  target->Modifiers().codes[0][0] = 55;
  EXPECT_EQ(services->TransferISOSizeModifiers(KVRBaseUnknown_var(static_cast<KVRIQDMSet*>(iso.set)),
                                               source, target, 6, 1, 0, 0),
            S_OK);
  EXPECT_EQ(target->Modifiers().codes[0][0], 55);
  // Value type 5 below level 6: envelope off and modifiers cleared.
  source->ValueType(5);
  target->Envelope(1);
  services->TransferISOSizeModifiers(KVRBaseUnknown_var(static_cast<KVRIQDMSet*>(iso.set)), source,
                                     target, 5, 1, 0, 0);
  EXPECT_EQ(Kind0(target), (std::array<int, 2>{0, 0}));
  // Starts at 1 so that the 0 below must have been written by the getter.
  int envelope = 1;
  target->GetEnvelopCondition(&envelope);
  EXPECT_EQ(envelope, 0);
  // Argument and interface failures.
  EXPECT_EQ(services->TransferISOSizeModifiers(KVRBaseUnknown_var(), source, target, 5, 1, 0, 0),
            E_INVALIDARG);
  kvrhost::Dimension* noRecord = iso.Dimension(nullptr);
  noRecord->Withhold(KVRIQDMISOSizesModifiers::ClassIID);
  // A missing record is E_UNEXPECTED in the transfer, whereas the update and reset services report
  // E_FAIL for it.
  EXPECT_EQ(services->TransferISOSizeModifiers(KVRBaseUnknown_var(static_cast<KVRIQDMSet*>(iso.set)),
                                               source, noRecord, 5, 1, 0, 0),
            E_UNEXPECTED);
  kvrhost::Dimension* wrongKind = iso.Dimension(nullptr);
  wrongKind->Type(4).Modifiers().codes[0][0] = 12;
  // A dimension of type 4 is passed over with S_OK, so a caller can't tell from the result that
  // nothing was written.
  EXPECT_EQ(services->TransferISOSizeModifiers(KVRBaseUnknown_var(static_cast<KVRIQDMSet*>(iso.set)),
                                               source, wrongKind, 5, 1, 0, 0),
            S_OK);
  EXPECT_EQ(wrongKind->Modifiers().codes[0][0], 12);
  // Into a level-5 ISO set (no ISO 14405:2016): nothing changes.
  kvrhost::Dimension* early = iso5.Dimension(nullptr);
  early->Modifiers().codes[0][0] = 21;
  EXPECT_TRUE(services->UpdateISOSizeModifiersOnSetChange(source, early));
  EXPECT_EQ(early->Modifiers().codes[0][0], 21);
  // Into an ASME set: nothing.
  EXPECT_TRUE(services->UpdateISOSizeModifiersOnSetChange(target, source));
  // Without a source there is nothing to take over, and that counts as success, as do the cases
  // above where the target stays unchanged.
  EXPECT_TRUE(services->UpdateISOSizeModifiersOnSetChange(nullptr, source));
}
