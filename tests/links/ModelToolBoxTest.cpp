// The model toolbox: coplanarity of planes and of planar TTRS, angle normalisation, the
// classes of tolerance format names, the representation chain of TTRS and the guards of the
// visual-property transfer and of the hyperlink copy.
#include "drafting/DraftingDimension.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "geometry/Face.h"
#include "math/KVRMathConstants.h"
#include "system/KVRSysLog.h"
#include "services/KVRTPSModelToolBox.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kvrhost;

namespace {

// Both origins lie on the z axis, so two of these planes differ by exactly the gap between their
// iZ values, or by their normals alone.
KVRMathPlane PlaneZ(double iZ, const KVRMathVector& iNormal = KVRMathVector(0, 0, 1)) {
  return KVRMathPlane(KVRMathPoint(0, 0, iZ), iNormal);
}

// The result starts at 9, which no expectation uses: a call that returned S_OK without writing its
// output would show up as 9 instead of passing for 0 or 1.
unsigned char Coplanar(const KVRMathPlane& iA, const KVRMathPlane& iB) {
  unsigned char result = 9;
  EXPECT_EQ(KVRTPSModelToolBox::TestCoplanarPlanes(iA, iB, &result), S_OK);
  return result;
}

} // namespace

TEST(ModelToolBox, CoplanarPlanesWithinTheMidpointRule) {
  // Each plane is within 0.001 of the midpoint of the origins: up to 0.002 apart.
  EXPECT_EQ(Coplanar(PlaneZ(0), PlaneZ(0.0009)), 1);
  // The midpoint is 0.00095 from either origin, inside 0.001; with 0.0021 below it is 0.00105,
  // outside.
  EXPECT_EQ(Coplanar(PlaneZ(0), PlaneZ(0.0019)), 1);
  EXPECT_EQ(Coplanar(PlaneZ(0), PlaneZ(0.0021)), 0);
  // Opposite normals are parallel.
  EXPECT_EQ(Coplanar(PlaneZ(0), PlaneZ(0, KVRMathVector(0, 0, -1))), 1);
  // The angle test is strict: 1e-4 apart is not parallel, 0.99e-4 is.
  auto tilted = [](double iAngle) {
    // The normal keeps unit length and the origin stays at z = 0, so only the angle test can
    // decide these cases.
    return PlaneZ(0, KVRMathVector(std::sin(iAngle), 0, std::cos(iAngle)));
  };
  EXPECT_EQ(Coplanar(PlaneZ(0), tilted(1.0001e-4)), 0);
  EXPECT_EQ(Coplanar(PlaneZ(0), tilted(0.99e-4)), 1);
  // Even identical planes fail when there is nowhere to write the answer.
  EXPECT_EQ(KVRTPSModelToolBox::TestCoplanarPlanes(PlaneZ(0), PlaneZ(0), nullptr), E_FAIL);
}

TEST(ModelToolBox, ModifyInputAngleBringsAnglesIntoOneTurn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The range is closed at both ends: a full turn stays a full turn and is not folded to 0. For
  // example 7.0 becomes about 0.717 and -0.5 about 5.783, while infinities come back unchanged.
  struct Case {
    double angle;
    double expected;
  } cases[] = {{7.0, 7.0 - KVR2PI}, {-0.5, KVR2PI - 0.5}, {KVR2PI, KVR2PI}, {0.0, 0.0},
               {inf, inf},          {-inf, -inf}};
  for (const Case& c : cases) {
    double angle = c.angle;
    KVRTPSModelToolBox::ModifyInputAngle(angle);
    EXPECT_DOUBLE_EQ(angle, c.expected) << c.angle;
  }
  // NaN stays out of the table because it compares unequal to everything, itself included, so
  // EXPECT_DOUBLE_EQ could not pass.
  double angle = nan;
  KVRTPSModelToolBox::ModifyInputAngle(angle);
  EXPECT_TRUE(std::isnan(angle));
  // A huge angle ends, within one turn.
  angle = 1e300;
  // Neighbouring doubles near 1e300 lie far more than one turn apart, so subtracting single turns
  // would leave the value unchanged and loop forever. Only the range is checked here, not the
  // exact remainder.
  KVRTPSModelToolBox::ModifyInputAngle(angle);
  EXPECT_GE(angle, 0.0);
  EXPECT_LE(angle, KVR2PI);
}

TEST(ModelToolBox, ToleranceFormatClasses) {
  auto* dimension = new DraftingDimension(nullptr);
  KVRIDrwDimValueComponent_var value;
  value.Attach(dimension);
  // Starting from a non-empty name proves that the call clears it and does not merely leave it
  // alone.
  KVRUnicodeString name("stale");
  // No tolerance: 0 and an empty name.
  EXPECT_EQ(KVRTPSModelToolBox::GetDimTolFormatType(value, name), 0);
  EXPECT_EQ(name.GetLengthInChar(), 0);
  EXPECT_EQ(KVRTPSModelToolBox::GetDimTolFormatType(KVRIDrwDimValueComponent_var(), name), 0);
  // Blanks count in the comparison: ISONUM gives 2 with one blank fewer than the padded form that
  // gives 1, and TOL_NUM2 drops from 2 to 1 without its padding. A name of blanks only has a class
  // of its own, 8, unlike the empty name, which gives 0.
  struct Case {
    const char* format;
    int expected;
  } cases[] = {{"TOL_NUM2        ", 2}, {"ISONUM         ", 2},  {"ISONUM          ", 1},
               {"TOL_RES1        ", 3}, {"TOL_RES2        ", 4}, {"ISOCOMB         ", 5},
               {"TOL_ALP2        ", 6}, {"CPL_75A3        ", 7}, {"MTL_A1N2        ", 0},
               {"                ", 8}, {"TOL_NUM2", 1},         {"", 0}};
  for (const Case& c : cases) {
    dimension->SetToleranceFormat(KVRUnicodeString(c.format));
    EXPECT_EQ(KVRTPSModelToolBox::GetDimTolFormatType(value, name), c.expected)
        << "'" << c.format << "'";
    // The name comes back exactly as it was set, trailing blanks included, even when the class is
    // 0.
    EXPECT_EQ(name.ConvertToChar(), c.format);
  }
}

namespace {

// A bracket with TTRS on its top face and on a hole.
class ModelToolBoxTTRS : public ::testing::Test {
protected:
  ModelToolBoxTTRS() {
    PartRef part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    GeometryBuilder g = TTRSBuilder::Geometry(part);
    // With its base at z = 0 and a height of 10, the bracket has its top face in z = 10, the
    // height that the coplanarity test relies on.
    body = g.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    hole = g.Hole(body->FindFace("Top"), {15, 20}, {6, Through}).wall;
    top = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
    cylinder = TTRSBuilder::TTRS(set, {hole});
  }
  ModelBuilder b;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  Face* hole = nullptr;
  TTRS *top = nullptr, *cylinder = nullptr;
};

} // namespace

TEST_F(ModelToolBoxTTRS, CoplanarityWithAPlanarTTRSOnly) {
  EXPECT_EQ(KVRTPSModelToolBox::CheckIfCoplanerWithTTRS(PlaneZ(10), KVRITTRS_var(top)), 1);
  EXPECT_EQ(KVRTPSModelToolBox::CheckIfCoplanerWithTTRS(PlaneZ(11), KVRITTRS_var(top)), 0);
  // A cylindrical TTRS is never coplanar, whatever the plane.
  const KVRMathPlane axial(KVRMathPoint(15, 20, 0), KVRMathVector(1, 0, 0));
  // The plane passes through (15, 20), the position given to the hole in the fixture.
  EXPECT_EQ(KVRTPSModelToolBox::CheckIfCoplanerWithTTRS(axial, KVRITTRS_var(cylinder)), 0);
  // An empty handler is answered with 0, the same as a plane that does not match.
  EXPECT_EQ(KVRTPSModelToolBox::CheckIfCoplanerWithTTRS(PlaneZ(10), KVRITTRS_var()), 0);
}

TEST_F(ModelToolBoxTTRS, RepChainFollowsRepresentedTTRSAndStopsOnACycle) {
  // A second TTRS on the same face as top, so the two differ as objects and not in geometry.
  TTRS* rep = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  rep->SetRepresented(top);
  KVRHandler<KVR3DBagRep> bag;
  bag.Attach(new KVR3DBagRep);
  ASSERT_EQ(KVRTPSModelToolBox::GetTTRSRep(rep, bag.get()), S_OK);
  // One child for rep and one for top, which it represents.
  EXPECT_EQ(bag->GetChildCount(), 2);
  // A stored cycle: top represents rep again. Each TTRS is shown once.
  top->SetRepresented(rep);
  // Each call gets a fresh bag, so each count belongs to one chain alone.
  KVRHandler<KVR3DBagRep> cycle;
  cycle.Attach(new KVR3DBagRep);
  ASSERT_EQ(KVRTPSModelToolBox::GetTTRSRep(rep, cycle.get()), S_OK);
  EXPECT_EQ(cycle->GetChildCount(), 2);
  // The canonicity stops the chain at a TTRS that stands by itself.
  top->SetRepresented(nullptr);
  // The link from rep to top is still in place; only these two states keep top out, otherwise the
  // count would be 2 again.
  rep->SetRespecificationState(2);
  rep->SetRepresentationStatus(0);
  KVRHandler<KVR3DBagRep> alone;
  alone.Attach(new KVR3DBagRep);
  ASSERT_EQ(KVRTPSModelToolBox::GetTTRSRep(rep, alone.get()), S_OK);
  EXPECT_EQ(alone->GetChildCount(), 1);
  EXPECT_EQ(KVRTPSModelToolBox::GetTTRSRep(nullptr, alone.get()), E_INVALIDARG);
  EXPECT_EQ(KVRTPSModelToolBox::GetTTRSRep(rep, nullptr), E_INVALIDARG);
}

TEST_F(ModelToolBoxTTRS, ParentOfAFeatureIsItsFather) {
  kvrhost::Annotation* text = b.Text(set, "note");
  KVRBaseUnknown_var parent;
  EXPECT_EQ(KVRTPSModelToolBox::GetParentDraftingAnnot(KVRISpecObject_var(text), parent), S_OK);
  EXPECT_EQ(parent.get(), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(set)));
  EXPECT_EQ(KVRTPSModelToolBox::GetParentDraftingAnnot(KVRISpecObject_var(), parent),
            E_INVALIDARG);
}

TEST(ModelToolBox, GuardsOfTransfersHyperlinksAndDelegation) {
  // Entries may already be in the log, so the test measures its growth from here.
  const std::size_t reports = LogEntries().size();
  EXPECT_EQ(KVRTPSModelToolBox::TransferAllVisPropToTTRSGeom(KVRIQDMRestrictedArea_var()),
            E_UNEXPECTED);
  KVRVisPropertiesValues values;
  KVRVisPropertyType type = KVRVisPropertyColorOpacity;
  int geometry = 1;
  EXPECT_EQ(KVRTPSModelToolBox::TransferVisPropToTTRSGeom(KVRIQDMRestrictedArea_var(), values,
                                                          type, geometry),
            E_UNEXPECTED);
  // Each refused transfer adds one report. This must be an ASSERT, because back() on an empty log
  // would be undefined.
  ASSERT_EQ(LogEntries().size(), reports + 2);
  EXPECT_NE(LogEntries().back().text.find("ON POINTER : NULL handler"), std::string::npos);
  // These last two guards run after the log was checked, so only their return codes are tested.
  EXPECT_EQ(KVRTPSModelToolBox::ValuateHyperlinksOnTargetFromSource(KVRBaseUnknown_var(),
                                                                    KVRBaseUnknown_var()),
            E_FAIL);
  EXPECT_EQ(KVRTPSModelToolBox::AddDelegationBetweenTPSDFT(nullptr), E_FAIL);
}
