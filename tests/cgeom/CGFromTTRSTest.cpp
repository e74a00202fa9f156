// Constructed geometry from TTRS: type ranges, support, the reference and angle cases, the
// special type, the TTRS of a constructed geometry and its link, and the small queries.
#include "CGFixture.h"

#include "geometry/KVRIGeometricElements.h"
#include "tolerancing/KVRITPSCGAngle.h"
#include "ttrs/KVRITTRSList.h"

#include <cmath>
#include <string>

using namespace kvrhost;

namespace {

// Creates constructed geometry from TTRSs with the project switch on, and checks the result code,
// the support flag and the object made. A new constructed geometry goes under the annotation set
// and has a TTRS of its own that represents the source TTRS; the reuse and lookup queries depend
// on that link. Refused requests are checked for what they leave behind as well: the flag, the
// output pointer and the set's children.
class CGFromTTRS : public CGFixture {
public:
  // As a member of the derived class it turns the switch on after CGFixture has built the model,
  // and off again before that model is torn down.
  SetMode mode;
};

TEST_F(CGFromTTRS, ATypeOutsideTheFamilyOrUnsupportedCreatesNothing) {
  struct Case {
    std::string name;
    kvrhost::TTRS* ttrs;
    KVRQDMCGType type;
  };
  // Two ways to be refused: a type outside the creator's family (an axis type or -1 given to the
  // point creator), and a type of the right family that the TTRS cannot support (a plane on a
  // cylindrical hole).
  const std::vector<Case> cases = {
      {"axis type to the point creator", Leaf({holes[0]}), KVRQDMCGAxis},
      {"plane of a hole", Leaf({holes[0]}), KVRQDMCGPlane},
      {"negative type", Leaf("Top"), static_cast<KVRQDMCGType>(-1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KVRITPSCGFeature_var cg;
    // Starts at 7, a value the services do not answer with here, so that the 0 checked below must
    // have been written by the failing call.
    unsigned char supported = 7;
    // Only the plane case goes to the plane creator; the axis type and -1 reach the point creator
    // on purpose.
    const HRESULT hr = c.type == KVRQDMCGPlane
                           ? services->CreatePlaneFromTTRS(c.ttrs, Context(), c.type,
                                                           cg.OutTyped(), nullptr, &supported, 0)
                           : services->CreatePointFromTTRS(c.ttrs, Context(), c.type,
                                                           cg.OutTyped(), &supported, 0);
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(supported, 0);
    EXPECT_FALSE(cg);
  }
  // The TTRSs made for the table do not count as children of the set, so a child here would be a
  // constructed geometry left over from a refused call.
  EXPECT_TRUE(set->Children().empty());
}

TEST_F(CGFromTTRS, TheNewCGHasItsOwnTTRSThatRepresentsTheSource) {
  kvrhost::TTRS* hole = Leaf({holes[0]});
  KVRITPSCGFeature_var cg;
  unsigned char supported = 0;
  ASSERT_EQ(services->CreateAxisFromTTRS(hole, Context(), KVRQDMCGCylindricalAxis, cg.OutTyped(),
                                         &supported, 0),
            S_OK);
  EXPECT_EQ(supported, 1);
  KVRITTRSList_var own;
  ASSERT_SUCCEEDED_HR(cg->GetOwnTTRSList(own.OutTyped()));
  ASSERT_EQ(own->Size(), 1);
  KVRITTRS_var represented;
  // The link runs from the constructed geometry's own TTRS back to the hole's TTRS. They are two
  // objects, so the source is reached through GetRepresentedTTRS and not by comparing own->At(0)
  // with it.
  ASSERT_SUCCEEDED_HR(own->At(0)->GetRepresentedTTRS(represented.OutTyped()));
  EXPECT_TRUE(KVRComCmp(represented.get(), AsTTRS(hole)));
  // Its TTRS takes the constructed geometry's class: an axis is cylindrical.
  int invariance = -1;
  own->At(0)->GetInvarianceClass(&invariance);
  EXPECT_EQ(invariance, KVRMmrCylindrical);
  // The reuse check walks that link: mode 1 finds it.
  KVRITPSCGFeature_var again;
  ASSERT_EQ(services->CreateAxisFromTTRS(hole, Context(), KVRQDMCGCylindricalAxis,
                                         again.OutTyped(), &supported, 1),
            S_OK);
  EXPECT_TRUE(KVRComCmp(again.get(), cg.get()));
  // The CG of the element is found on the pick path of its TTRS's support.
  KVRITPSCGFeature_var ofElement;
  ASSERT_EQ(services->GetCGOfElement(own->At(0), ofElement.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(ofElement.get(), cg.get()));
  // A plain face TTRS has no constructed geometry on its support, and the query says so with
  // E_FAIL.
  EXPECT_EQ(services->GetCGOfElement(AsTTRS(Leaf("Top")), ofElement.OutTyped()), E_FAIL);
  // Each request makes a new TTRS through the factories.
  KVRITTRS_var first, second;
  ASSERT_EQ(services->GetTTRSOfCG(cg, Context(), first.OutTyped()), S_OK);
  ASSERT_EQ(services->GetTTRSOfCG(cg, Context(), second.OutTyped()), S_OK);
  EXPECT_FALSE(KVRComCmp(first.get(), second.get()));
}

TEST_F(CGFromTTRS, CircleReferenceMustBeBuiltOnTheSameTTRS) {
  kvrhost::TTRS* circle = Both(Leaf({holes[0]}), Leaf("Top"));
  KVRITPSCGFeature_var plane;
  unsigned char supported = 0;
  // The reference plane is made correctly but on the Bottom TTRS, while the circle is asked for on
  // the pair of hole and Top. That mismatch is what the next call must refuse.
  ASSERT_EQ(services->CreatePlaneFromTTRS(Leaf("Bottom"), Context(), KVRQDMCGPlane,
                                          plane.OutTyped(), nullptr, &supported, 0),
            S_OK);
  KVRITPSCGFeature_var made;
  supported = 7;
  EXPECT_EQ(services->CreateCircleFromTTRS(circle, Context(), KVRQDMCGConeCircle, plane,
                                           made.OutTyped(), &supported),
            E_FAIL);
  EXPECT_EQ(supported, 0);
  // The same pair is accepted for a circle type that is given no reference, so the refusal above
  // does not come from the TTRS itself.
  EXPECT_EQ(services->CreateCircleFromTTRS(circle, Context(), KVRQDMCGIntersectingCircle, nullptr,
                                           made.OutTyped(), &supported),
            S_OK);
}

TEST_F(CGFromTTRS, RefCirclingCylinderNeedsAComposedTTRS) {
  KVRITPSCGFeature_var made;
  unsigned char supported = 7;
  EXPECT_EQ(services->CreateCylinderFromTTRS(Leaf({holes[0]}), Context(),
                                             KVRQDMCGRefCirclingCylinder, made.OutTyped(),
                                             &supported),
            E_FAIL);
  EXPECT_EQ(supported, 0);
  // Two holes combined give the composed TTRS that a single hole is not. The expected radius of 30
  // equals the pattern's step in x; a hole's own radius is 5.
  ASSERT_EQ(services->CreateCylinderFromTTRS(Both(Leaf({holes[0]}), Leaf({holes[1]})), Context(),
                                             KVRQDMCGRefCirclingCylinder, made.OutTyped(),
                                             &supported),
            S_OK);
  EXPECT_EQ(supported, 1);
  EXPECT_NEAR(CGOf(made)->EvaluatedGeometry()->radius, 30, 1e-9);
}

TEST_F(CGFromTTRS, AnglePlaneTakesItsAngleFromTheFirstParameterOnly) {
  kvrhost::TTRS* pair = Both(Leaf("Left"), Leaf({holes[0]}));
  struct Case {
    std::string name;
    bool withList;
    bool withEntry;
    double expected;
  };
  const double angle = 0.5;
  // A missing list and a list whose first entry is null both give angle 0, and neither makes the
  // creation fail. With the address of angle in the list the result is 0.5.
  for (const Case& c : std::vector<Case>{{"no list", false, false, 0.0},
                                         {"null entry", true, false, 0.0},
                                         {"angle", true, true, 0.5}}) {
    SCOPED_TRACE(c.name);
    KVRRawCollPV parameters;
    // The list holds untyped pointers, so the entry is the address of a double. angle is declared
    // outside the loop and outlives each list that points to it.
    if (c.withList)
      parameters.Append(c.withEntry ? const_cast<double*>(&angle) : nullptr);
    KVRITPSCGFeature_var made;
    unsigned char supported = 0;
    ASSERT_EQ(services->CreatePlaneFromTTRS(pair, Context(), KVRQDMCGAnglePlane, made.OutTyped(),
                                            c.withList ? &parameters : nullptr, &supported, 0),
              S_OK);
    // Starts at -1 so that an expected 0.0 must come from GetAngle.
    double got = -1;
    KVRITPSCGAngle_var(made.get())->GetAngle(&got);
    EXPECT_DOUBLE_EQ(got, c.expected);
  }
}

TEST_F(CGFromTTRS, SpecialTypeWithItsSecondTTRS) {
  KVRITPSCGFeature_var made;
  unsigned char supported = 7;
  kvrhost::TTRS* top = Leaf("Top");
  kvrhost::TTRS* hole = Leaf({holes[0]});
  // The special creator takes just KVRQDMCGSpecial and needs the second TTRS. Breaking either rule
  // is a bad argument, E_INVALIDARG, and not an unsupported geometry, E_FAIL.
  EXPECT_EQ(services->CreateSpecialCGFromTTRS(top, hole, Context(), KVRQDMCGIntersectingCircle,
                                              made.OutTyped(), &supported, 0),
            E_INVALIDARG);
  EXPECT_EQ(services->CreateSpecialCGFromTTRS(top, nullptr, Context(), KVRQDMCGSpecial,
                                              made.OutTyped(), &supported, 0),
            E_INVALIDARG);
  // Arguments are refused before the support check: the flag still holds 7, whereas an unsupported
  // type sets it to 0.
  EXPECT_EQ(supported, 7);
  ASSERT_EQ(services->CreateSpecialCGFromTTRS(top, hole, Context(), KVRQDMCGSpecial,
                                              made.OutTyped(), &supported, 0),
            S_OK);
  EXPECT_EQ(supported, 1);
  EXPECT_EQ(CGOf(made)->Type(), KVRQDMCGSpecial);
  // With the switch on, the father is the annotation set and not a geometrical set.
  EXPECT_EQ(CGOf(made)->Father(), static_cast<Feature*>(set));
  KVRISpecObject_var special;
  EXPECT_EQ(services->CreateSpecialCG(AsTTRS(top), AsTTRS(hole), Context(), special.OutTyped(),
                                      KVRQDMCGPlane, 0, 0),
            E_INVALIDARG);
}

TEST_F(CGFromTTRS, GeometryTypeOfCells) {
  struct Case {
    std::string name;
    KVRBaseUnknown* object;
    HRESULT result;
    KVRQDMCGType type;
  };
  kvrhost::Face* top = Face("Top");
  kvrhost::Edge* line = body->Edges().front();
  kvrhost::Vertex* vertex = body->Vertices().front();
  const std::vector<Case> cases = {
      {"plane", top, S_OK, KVRQDMCGPlane},
      {"cylinder", holes[0], S_OK, KVRQDMCGSurface},
      {"line", line, S_OK, KVRQDMCGAxis},
      {"point", vertex, S_OK, KVRQDMCGPoint},
      {"no geometry list", set, E_FAIL, KVRQDMCGUnset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so a type from the case before cannot pass for an answer. The failing
    // case must end with KVRQDMCGUnset.
    KVRQDMCGType type = KVRQDMCGUnset;
    EXPECT_EQ(services->GetCGTypeFromGeometry(c.object, &type), c.result);
    EXPECT_EQ(type, c.type);
  }
}

TEST_F(CGFromTTRS, AxisOfTheCGsTTRSAndTheNothingFoundFormOfTheElementQuery) {
  KVRITPSCGFeature_var cg;
  unsigned char supported = 0;
  ASSERT_EQ(services->CreateAxisFromTTRS(Leaf({holes[0]}), Context(), KVRQDMCGCylindricalAxis,
                                         cg.OutTyped(), &supported, 0),
            S_OK);
  const double point[3] = {1, 2, 3};
  const double direction[3] = {0, 0, 1};
  double value = 4;
  // The value is required even though the last pointer may be null: the third call succeeds with
  // value given and that one left out.
  EXPECT_EQ(services->SetCGAxis(cg, point, direction, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(services->SetCGAxis(nullptr, point, direction, &value, nullptr), E_FAIL);
  ASSERT_EQ(services->SetCGAxis(cg, point, direction, &value, nullptr), S_OK);
  KVRITTRSList_var own;
  cg->GetOwnTTRSList(own.OutTyped());
  auto* ttrs = dynamic_cast<kvrhost::TTRS*>(own->At(0)->GetImpl());
  ASSERT_TRUE(ttrs);
  // Parameters count from 1. Number 1 is the point's x, 1, and number 7 is value, 4; the two
  // triples of point and direction account for the six before it.
  EXPECT_EQ(ttrs->CanonicalParameter(1), 1.0);
  EXPECT_EQ(ttrs->CanonicalParameter(7), 4.0);
  // The element-TTRS query goes through the selection services: the hole's face has its TTRS.
  KVRITTRSList_var list;
  unsigned char found = 7;
  EXPECT_EQ(services->GetTTRSListOfElement(holes[0], list.OutTyped(), &found), S_OK);
  EXPECT_EQ(found, 1);
  // Just the TTRS made from this face for the axis request is listed; the axis's own TTRS does not
  // appear.
  EXPECT_EQ(list->Size(), 1);
  // A face whose only TTRS has two components gives none: the list stays as it was.
  Leaf({holes[2], holes[3]});
  found = 7;
  // A raw copy of the pointer goes in, while list keeps the reference. If the call replaced the
  // list, given would differ from list.get().
  KVRITTRSList* given = list.get();
  EXPECT_EQ(services->GetTTRSListOfElement(holes[2], &given, &found), S_OK);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(given, list.get());
  EXPECT_EQ(list->Size(), 1);
  EXPECT_EQ(services->GetTTRSListOfElement(nullptr, list.OutTyped(), &found), E_FAIL);
}

} // namespace
