// The dimension information of a size dimension and the feature-of-size attributes that an
// ISO/ASME switch rewrites.
#include "DimTestModel.h"
#include "dimtext/KVRTPSSetDefaultSizeOperator.h"
#include "fixture/CallLog.h"
#include "system/KVRSysLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

// The log entries from the first that starts with iFrom, of the record and the toolbox.
std::vector<std::string> WritesAndCalls() {
  // Keeps the entries that start with "Record." or "DimFOS." and cuts each at its first space, so
  // that call names and their order are compared without arguments. An entry with no space is kept
  // whole.
  std::vector<std::string> found;
  for (const std::string& entry : kvrhost::CallLog::Entries())
    if (entry.rfind("Record.", 0) == 0 || entry.rfind("DimFOS.", 0) == 0)
      found.push_back(entry.substr(0, entry.find(' ')));
  return found;
}

} // namespace

TEST(DimInformation, FourNumbersAndMissingInterfaces) {
  DimTestModel m;
  kvrhost::Dimension* dimension = m.Dimension(m.TTRS({m.holes[0].wall}));
  dimension->Type(3).SubType(2).ValueType(4).SingleLimit(2);
  KVRTPSDimInfoHolder info;
  ASSERT_EQ(KVRTPSSetDefaultSizeOperator::GetDimInformation(dimension, info), S_OK);
  EXPECT_EQ(info._DimType, 3);
  EXPECT_EQ(info._DimSubType, 2);
  EXPECT_EQ(info._ValueType, 4);
  EXPECT_EQ(info._SingleLimit, 2);
  EXPECT_EQ(KVRTPSSetDefaultSizeOperator::GetDimInformation(nullptr, info), E_FAIL);
  // Each pass withholds one of the two interfaces: either loss gives E_UNEXPECTED, unlike the
  // E_FAIL of a null dimension, and the holder keeps its initial 0.
  for (const IID& missing : {KVRITPSAdvDim::ClassIID, KVRITPSDimLimits::ClassIID}) {
    kvrhost::Dimension* other = m.Dimension(nullptr);
    other->Withhold(missing);
    KVRTPSDimInfoHolder untouched;
    EXPECT_EQ(KVRTPSSetDefaultSizeOperator::GetDimInformation(other, untouched), E_UNEXPECTED);
    EXPECT_EQ(untouched._DimType, 0);
  }
  KVRITTRS* first = nullptr;
  KVRTPSSetDefaultSizeOperator::GetFirstTTRSOfTPS(dimension, &first);
  ASSERT_NE(first, nullptr);
  // The returned pointer carries a reference that the caller owns and must release. A dimension
  // with no TTRS leaves the pointer null, so there is nothing to release then.
  first->Release();
  KVRITTRS* none = nullptr;
  KVRTPSSetDefaultSizeOperator::GetFirstTTRSOfTPS(m.Dimension(nullptr), &none);
  EXPECT_EQ(none, nullptr);
}

TEST(DimInformation, WriteOrderOfBothSwitches) {
  DimTestModel m;
  // Two coaxial holes, one from each side: two cylinders of one diameter (sub-size case 12).
  kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(m.part);
  kvrhost::HoleCells upper = geometry.Hole(m.Face("Top"), {30, 20}, {8, 3});
  // Bottom takes its coordinates with the axes swapped, so {20, 30} here is the same axis as {30,
  // 20} on Top. Both holes are 3 deep in a block 10 thick, so the two walls never meet.
  kvrhost::HoleCells lower = geometry.Hole(m.Face("Bottom"), {20, 30}, {8, 3});
  kvrhost::TTRS* pattern =
      kvrhost::TTRSBuilder::Combine(m.set, m.TTRS({upper.wall}), m.TTRS({lower.wall}));
  kvrhost::TTRSBuilder::Codes(pattern, {.featureTypes = std::vector<int>{24}});
  kvrhost::Dimension* dimension = m.Dimension(pattern);
  dimension->Modifiers().ctOrCF = 1;
  KVRTPSSizeCase size = KVRTPSSizeCaseNone;
  KVRTPSSubSizeCase sub = KVRTPSSubSizeCaseNone;
  DimTestModel::Services()->GetSizeFeatureKind(dimension, size, sub);
  // A precondition for the rest: the "2x" expected below belongs to sub-size case 12, so another
  // classification would make the later checks meaningless.
  ASSERT_EQ(sub, 12);
  kvrhost::CallLog::Clear();
  KVRTPSSetDefaultSizeOperator::UpdateDimFOSAttrOnASMEToISOStdSwitch(dimension);
  // The three DimFOS values are obtained before the first record field is written, and the text is
  // written last.
  const std::vector<std::string> toISO = {
      "DimFOS.GetUFModValueOnSwitchStandardToISO", "DimFOS.GetCTModValueOnSwitchStandardToISO",
      "DimFOS.GetNXmodValueOnSwitchStandardToISO", "Record.SetUFModifier",
      "Record.SetCTorCFModifier",                  "Record.SetNXModifier",
      "Record.SetUFText"};
  EXPECT_EQ(WritesAndCalls(), toISO);
  // Two components of one feature each: UF 0 and the label's text for sub-size case 12.
  EXPECT_EQ(dimension->Modifiers().uf, 0);
  EXPECT_EQ(dimension->Modifiers().ctOrCF, 1);
  EXPECT_EQ(dimension->Modifiers().ufText.ConvertToUTF8(), "2x");
  kvrhost::CallLog::Clear();
  KVRTPSSetDefaultSizeOperator::UpdateDimFOSAttrOnISOToASMEStdSwitch(dimension);
  // No UF value is asked for in this direction, yet the UF modifier is still written, along with
  // the other three fields.
  const std::vector<std::string> toASME = {
      "DimFOS.GetCFModValueOnSwitchStandardToASME", "DimFOS.GetNXmodValueOnSwitchStandardToASME",
      "Record.SetUFModifier", "Record.SetCTorCFModifier", "Record.SetNXModifier",
      "Record.SetUFText"};
  EXPECT_EQ(WritesAndCalls(), toASME);
  EXPECT_EQ(dimension->Modifiers().ctOrCF, 1) << "CT and two components give CF";
  EXPECT_EQ(dimension->Modifiers().ufText.ConvertToUTF8(), "") << "CF 1 writes no repetition";
  // Without a record, or without the services, nothing is written.
  kvrhost::Dimension* bare = m.Dimension(pattern);
  // One cleared log covers both calls below: a dimension that refuses its modifiers record and a
  // null dimension must each leave it empty.
  bare->Withhold(KVRIQDMISOSizesModifiers::ClassIID);
  kvrhost::CallLog::Clear();
  KVRTPSSetDefaultSizeOperator::UpdateDimFOSAttrOnASMEToISOStdSwitch(bare);
  KVRTPSSetDefaultSizeOperator::UpdateDimFOSAttrOnISOToASMEStdSwitch(nullptr);
  EXPECT_TRUE(WritesAndCalls().empty());
  // Comes last because nothing after it in this test could obtain the services of component 73.
  // The dimension still has its record, so the missing services alone must stop the writes.
  kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::QDM, 73);
  KVRTPSSetDefaultSizeOperator::UpdateDimFOSAttrOnASMEToISOStdSwitch(dimension);
  EXPECT_TRUE(WritesAndCalls().empty());
}
