// Size cases and sub-size cases of size dimensions.
#include "DimTestModel.h"

#include <gtest/gtest.h>

#include <string>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

using Inputs = KVRTPSDimServices::SizeInputs;

// One row of the rule tables: the inputs, then the size and sub-size case expected from them. Rows
// are filled by position, so a field added in the middle would shift the values of the rows below.
// The last two members have defaults, which lets a row that does not need them leave them out.
struct RuleCase {
  const char* what;
  int IC, CX;
  std::vector<int> FT;
  int G, G1, G2, DT, DU;
  int size, sub;
  int classCode = 0;
  bool coplanar = false;
};

// Turns a row into the inputs of ClassifySize, so that the rules can be tested on plain numbers
// without a part or a dimension. Inputs that have no column, such as the mask and the comparisons,
// keep their defaults.
Inputs Make(const RuleCase& c) {
  Inputs in;
  in.IC = c.IC;
  in.CX = c.CX;
  in.FT = c.FT;
  in.G = c.G;
  in.G1 = c.G1;
  in.G2 = c.G2;
  in.DT = c.DT;
  in.DU = c.DU;
  in.hasAdvanced = true;
  // The callables capture a copy of the number, not the row. The pattern test passes a temporary
  // row that is gone by the time ClassifySize calls them, so a captured reference would dangle.
  const int code = c.classCode;
  in.classCode = [code] { return code; };
  const bool coplanar = c.coplanar;
  in.coplanar = [coplanar] { return coplanar; };
  return in;
}

} // namespace

TEST(SizeCase, EachRuleAtItsFirstMatchBoundary) {
  // The order of the rules decides a row that fits several. A single cylinder with types 31 and 24
  // and sub-type 8 gives 11, 11 through type 24; without the 24 it gives 11, 10. Rows named
  // "stops" expect 0, 0 even if another type in the list has a rule of its own: types 86 and 28
  // with sub-types 4 and 5 do not go on to the torus rule. The pattern rows at the end use size
  // cases 19 to 24.
  const std::vector<RuleCase> cases = {
      // Single-feature rules.
      {"sphere pair thickness, other types ignored", 0, 1, {86, 20}, 0, 0, 0, 1, 1, 1, 0},
      {"cylinder pair thickness", 1, 1, {86}, 0, 0, 0, 1, 1, 2, 0},
      {"revolute pair of sub-type 5", 4, 1, {86}, 0, 5, 5, 1, 1, 3, 0},
      {"revolute pair of sub-type 4", 4, 1, {86}, 0, 4, 4, 1, 1, 4, 0},
      {"revolute pair of sub-type 3", 4, 1, {86}, 0, 3, 3, 1, 1, 5, 0},
      {"revolute pair of sub-type 6", 4, 1, {86}, 0, 6, 6, 1, 1, 6, 0},
      {"revolute pair of mixed sub-types stops", 4, 1, {86, 28}, 0, 4, 5, 1, 1, 0, 0},
      {"prismatic pair thickness", 3, 1, {86}, 0, 0, 0, 1, 1, 7, 0},
      {"complex pair thickness", 5, 1, {86}, 0, 0, 0, 1, 1, 8, 0},
      {"simple prismatic stops", 3, 0, {36, 42, 24}, 0, 0, 0, 1, 1, 0, 0},
      {"one sphere of type 29 and sub-type 2", 0, 0, {29}, 2, 0, 0, 1, 1, 9, 1},
      {"one sphere of type 20", 0, 0, {20, 29}, 0, 0, 0, 1, 1, 9, 2},
      {"two spheres", 0, 1, {20}, 0, 0, 0, 1, 1, 9, 3},
      {"revolute of type 46", 4, 0, {46}, 0, 0, 0, 1, 1, 9, 4},
      {"sphere of type 29 without sub-type 2", 0, 0, {29}, 0, 0, 0, 1, 1, 9, 0},
      {"planes of type 35", 2, 1, {35, 42}, 0, 0, 0, 1, 1, 10, 5},
      {"planes of type 42, class 222, sub-types 7", 2, 1, {42}, 0, 7, 7, 1, 1, 10, 6, 222},
      {"planes of type 42, class 223", 2, 1, {42}, 0, 7, 7, 1, 1, 10, 0, 223},
      {"prismatic of type 55", 3, 1, {55}, 0, 0, 0, 1, 1, 10, 7},
      {"coplanar planes of type 55", 2, 1, {55}, 0, 0, 0, 1, 1, 10, 8, 0, true},
      {"planes of type 55 not coplanar", 2, 1, {55}, 0, 0, 0, 1, 1, 10, 9},
      {"one cylinder of type 24 before 31", 1, 0, {31, 24}, 8, 0, 0, 1, 1, 11, 11},
      {"one cylinder of type 31 and sub-type 8", 1, 0, {31}, 8, 0, 0, 1, 1, 11, 10},
      {"two cylinders of type 24", 1, 1, {24}, 0, 0, 0, 1, 1, 11, 12},
      {"composed prismatic of type 50", 3, 1, {50}, 0, 0, 0, 1, 1, 11, 13},
      {"cylinder of type 31 without sub-type 8", 1, 0, {31}, 0, 0, 0, 1, 1, 11, 13},
      {"one circle", 4, 0, {26}, 0, 0, 0, 1, 1, 12, 15},
      {"two circles", 4, 1, {26}, 0, 0, 0, 1, 1, 12, 16},
      {"composed revolute of type 52", 5, 1, {52}, 0, 0, 0, 1, 1, 12, 17},
      {"one torus, minor diameter", 4, 0, {28}, 0, 0, 0, 3, 1, 14, 23},
      {"two tori, major diameter", 4, 1, {28}, 0, 0, 0, 1, 1, 13, 20},
      {"composed of type 54, major", 5, 1, {54}, 0, 0, 0, 1, 1, 13, 21},
      {"torus with another dimension type stops", 4, 0, {28, 27}, 0, 0, 0, 2, 1, 0, 0},
      {"cylindrical slot of type 37", 3, 1, {37, 57}, 0, 0, 0, 1, 1, 15, 26},
      {"coplanar slot of type 57", 3, 1, {57}, 0, 0, 0, 1, 1, 15, 28, 0, true},
      {"slot of type 57 not coplanar", 3, 1, {57}, 0, 0, 0, 1, 1, 15, 29},
      {"complex slot of type 57", 5, 1, {57}, 0, 0, 0, 1, 1, 15, 30},
      {"circular tubing", 5, 0, {84}, 0, 0, 0, 1, 1, 16, 40},
      {"revolute of type 27", 4, 0, {27}, 0, 0, 0, 1, 1, 17, 32},
      {"two of type 27", 4, 1, {27}, 0, 0, 0, 1, 1, 17, 33},
      {"composed of type 53", 5, 1, {53}, 0, 0, 0, 1, 1, 17, 34},
      {"V slot of type 36", 3, 1, {36, 56}, 0, 0, 0, 1, 1, 18, 35},
      {"coplanar V slot of type 56", 3, 1, {56}, 0, 0, 0, 1, 1, 18, 37, 0, true},
      {"V slot of type 56 not coplanar", 3, 1, {56}, 0, 0, 0, 1, 1, 18, 38},
      {"complex V slot of type 56", 5, 1, {56}, 0, 0, 0, 1, 1, 18, 39},
      {"revolute of type 32 and sub-type 3", 4, 0, {32}, 3, 0, 0, 1, 1, 12, 14},
      {"revolute of type 32 and sub-type 4, type 3", 4, 0, {32}, 4, 0, 0, 3, 1, 14, 22},
      {"revolute of type 32 and sub-type 4", 4, 0, {32}, 4, 0, 0, 1, 1, 13, 18},
      {"revolute of type 32 and sub-type 5", 4, 0, {32}, 5, 0, 0, 1, 1, 17, 31},
      {"simple with nothing else stops", 4, 0, {32}, 9, 0, 0, 1, 1, 0, 0},
      {"composed prismatic 42 of class 220", 3, 1, {42}, 0, 7, 7, 1, 1, 18, 36, 220},
      {"composed prismatic 42 of class 332", 3, 1, {42}, 0, 8, 8, 1, 1, 15, 27, 332},
      {"composed prismatic 42 of class 332, mixed", 3, 1, {42}, 0, 8, 20, 1, 1, 0, 0, 332},
      {"no TTRS", 6, 0, {}, 0, 0, 0, 1, 1, 0, 0},
      // Pattern rules.
      {"spheres of type 29, sub-type 2", 0, 0, {29}, 2, 0, 0, 1, 2, 19, 41},
      {"spheres of type 20, composed", 0, 1, {20}, 0, 0, 0, 1, 2, 19, 43},
      {"spheres otherwise", 0, 0, {20}, 0, 0, 0, 1, 2, 19, 42},
      {"revolute of type 46", 5, 0, {46}, 0, 0, 0, 1, 2, 19, 44},
      {"cylinders of type 31, sub-type 8", 1, 0, {31}, 8, 0, 0, 1, 2, 20, 47},
      {"cylinders of type 24", 1, 0, {24}, 0, 0, 0, 1, 2, 20, 48},
      {"composed cylinders of type 24", 1, 1, {24}, 0, 0, 0, 1, 2, 20, 49},
      {"cylinders of type 31 otherwise keep 0", 1, 0, {31}, 0, 0, 0, 1, 2, 20, 0},
      {"type 50", 3, 0, {50}, 0, 0, 0, 1, 2, 20, 50},
      {"circles of type 32", 4, 0, {32}, 3, 0, 0, 1, 2, 21, 53},
      {"tori of type 32, major", 4, 0, {32}, 4, 0, 0, 1, 2, 22, 59},
      {"tori of type 32, minor", 4, 0, {32}, 4, 0, 0, 3, 2, 23, 65},
      {"type 32 otherwise stops", 4, 0, {32, 26}, 0, 0, 0, 1, 2, 0, 0},
      {"circles of type 26", 4, 0, {26}, 0, 0, 0, 1, 2, 21, 54},
      {"composed circles of type 26", 4, 1, {26}, 0, 0, 0, 1, 2, 21, 55},
      {"type 52", 5, 0, {52}, 0, 0, 0, 1, 2, 21, 56},
      {"tori of type 28, minor", 4, 1, {28}, 0, 0, 0, 3, 2, 23, 67},
      {"tori of type 28, major", 4, 0, {28}, 0, 0, 0, 1, 2, 22, 60},
      {"type 54, minor", 5, 0, {54}, 0, 0, 0, 3, 2, 23, 68},
      {"type 54, major", 4, 0, {54}, 0, 0, 0, 1, 2, 22, 62},
      {"complex of sub-type 21 and type 34", 5, 0, {34}, 21, 0, 0, 1, 2, 24, 72},
      {"complex of sub-type 18", 5, 0, {84}, 18, 0, 0, 1, 2, 24, 73},
      {"complex of another sub-type stops", 5, 0, {84, 45}, 0, 0, 0, 1, 2, 0, 0},
      {"planar class stops", 2, 0, {45}, 0, 0, 0, 1, 2, 0, 0},
  };
  for (const RuleCase& c : cases) {
    // Starting from -1 makes a row that expects 0, 0 fail if the classification leaves an output
    // unwritten.
    int size = -1, sub = -1;
    KVRTPSDimServices::ClassifySize(Make(c), size, sub);
    EXPECT_EQ(size, c.size) << c.what;
    EXPECT_EQ(sub, c.sub) << c.what;
  }
}

TEST(SizeCase, SameSizePatternsFollowTheMaskAndTheComparisons) {
  struct MaskCase {
    // Each mask value leads to one kind of feature: 8 to spheres (size case 19), 0x80 to cylinders
    // (20), 0x1000 to circles (21) and 0x80000 to tori (22 or 23).
    unsigned int mask;
    int G, DT;
    bool same;
    int size, sub;
  };
  // The mask alone does not suffice: the third row repeats the first with failing comparisons and
  // ends at 0, 0. The sub-type picks the sub-size case, 46 for a sphere mask with 2 and 45 without
  // it. For tori the dimension type chooses between the major diameter, 22, and the minor, 23, and
  // type 2 gives 0, 0.
  const MaskCase cases[] = {{8, 2, 1, true, 19, 46},     {8, 0, 1, true, 19, 45},
                            {8, 2, 1, false, 0, 0},      {0x80, 8, 1, true, 20, 52},
                            {0x80, 0, 1, true, 20, 51},  {0x1000, 3, 1, true, 21, 58},
                            {0x1000, 0, 1, true, 21, 57}, {0x80000, 4, 1, true, 22, 64},
                            {0x80000, 0, 3, true, 23, 69}, {0x80000, 4, 2, true, 0, 0}};
  for (const MaskCase& c : cases) {
    // Feature type 45 matches none of the listed type rules, so the classification gets as far as
    // the mask.
    Inputs in = Make({"", 1, 0, {45}, c.G, 0, 0, c.DT, 2, 0, 0});
    const unsigned int mask = c.mask;
    const bool same = c.same;
    in.mask = [mask] { return mask; };
    in.sameGender = [] { return true; };
    // The five comparisons get the same answer, so these rows show that the mask leads to the
    // right size case, but not which of the comparisons was asked.
    for (auto* test : {&in.spheresSameRadius, &in.cylindersSameDiameter,
                       &in.circlesSameDiameter, &in.toriSameMajor, &in.toriSameMinor})
      *test = [same] { return same; };
    int size = -1, sub = -1;
    KVRTPSDimServices::ClassifySize(in, size, sub);
    EXPECT_EQ(size, c.size) << std::hex << c.mask;
    EXPECT_EQ(sub, c.sub) << std::hex << c.mask;
  }
  // Repeats the sphere mask without setting sameGender or the comparisons, which therefore keep
  // their defaults. The size must then be written as 0, not left at -1.
  Inputs noGender = Make({"", 0, 0, {45}, 2, 0, 0, 1, 2, 0, 0});
  noGender.mask = [] { return 8u; };
  int size = -1, sub = -1;
  KVRTPSDimServices::ClassifySize(noGender, size, sub);
  EXPECT_EQ(size, 0) << "members of different genders";
}

TEST(SizeCase, DimensionsOfTheModelThroughComponent73) {
  DimTestModel m;
  KVRIQDMDimServices_var services = DimTestModel::Services();
  ASSERT_TRUE(services);
  kvrhost::TTRS* hole = m.TTRS({m.holes[0].wall});
  kvrhost::Dimension* onHole = m.Dimension(hole);
  KVRTPSSizeCase size = KVRTPSSizeCaseNone;
  KVRTPSSubSizeCase sub = KVRTPSSubSizeCaseNone;
  services->GetSizeFeatureKind(onHole, size, sub);
  // The model's hole must reach the same result as the table row for one cylinder of type 24,
  // which shows that the inputs are read correctly from a real dimension.
  EXPECT_EQ(size, 11);
  EXPECT_EQ(sub, 11) << "one cylinder of feature type 24";

  // Two coaxial holes of one axis make a cylindrical TTRS: with sub-type 8 and types 31, 24,
  // several cylinders of one diameter, 31 and sub-type 8 first.
  DimTestModel coaxial;
  kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(coaxial.part);
  // The two faces are opposite each other and their in-plane coordinates run in a different order,
  // so {30, 20} on the top and {20, 30} on the bottom lie on one axis.
  kvrhost::HoleCells upper = geometry.Hole(coaxial.Face("Top"), {30, 20}, {8, 3});
  kvrhost::HoleCells lower = geometry.Hole(coaxial.Face("Bottom"), {20, 30}, {8, 3});
  kvrhost::TTRS* two = coaxial.TTRS({upper.wall, lower.wall});
  int invariance = -1;
  static_cast<KVRITTRS*>(two)->GetInvarianceClass(&invariance);
  // Guards the geometry: if the holes were not coaxial, the TTRS would fall into another
  // invariance class and the checks below would test a different rule.
  ASSERT_EQ(invariance, 1);
  kvrhost::TTRSBuilder::Codes(two, {.subType = 8, .featureTypes = std::vector<int>{31, 24}});
  kvrhost::Dimension* pattern = coaxial.Dimension(two);
  // Makes the dimension one of a pattern, moving the result from the single cylinder's size case
  // 11 to 20. Both types 31 and 24 are present, and 47 instead of 48 shows that 31 with sub-type 8
  // goes first here, the reverse of the order for a single cylinder.
  pattern->SubType(2);
  services->GetSizeFeatureKind(pattern, size, sub);
  EXPECT_EQ(size, 20);
  EXPECT_EQ(sub, 47);

  // Without a TTRS: 0, 0; a null dimension leaves the outputs.
  kvrhost::Dimension* bare = m.Dimension(nullptr);
  services->GetSizeFeatureKind(bare, size, sub);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(sub, 0);
  // The call before left 0 in the size, so a different value is set to tell an untouched output
  // from one written as 0.
  size = static_cast<KVRTPSSizeCase>(7);
  services->GetSizeFeatureKind(nullptr, size, sub);
  EXPECT_EQ(size, 7);

  // The ASME list of feature types is read for a dimension of an ASME set.
  DimTestModel asme("ASME", 7);
  kvrhost::TTRS* asmeHole = asme.TTRS({asme.holes[0].wall});
  // The two lists disagree on purpose: 24 would give sub-size case 11, while 31 with sub-type 8
  // gives 10. The second call to Codes sets the sub-type and leaves the lists from the first in
  // place.
  kvrhost::TTRSBuilder::Codes(asmeHole, {.featureTypes = std::vector<int>{24},
                                         .asmeFeatureTypes = std::vector<int>{31}});
  kvrhost::TTRSBuilder::Codes(asmeHole, {.subType = 8});
  services->GetSizeFeatureKind(asme.Dimension(asmeHole), size, sub);
  EXPECT_EQ(sub, 10) << "31 with sub-type 8 under ASME";
}

TEST(SizeCase, SupportedKindsAndTheTTRSOfAnAnnotation) {
  DimTestModel m;
  KVRIQDMDimServices_var services = DimTestModel::Services();
  kvrhost::TTRS* hole = m.TTRS({m.holes[0].wall});
  kvrhost::Dimension* dimension = m.Dimension(hole);
  for (int k = 0; k <= 24; ++k) {
    // The supported kinds asked for by number. The dimension itself is classified as 11, which is
    // not among them, so the answer for a given kind does not depend on the dimension's own.
    const bool expected = k == 1 || k == 2 || k == 3 || k == 4 || k == 5 || k == 6 || k == 7 ||
                          k == 10 || k == 15;
    // Kind 0 is no kind of its own: it asks the service to classify the dimension first. It is
    // checked after the loop, where the hole's 11 gives false.
    if (k == 0)
      continue;
    EXPECT_EQ(services->IsSizeFeatureKindSupported(dimension, static_cast<KVRTPSSizeCase>(k)) != 0,
              expected)
        << k;
  }
  EXPECT_FALSE(services->IsSizeFeatureKindSupported(dimension, KVRTPSSizeCaseNone))
      << "classified as 11";
  EXPECT_FALSE(services->IsSizeFeatureKindSupported(nullptr, static_cast<KVRTPSSizeCase>(1)));

  KVRITTRS_var ttrs;
  EXPECT_EQ(services->GetTTRSOfTPS(static_cast<KVRITPSAdvDim*>(dimension), ttrs), S_OK);
  EXPECT_EQ(ttrs.get(), static_cast<KVRITTRS*>(hole));
  KVRITTRS_var none;
  EXPECT_EQ(services->GetTTRSOfTPS(nullptr, none), E_FAIL);
  // A dimension without a TTRS is a failure too, and the output must stay empty so that a caller
  // cannot pick up an old pointer.
  EXPECT_FAILED_HR(services->GetTTRSOfTPS(static_cast<KVRITPSAdvDim*>(m.Dimension(nullptr)), none));
  EXPECT_FALSE(none);
  // A set is a valid object but not an annotation, so it gets the same E_FAIL as a null pointer.
  EXPECT_EQ(services->GetTTRSOfTPS(static_cast<KVRIQDMSet*>(m.set), none), E_FAIL);
}

TEST(SizeCase, SizeClasses) {
  for (int k = 0; k <= 24; ++k) {
    // Kinds 0 and 17 to 24 fall through to class 0. The two torus diameters part here: the major
    // one, 13, is in class 3 and the minor one, 14, in class 2.
    const int expected = (k == 1 || k == 2 || k == 7 || k == 9 || k == 11 || k == 15 || k == 16) ? 1
                         : (k >= 3 && k <= 6) || k == 10 || k == 14                          ? 2
                         : k == 8 || k == 12 || k == 13                                       ? 3
                                                                                              : 0;
    EXPECT_EQ(KVRTPSSizeClassOf(k), expected) << k;
  }
}
