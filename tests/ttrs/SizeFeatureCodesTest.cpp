// What the dimension services read of the TTRS modeler and the geometric modeler: feature types
// and sub-types, canonicity, pair codes, size comparisons of members, the level test and the
// continuity of cells.
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Edge.h"
#include "geometry/Face.h"
#include "geometry/Vertex.h"
#include "ttrs/KVRIQDMTTRS.h"
#include "ttrs/KVRITTRSAdvanced.h"
#include "ttrs/KVRITTRSFeatureType.h"
#include "ttrs/KVRITTRSVersionningServices.h"
#include "ttrs/KVRTTRSUtility.h"
#include "ttrs/TTRSSet.h"

#include <gtest/gtest.h>

#include <vector>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

// Compares the codes and answers given for TTRS, member lists, cells and a set with fixed numbers,
// on holes, spheres, a torus and plain faces of one block. A test starts with its own Model, whose
// members are initialised in the order they are declared: the set needs the part, and the block
// needs the geometry builder. On() makes a TTRS in that set, and the helpers turn out-parameters
// into values that fit in one expectation.
struct Model {
  kvrhost::ModelBuilder b;
  kvrhost::PartRef part = b.Part("P");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 6);
  kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(part);
  kvrhost::Body* block = geometry.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
  kvrhost::TTRS* On(const std::vector<kvrhost::Face*>& iFaces) {
    return kvrhost::TTRSBuilder::TTRS(set, iFaces);
  }
};

// Copies the 1-based code list into a vector. With iAsme 0 the plain feature types are read, with
// 1 the ASME ones; the two lists can be forced separately.
std::vector<int> TypesOf(kvrhost::TTRS* iTTRS, int iAsme) {
  KVRITTRSFeatureType_var types(static_cast<KVRITTRS*>(iTTRS));
  KVRRawCollint codes;
  types->GetFeatureTypes(codes, iAsme);
  std::vector<int> result;
  for (int i = 1; i <= codes.Size(); ++i)
    result.push_back(codes[i]);
  return result;
}

int SubTypeOf(kvrhost::TTRS* iTTRS) {
  KVRITTRSAdvanced_var advanced(static_cast<KVRITTRS*>(iTTRS));
  // None of the tests expects -1, so a call that writes nothing shows as a mismatch.
  int subType = -1;
  advanced->GetGeometrySubType(&subType);
  return subType;
}

KVRListValKVRBaseUnknown_var Members(kvrhost::TTRS* iTTRS) {
  KVRListValKVRBaseUnknown_var members;
  static_cast<KVRITTRS*>(iTTRS)->GetComponents(members);
  return members;
}

} // namespace

// Takes one TTRS for each kind of surface and reads its computed codes, then forces some fields on
// the hole and reads them again.
TEST(SizeFeatureCodes, DefaultsPerSurfaceAndForcedFields) {
  Model m;
  kvrhost::TTRS* hole = m.On({m.geometry.Hole(m.block->FindFace("Top"), {15, 10}, {10}).wall});
  kvrhost::TTRS* sphere = m.On({m.geometry.SphereFace(m.block, KVRMathPoint(30, 20, 10), 4)});
  kvrhost::TTRS* plane = m.On({m.block->FindFace("Front")});
  kvrhost::TTRS* torus = m.On({m.geometry.TorusFace(
      m.block, KVRMathLine(KVRMathPoint(0, 0, 0), KVRMathVector(0, 0, 1)), 10, 2)});
  EXPECT_EQ(TypesOf(hole, 0), std::vector<int>{24});
  EXPECT_EQ(SubTypeOf(hole), 8);
  EXPECT_EQ(TypesOf(sphere, 1), std::vector<int>{20}) << "the ASME list defaults to the same";
  EXPECT_EQ(SubTypeOf(sphere), 2);
  EXPECT_EQ(TypesOf(plane, 0), std::vector<int>{26});
  EXPECT_EQ(SubTypeOf(plane), 7);
  EXPECT_EQ(TypesOf(torus, 0), std::vector<int>{28});
  EXPECT_EQ(SubTypeOf(torus), 4);
  // The two lists get different values, 31 and 50, so that a mix-up of the plain and the ASME list
  // would show.
  kvrhost::TTRSBuilder::Codes(hole, {.featureTypes = std::vector<int>{31},
                                     .asmeFeatureTypes = std::vector<int>{50}, .canonicity = -2});
  EXPECT_EQ(TypesOf(hole, 0), std::vector<int>{31});
  EXPECT_EQ(TypesOf(hole, 1), std::vector<int>{50});
  // Starts at a value that neither call should return. After the first call it holds -2, so the 0
  // expected for the plane must have been written by the second.
  int canonicity = 9;
  static_cast<KVRITTRSCanonicityRespec*>(hole)->GetCanonicity(&canonicity);
  EXPECT_EQ(canonicity, -2);
  static_cast<KVRITTRSCanonicityRespec*>(plane)->GetCanonicity(&canonicity);
  EXPECT_EQ(canonicity, 0);
}

// Holes a and b have the same diameter, 10, and c has 6. Their axes are parallel; those of a and b
// stand 30 apart.
TEST(SizeFeatureCodes, PairCodesAndSizeComparisons) {
  Model m;
  kvrhost::Face* a = m.geometry.Hole(m.block->FindFace("Top"), {15, 10}, {10}).wall;
  kvrhost::Face* b = m.geometry.Hole(m.block->FindFace("Top"), {45, 10}, {10}).wall;
  kvrhost::Face* c = m.geometry.Hole(m.block->FindFace("Top"), {45, 30}, {6}).wall;
  KVRIQDMTTRS_var pair(static_cast<KVRITTRS*>(m.On({a})));
  int code = 0;
  // A second TTRS on the same face has the same axis, which gives 331. The parallel axis of b
  // gives 332.
  ASSERT_EQ(pair->GetClassCode(m.On({a}), &code), S_OK);
  EXPECT_EQ(code, 331) << "coaxial cylinders";
  ASSERT_EQ(pair->GetClassCode(m.On({b}), &code), S_OK);
  EXPECT_EQ(code, 332);
  // Without a partner there is no pair to classify, and the call fails.
  EXPECT_EQ(pair->GetClassCode(nullptr, &code), E_FAIL);
  EXPECT_TRUE(KVRTTRSUtility::AreCylindersWithSameDiameter(Members(m.On({a, b}))));
  EXPECT_FALSE(KVRTTRSUtility::AreCylindersWithSameDiameter(Members(m.On({a, c}))));
  // Two cylinders are of the same gender even though their diameters, 10 and 6, differ.
  EXPECT_TRUE(KVRTTRSUtility::AreSameGender(Members(m.On({a, c}))));
  EXPECT_FALSE(KVRTTRSUtility::AreSameGender(Members(m.On({a, m.block->FindFace("Top")}))));
  // Two equal cylinders are still no spheres; the test asks for the kind of surface as well as for
  // the size.
  EXPECT_FALSE(KVRTTRSUtility::AreSpheresWithSameRadius(Members(m.On({a, b}))));
  // An empty list gives false, not a vacuous true.
  EXPECT_FALSE(KVRTTRSUtility::AreSameGender(KVRListValKVRBaseUnknown_var()));
  kvrhost::Face* s1 = m.geometry.SphereFace(m.block, KVRMathPoint(10, 10, 10), 3);
  kvrhost::Face* s2 = m.geometry.SphereFace(m.block, KVRMathPoint(20, 10, 10), 3);
  // Both radii are 3 while the centres are 10 apart: position plays no part in the comparison.
  EXPECT_TRUE(KVRTTRSUtility::AreSpheresWithSameRadius(Members(m.On({s1, s2}))));
}

TEST(SizeFeatureCodes, ContinuityOfSplitHolesAndTheLevelTest) {
  Model m;
  // In halves, the hole has two walls, two entry edges and two exit edges, and seams between the
  // walls. The flags read below are 2 for a tangent passage, 1 for a meeting at an angle and 0
  // where the cells do not both end at the vertex.
  kvrhost::SplitHoleCells hole =
      m.geometry.Hole(m.block->FindFace("Top"), {15, 10}, {10}, kvrhost::InHalves);
  ASSERT_TRUE(hole);
  int flag = -1;
  ASSERT_EQ(hole.seams[0]->GetContinuity(hole.walls[0], hole.walls[1], nullptr, 0.0087266463, &flag),
            S_OK);
  EXPECT_EQ(flag, 2) << "the halves are tangent along their seam";
  kvrhost::Edge* corner = nullptr;
  // The size is checked first because both entries of Bounded() are read. The last match wins, and
  // whichever edge of Top it is will do, since the sides and the hole walls stand at right angles
  // to Top.
  for (kvrhost::Edge* edge : m.block->Edges())
    if (edge->Bounded().size() == 2 &&
        (edge->Bounded()[0] == m.block->FindFace("Top") || edge->Bounded()[1] == m.block->FindFace("Top")))
      corner = edge;
  ASSERT_NE(corner, nullptr);
  auto* f0 = static_cast<kvrhost::Face*>(corner->Bounded()[0]);
  auto* f1 = static_cast<kvrhost::Face*>(corner->Bounded()[1]);
  corner->GetContinuity(f0, f1, nullptr, 0.0087266463, &flag);
  EXPECT_EQ(flag, 1) << "faces at a right angle";
  // Relies on the seam starting at the Top end, where the entry half circles meet; the exits lie
  // at its other end.
  kvrhost::Vertex* seamTop = hole.seams[0]->Start();
  ASSERT_EQ(seamTop->GetContinuity(hole.entries[0], hole.entries[1], 0.0087266463, &flag), S_OK);
  EXPECT_EQ(flag, 2) << "the half circles are tangent at the seam";
  seamTop->GetContinuity(hole.entries[0], hole.seams[0], 0.0087266463, &flag);
  // The entry circle lies in Top and the seam runs down the wall: they meet at the vertex, but at
  // an angle.
  EXPECT_EQ(flag, 1);
  seamTop->GetContinuity(hole.exits[0], hole.exits[1], 0.0087266463, &flag);
  EXPECT_EQ(flag, 0) << "the exit circles do not end at this vertex";

  KVRITTRSVersionningServices_var versioning;
  ASSERT_EQ(CreateKVRITTRSVersionningServices(versioning.OutTyped()), S_OK);
  KVRBoolean answer = 0;
  // The set as built counts as being at level 5, 23. Since answer starts at 0, the 1 must come
  // from the call.
  ASSERT_EQ(versioning->IsAtModelLevel(static_cast<KVRIQDMSet*>(m.set), 5, 23, &answer), S_OK);
  EXPECT_EQ(answer, 1);
  // The record now says 5, 22, one release below the 5, 23 asked for, so the answer turns to 0.
  m.set->GetTTRSSet()->SetVersionRecord({5, 22, 0, 17});
  versioning->IsAtModelLevel(static_cast<KVRIQDMSet*>(m.set), 5, 23, &answer);
  EXPECT_EQ(answer, 0);
}
