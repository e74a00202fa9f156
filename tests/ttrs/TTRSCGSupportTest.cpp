// Which constructed geometry a TTRS supports, and where it stands: leaf surfaces of a bracket,
// two planes, a frame of three planes, a pattern of holes and the special type with its second
// TTRS.
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"
#include "ttrs/KVRITTRSCGSupport.h"
#include "KVRTestSupport.h"

#include "math/KVRMathLine.h"
#include "math/KVRMathPlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using namespace kvrhost;

namespace {

// Asks TTRS on one bracket which types of constructed geometry they support and checks where the
// supported ones stand. The fixture makes the faces; Leaf turns one or several of them into a
// TTRS, Both combines two TTRS, and KVRITTRSCGSupport is then queried on the result. The tables
// hold functions that take the fixture, so that a TTRS is built when its case runs. Lengths are
// compared within kTol.
constexpr double kTol = 1e-6;

// A 60 × 40 × 10 bracket with four through holes of diameter 10 at (15, 10), (45, 10),
// (15, 30), (45, 30), a sphere, a cone and a torus.
class TTRSCGSupport : public ::testing::Test {
public:
  // The body must exist before Face("Top") is looked up. The pattern starts at (15, 10) and goes
  // two by two with steps of 30 and 20; the tests count on holes[0] being the one at (15, 10).
  TTRSCGSupport() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    GeometryBuilder g = TTRSBuilder::Geometry(part);
    body = g.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    for (const HoleCells& hole : g.HolePattern(Face("Top"), {15, 10}, {10, Through},
                                                Rectangular{2, 2, 30, 20}))
      holes.push_back(hole.wall);
    sphere = g.SphereFace(body, KVRMathPoint(30, 20, 30), 5);
    cone =
        g.ConeFace(body, KVRMathLine(KVRMathPoint(30, 20, 40), KVRMathVector(0, 0, 1)), 5, 0.5, 4)
            .wall;
    torus = g.TorusFace(body, KVRMathLine(KVRMathPoint(0, 0, 50), KVRMathVector(0, 0, 1)), 8, 2);
  }

  kvrhost::Face* Face(const char* iName) { return body->FindFace(iName); }
  // Several faces make one TTRS over all of them, as in the pattern cases; combining separate TTRS
  // is the work of Both.
  TTRS* Leaf(std::vector<kvrhost::Face*> iFaces) { return TTRSBuilder::TTRS(set, iFaces); }
  TTRS* Leaf(const char* iName) { return Leaf({Face(iName)}); }
  TTRS* Both(TTRS* iA, TTRS* iB) { return TTRSBuilder::Combine(set, iA, iB); }

  // A type that is not supported is no error: the call still returns S_OK, and the answer is in
  // the flag. The flag starts at 7 so that an unwritten one is not taken for a yes.
  static bool Supports(TTRS* iTTRS, int iType) {
    KVRITTRSCGSupport_var support(static_cast<KVRITTRS*>(iTTRS));
    unsigned char supported = 7;
    EXPECT_TRUE(support);
    EXPECT_EQ(support->IsCGTypeSupported(iType, &supported), S_OK);
    return supported == 1;
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  std::vector<kvrhost::Face*> holes;
  kvrhost::Face* sphere = nullptr;
  kvrhost::Face* cone = nullptr;
  kvrhost::Face* torus = nullptr;
};

// A row gives a point that must lie on the element rather than its origin, since an implementation
// may put the origin anywhere along a line or in a plane.
struct Placement {
  std::string name;
  std::function<TTRS*(TTRSCGSupport&)> ttrs;
  int type;
  KVRMathPoint point;      // a point the element goes through
  KVRMathVector direction; // its direction or normal, up to its sign
};

TEST_F(TTRSCGSupport, EachTypeStandsWhereItsSourceGeometryPutsIt) {
  // The values follow from the measures. Top at z = 10 and Bottom at z = 0 have their median at z
  // = 5. The pattern plane holds the first row of holes, y = 10, and the pattern cylinder stands
  // in the middle of the four, (30, 20). The cone has radius 5 at z = 40, so its apex is at 40 - 5
  // / tan(0.5), about 30.85.
  const std::vector<Placement> cases = {
      {"bottom plane", [](auto& t) { return t.Leaf("Bottom"); }, 12, {5, 5, 0}, {0, 0, 1}},
      {"hole axis", [](auto& t) { return t.Leaf({t.holes[0]}); }, 7, {15, 10, 3}, {0, 0, 1}},
      {"hole cylinder", [](auto& t) { return t.Leaf({t.holes[0]}); }, 22, {15, 10, 0}, {0, 0, 1}},
      {"sphere centre", [](auto& t) { return t.Leaf({t.sphere}); }, 4, {30, 20, 30}, {0, 0, 1}},
      {"cone apex", [](auto& t) { return t.Leaf({t.cone}); }, 1, {30, 20, 40 - 5 / std::tan(0.5)},
       {0, 0, 1}},
      {"torus axis", [](auto& t) { return t.Leaf({t.torus}); }, 9, {0, 0, 7}, {0, 0, 1}},
      {"bottom and left", [](auto& t) { return t.Both(t.Leaf("Bottom"), t.Leaf("Left")); }, 11,
       {0, 17, 0}, {0, 1, 0}},
      {"top and bottom", [](auto& t) { return t.Both(t.Leaf("Top"), t.Leaf("Bottom")); }, 15,
       {1, 2, 5}, {0, 0, 1}},
      {"frame point",
       [](auto& t) {
         // Bottom and Left meet in the line x = 0, z = 0, which Front at y = 0 cuts in the origin.
         return t.Both(t.Both(t.Leaf("Bottom"), t.Leaf("Left")), t.Leaf("Front"));
       },
       2, {0, 0, 0}, {0, 0, 1}},
      {"pattern plane", [](auto& t) { return t.Leaf(t.holes); }, 14, {3, 10, 4}, {0, 1, 0}},
      {"pattern cylinder", [](auto& t) { return t.Leaf(t.holes); }, 23, {30, 20, 1}, {0, 0, 1}},
      {"hole on top circle", [](auto& t) { return t.Both(t.Leaf({t.holes[0]}), t.Leaf("Top")); },
       30, {15, 10, 10}, {0, 0, 1}},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.name);
    TTRS* ttrs = c.ttrs(*this);
    ASSERT_TRUE(ttrs);
    EXPECT_TRUE(Supports(ttrs, c.type));
    KVRITTRSCGSupport_var support(static_cast<KVRITTRS*>(ttrs));
    KVRMathPoint origin;
    KVRMathVector direction, second;
    ASSERT_EQ(support->GetCGPlacement(c.type, origin, direction, second), S_OK);
    // Parallel is enough, as the sign of an axis or a normal is left open.
    EXPECT_TRUE(direction.IsParallel(c.direction));
    // The second direction must stand at a right angle to the first, whatever the type.
    EXPECT_NEAR(second * direction, 0.0, kTol);
    // The point lies on the element: at it for a point, on the line, in the plane.
    const KVRMathVector offset = c.point - origin;
    // Types up to 5 are points, 12 to 19 planes, and the rest of this table is measured from an
    // axis, cylinders and the circle included. For the median plane, (1, 2, 5) minus the origin
    // has no part along the normal just when the origin has z = 5.
    if (c.type <= 5)
      EXPECT_NEAR(offset.Norm(), 0.0, kTol);
    else if (c.type >= 12 && c.type <= 19)
      EXPECT_NEAR(offset * direction, 0.0, kTol);
    else
      EXPECT_NEAR((offset ^ direction).Norm(), 0.0, kTol);
  }
}

// The surface or the mutual position rules the type out. Type 15 is accepted above for the
// parallel Top and Bottom, but Top and Left cross and have no median plane. Type 31 is refused
// here for want of a second TTRS and accepted with one in the next test.
TEST_F(TTRSCGSupport, TypesThatTheSourceCannotCarryAreRefused) {
  const std::vector<std::pair<std::string, std::pair<std::function<TTRS*(TTRSCGSupport&)>, int>>>
      cases = {
          {"axis of a plane", {[](auto& t) { return t.Leaf("Top"); }, 7}},
          {"plane of a hole", {[](auto& t) { return t.Leaf({t.holes[0]}); }, 12}},
          {"cone point of a cylinder", {[](auto& t) { return t.Leaf({t.holes[0]}); }, 1}},
          {"median of crossing planes",
           {[](auto& t) { return t.Both(t.Leaf("Top"), t.Leaf("Left")); }, 15}},
          {"curve", {[](auto& t) { return t.Leaf("Top"); }, 27}},
          {"surface", {[](auto& t) { return t.Leaf("Top"); }, 28}},
          {"special without second", {[](auto& t) { return t.Leaf("Top"); }, 31}},
          {"unset", {[](auto& t) { return t.Leaf("Top"); }, 100}},
      };
  // The pair c holds the function that makes the TTRS and the type asked for.
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Supports(c.first(*this), c.second));
  }
}

TEST_F(TTRSCGSupport, ParametersCarryTheSecondTTRSOfTheSpecialAndReferenceTypes) {
  TTRS* top = Leaf("Top");
  TTRS* hole = Leaf({holes[0]});
  KVRITTRSCGSupport_var support(static_cast<KVRITTRS*>(top));
  KVRRawCollPV parameters;
  // The list stores bare pointers, so the cast to KVRITTRS has to come before the one to void*:
  // reading the pointer back as KVRITTRS works only if that same base address went in.
  parameters.Append(static_cast<void*>(static_cast<KVRITTRS*>(hole)));
  unsigned char supported = 0;
  {
    // Only the elements that fit the type are filled in, so the pointers start null. The block
    // gives the next call fresh ones.
    KVRMathPoint* point = nullptr;
    KVRMathLine* line = nullptr;
    KVRMathPlane* plane = nullptr;
    ASSERT_EQ(support->GetCGGeometry(31, &parameters, &point, &line, &plane, nullptr, &supported, 0),
              S_OK);
    EXPECT_EQ(supported, 1);
    // Any one of the three will do here; the test does not settle which element type 31 yields for
    // this pair.
    EXPECT_TRUE(point || line || plane);
    // What the call creates belongs to the caller. Deleting the pointers left null does nothing.
    delete point;
    delete line;
    delete plane;
  }
  // The reference cylinder: its axis is the reference's, through the other member's axis.
  TTRS* pair = Both(hole, Leaf({holes[1]}));
  KVRITTRSCGSupport_var pairSupport(static_cast<KVRITTRS*>(pair));
  // Supports() has no way to pass a reference, and without one type 24 is refused. The call below
  // hands the hole over in the parameters and is accepted.
  EXPECT_TRUE(Supports(pair, 24) == false);
  {
    KVRMathPoint* point = nullptr;
    KVRMathLine* line = nullptr;
    KVRMathPlane* plane = nullptr;
    ASSERT_EQ(pairSupport->GetCGGeometry(24, &parameters, &point, &line, &plane, nullptr,
                                         &supported, 0),
              S_OK);
    EXPECT_EQ(supported, 1);
    // A cylinder gives its centre and its axis.
    EXPECT_TRUE(point && line && !plane);
    delete point;
    delete line;
    delete plane;
  }
  unsigned char ignored = 0;
  // A missing place for the answer is a failure, unlike an unsupported type.
  EXPECT_EQ(support->IsCGTypeSupported(7, nullptr), E_FAIL);
  // Type 12 is a plane, which a TTRS on a plane can carry, so the E_FAIL below comes from the
  // deletion.
  top->Delete();
  EXPECT_EQ(support->IsCGTypeSupported(12, &ignored), E_FAIL);
}

} // namespace
