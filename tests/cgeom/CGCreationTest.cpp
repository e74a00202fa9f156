// Creation of constructed geometry in both modes: where it goes, its name, reuse, and the
// choice of mode with the cleanup of an empty CG manager.
#include "CGFixture.h"

#include "fixture/CallLog.h"
#include "fixture/FaultPlan.h"
#include "tolerancing/KVRIQDMServicesContainers.h"
#include "tolerancing/KVRITPSUIServices.h"
#include "ttrs/KVRITTRSList.h"
#include "vis/KVRIVisProperties.h"

#include <string>

using namespace kvrhost;

namespace {

// Drives the Create...CG services on the fixture's part and checks the feature that results: its
// father, alias, evaluated geometry and created flag. A SetMode object switches to set mode for
// its scope, where new geometry goes under the fixture's set; without one it goes into a
// geometrical set below the CG manager. Reuse tests create a geometry, link it to its source with
// Link, and only then ask again with another reuse value. The last two tests check how
// CheckConstructedGeomManager picks the mode, 1 for the geometrical set and 0 for the set.
class CGCreation : public CGFixture {
public:
  // Reuse 0 makes a new axis even if one exists, 1 asks for the existing one, and 2 fails when
  // there is one. The null argument is the created flag, which the axis tests do not ask for.
  HRESULT Axis(kvrhost::TTRS* iTTRS, int iReuse, KVRISpecObject_var& oCG) {
    return services->CreateAxisCG(iTTRS, Context(), oCG.OutTyped(), KVRQDMCGCylindricalAxis,
                                  nullptr, iReuse);
  }
  // Links the constructed geometry's own TTRS to its source, as the from-TTRS creators do.
  void Link(KVRISpecObject* iCG, kvrhost::TTRS* iSource) {
    KVRITPSCGFeature_var cg(iCG);
    KVRITTRS_var own;
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on with an
    // unlinked geometry.
    ASSERT_SUCCEEDED_HR(services->GetTTRSOfCG(cg, Context(), own.OutTyped()));
    KVRITPSUIServices_var ui;
    ASSERT_SUCCEEDED_HR(KVRTPSInstantiateComponent(26, ui.Out()));
    ASSERT_SUCCEEDED_HR(ui->LinkCG(cg, own, iSource));
  }
};

TEST_F(CGCreation, GeometricalSetModePutsTheCGIntoTheNamedSetAndNamesItFromTheCatalog) {
  KVRISpecObject_var axis;
  ASSERT_EQ(Axis(Leaf({holes[0]}), 0, axis), S_OK);
  kvrhost::ConstructedGeometry* cg = CGOf(axis);
  ASSERT_TRUE(cg);
  // The set is looked up only after the creation, and the later comparison with this pointer shows
  // that the second axis did not get a set of its own.
  kvrhost::GeometricalSet* gs = GeometricalSet();
  ASSERT_TRUE(gs);
  EXPECT_EQ(gs->Name().ConvertToUTF8(), "Constructed Geometry");
  EXPECT_EQ(cg->Father(), gs);
  EXPECT_EQ(cg->GetAlias().ConvertToUTF8(), "Cylindrical Axis.1");
  // Post-creation must run exactly once, while further updates are harmless, hence the lower bound
  // on the next count.
  EXPECT_EQ(cg->PostCreationCount(), 1);
  EXPECT_GE(cg->UpdateCount(), 1);
  ASSERT_TRUE(cg->EvaluatedGeometry());
  EXPECT_NEAR(cg->EvaluatedGeometry()->point.GetX(), 15, 1e-9);
  EXPECT_NEAR(cg->EvaluatedGeometry()->point.GetY(), 10, 1e-9);
  // A second one goes into the same set.
  KVRISpecObject_var second;
  ASSERT_EQ(Axis(Leaf({holes[1]}), 0, second), S_OK);
  EXPECT_EQ(CGOf(second)->Father(), gs);
  EXPECT_EQ(CGOf(second)->GetAlias().ConvertToUTF8(), "Cylindrical Axis.2");
}

TEST_F(CGCreation, ReuseModesInSetMode) {
  SetMode mode;
  kvrhost::TTRS* hole = Leaf({holes[0]});
  KVRISpecObject_var first;
  ASSERT_EQ(Axis(hole, 0, first), S_OK);
  EXPECT_EQ(CGOf(first)->Father(), static_cast<Feature*>(set));
  Link(first, hole);
  KVRISpecObject_var again;
  EXPECT_EQ(Axis(hole, 1, again), S_OK);
  // Identity is compared with KVRComCmp, since two interface pointers to one object need not be
  // equal.
  EXPECT_TRUE(KVRComCmp(again.get(), first.get()));
  KVRISpecObject_var refused;
  EXPECT_EQ(Axis(hole, 2, refused), E_FAIL);
  EXPECT_FALSE(refused);
  KVRISpecObject_var another;
  EXPECT_EQ(Axis(hole, 0, another), S_OK);
  EXPECT_FALSE(KVRComCmp(another.get(), first.get()));
  // A plane of the same TTRS is no reuse of the axis.
  KVRISpecObject_var plane;
  // The start value 7 is neither 0 nor 1, so a flag the service never writes fails the check
  // below.
  unsigned char created = 7;
  EXPECT_EQ(services->CreatePlaneCG(hole, Context(), plane.OutTyped(), KVRQDMCGUpperThreadPlane,
                                    &created, 1),
            S_OK);
  EXPECT_EQ(created, 1);
  // Three children: the first axis, the one made with reuse 0 and the plane. The reused and
  // refused calls added nothing.
  EXPECT_EQ(set->Children().size(), 3u);
}

// Unlike in set mode, reuse 1 fails here although a linked axis exists, so a caller gets a
// geometry in this mode only with reuse 0 once one is there.
TEST_F(CGCreation, ReuseModesInGeometricalSetMode) {
  kvrhost::TTRS* hole = Leaf({holes[0]});
  KVRISpecObject_var first;
  ASSERT_EQ(Axis(hole, 0, first), S_OK);
  Link(first, hole);
  // The set walk finds it, but this mode gives no handler back.
  KVRISpecObject_var again;
  EXPECT_EQ(Axis(hole, 1, again), E_FAIL);
  EXPECT_EQ(Axis(hole, 2, again), E_FAIL);
  EXPECT_FALSE(again);
  // Still one child after two failed calls, so neither left a half-made axis behind.
  EXPECT_EQ(GeometricalSet()->Children().size(), 1u);
  EXPECT_EQ(Axis(hole, 0, again), S_OK);
  EXPECT_EQ(GeometricalSet()->Children().size(), 2u);
}

TEST_F(CGCreation, PlaneCreatedFlagFollowsTheFactoryAndTheReuse) {
  SetMode mode;
  kvrhost::TTRS* top = Leaf("Top");
  KVRISpecObject_var plane;
  unsigned char created = 0;
  ASSERT_EQ(services->CreatePlaneCG(top, Context(), plane.OutTyped(), KVRQDMCGPlane, &created, 0),
            S_OK);
  EXPECT_EQ(created, 1);
  Link(plane, top);
  KVRISpecObject_var again;
  // The flag is preset to the opposite of the expected value, as in the first call, so both
  // results prove that the service writes it.
  created = 1;
  EXPECT_EQ(services->CreatePlaneCG(top, Context(), again.OutTyped(), KVRQDMCGPlane, &created, 1),
            S_OK);
  EXPECT_EQ(created, 0);
}

// The null argument after the context is the reference. A cone circle is refused without it, while
// an intersecting circle follows from the hole and the plane alone.
TEST_F(CGCreation, CircleNeedsAReferenceUnlessIntersecting) {
  SetMode mode;
  kvrhost::TTRS* circle = Both(Leaf({holes[0]}), Leaf("Top"));
  KVRISpecObject_var made;
  EXPECT_EQ(services->CreateCircleCG(circle, Context(), nullptr, made.OutTyped(),
                                     KVRQDMCGConeCircle, nullptr, 0),
            E_FAIL);
  // The refusal must leave nothing in the set, not merely return an error.
  EXPECT_TRUE(set->Children().empty());
  ASSERT_EQ(services->CreateCircleCG(circle, Context(), nullptr, made.OutTyped(),
                                     KVRQDMCGIntersectingCircle, nullptr, 0),
            S_OK);
  ASSERT_TRUE(CGOf(made)->EvaluatedGeometry());
  EXPECT_NEAR(CGOf(made)->EvaluatedGeometry()->radius, 5, 1e-9);
}

TEST_F(CGCreation, CylinderPassesTheReferenceFlagOfType24Only) {
  SetMode mode;
  kvrhost::TTRS* first = Leaf({holes[0]});
  kvrhost::TTRS* pair = Both(first, Leaf({holes[1]}));
  KVRISpecObject_var reference, circling;
  // The reference hole is given apart from the pair, although it is also one of the pair's two
  // elements.
  ASSERT_EQ(services->CreateCylinderCG(pair, Context(), first, reference.OutTyped(),
                                       KVRQDMCGRefCirclingCylinder, nullptr, 0),
            S_OK);
  // The reference cylinder turns about the reference hole and passes through the other one.
  ASSERT_TRUE(CGOf(reference)->EvaluatedGeometry());
  EXPECT_NEAR(CGOf(reference)->EvaluatedGeometry()->radius, 30, 1e-9);
  ASSERT_EQ(services->CreateCylinderCG(pair, Context(), nullptr, circling.OutTyped(),
                                       KVRQDMCGCirclingCylinder, nullptr, 0),
            S_OK);
  // Without a reference the cylinder lies around both holes evenly, so its radius is half the 30
  // found above: 30 / 2 = 15.
  EXPECT_NEAR(CGOf(circling)->EvaluatedGeometry()->radius, 15, 1e-9);
}

TEST_F(CGCreation, TwoElementCGIsHiddenAndNamelessTypesKeepTheHostAlias) {
  SetMode mode;
  KVRISpecObject_var median;
  // The second element is the last argument, after the created flag and the reuse value.
  ASSERT_EQ(services->CreateCGFromTwoElements(Leaf("Top"), Context(), median.OutTyped(),
                                              KVRQDMCGMedianPlane, nullptr, 0, AsTTRS(Leaf("Bottom"))),
            S_OK);
  KVRIVisProperties_var properties(median.get());
  KVRVisPropertiesValues values;
  // Starts as shown, so the check passes only if the hidden state was really read back.
  KVRShowAttribut show = KVRShowAttr;
  ASSERT_TRUE(properties);
  ASSERT_SUCCEEDED_HR(properties->GetPropertiesAtt(values, KVRVisPropertyShow));
  values.GetShowAttr(show);
  EXPECT_EQ(show, KVRNoShowAttr);
  ASSERT_TRUE(CGOf(median)->EvaluatedGeometry());
  // The median plane lies halfway between Top and Bottom, which puts it at height 5.
  EXPECT_NEAR(CGOf(median)->EvaluatedGeometry()->point.GetZ(), 5, 1e-9);
}

// An unset type gets no catalog name, so the alias stays "Curve.1", yet the point is filed in the
// geometrical set like the other types.
TEST_F(CGCreation, TypeUnsetInGeometricalSetModeKeepsItsAlias) {
  KVRISpecObject_var made;
  ASSERT_EQ(services->CreatePointCG(Leaf("Top"), Context(), made.OutTyped(), KVRQDMCGUnset,
                                    nullptr, 0),
            S_OK);
  EXPECT_EQ(CGOf(made)->GetAlias().ConvertToUTF8(), "Curve.1");
  EXPECT_EQ(CGOf(made)->Father(), GeometricalSet());
}

// A null TTRS, a null context and a null output are each refused in geometrical-set mode; the
// factory failure is then tried in set mode.
TEST_F(CGCreation, FailuresCreateNothing) {
  KVRISpecObject_var made;
  EXPECT_EQ(services->CreatePointCG(nullptr, Context(), made.OutTyped(), KVRQDMCGPoint, nullptr, 0),
            E_FAIL);
  EXPECT_EQ(services->CreatePointCG(Leaf("Top"), nullptr, made.OutTyped(), KVRQDMCGPoint, nullptr,
                                    0),
            E_FAIL);
  EXPECT_EQ(services->CreatePointCG(Leaf("Top"), Context(), nullptr, KVRQDMCGPoint, nullptr, 0),
            E_FAIL);
  SetMode mode;
  // The fault is not cleared, as the test main gives each test a fresh session.
  kvrhost::Session::Current()->Faults().Fail(FaultPoint::CGFactory);
  EXPECT_EQ(services->CreatePointCG(Leaf("Top"), Context(), made.OutTyped(), KVRQDMCGPoint,
                                    nullptr, 0),
            E_FAIL);
  EXPECT_FALSE(made);
  EXPECT_TRUE(set->Children().empty());
}

// The mode choice: the switch, the manager and what its geometrical set holds.
TEST_F(CGCreation, ManagerCheckChoosesTheModeAndTakesAnEmptyManagerApart) {
  EXPECT_EQ(services->CheckConstructedGeomManager(nullptr), 1) << "switch off";
  EXPECT_FALSE(Manager()) << "without touching the model";
  {
    // The inner scope ends set mode again, so the axis created below goes into a geometrical set
    // and brings the manager into being.
    SetMode mode;
    EXPECT_EQ(services->CheckConstructedGeomManager(nullptr), 0) << "no manager";
  }
  // A manager whose set holds constructed geometry keeps the geometrical-set mode.
  KVRISpecObject_var axis;
  ASSERT_EQ(Axis(Leaf({holes[0]}), 0, axis), S_OK);
  SetMode mode;
  ASSERT_TRUE(Manager());
  EXPECT_EQ(services->CheckConstructedGeomManager(nullptr), 1);
  // Emptied, the set and the manager go, and set mode follows.
  for (Feature* child : GeometricalSet()->Children())
    child->Delete();
  // The pointer is taken before the check, because the check removes the set and the test must
  // still ask that object whether it is gone.
  kvrhost::GeometricalSet* gs = GeometricalSet();
  EXPECT_EQ(services->CheckConstructedGeomManager(Context()), 0);
  EXPECT_TRUE(gs->IsNull());
  EXPECT_FALSE(Manager());
}

TEST_F(CGCreation, ManagerCheckWithoutAGeometricalSetOrWithAFailingRemoval) {
  SetMode mode;
  KVRIQDMServicesContainers_var manager;
  ASSERT_SUCCEEDED_HR(KVRQDMInstantiateComponent(23, manager.Out()));
  KVRBaseUnknown_var made;
  // Makes the manager directly, without creating any geometry, so there is no geometrical set for
  // the check to look into.
  ASSERT_SUCCEEDED_HR(manager->GetCGManager(Context(), 0, made.OutTyped(), nullptr));
  kvrhost::Session::Current()->Faults().Fail(FaultPoint::Removal);
  // A manager that could not be removed stays in use, so the answer is 1 despite set mode; once
  // the fault is cleared, the same call removes it and answers 0.
  EXPECT_EQ(services->CheckConstructedGeomManager(nullptr), 1) << "removal failed";
  EXPECT_TRUE(Manager());
  kvrhost::Session::Current()->Faults().Clear(FaultPoint::Removal);
  EXPECT_EQ(services->CheckConstructedGeomManager(nullptr), 0);
  EXPECT_FALSE(Manager());
  // Without the deletion service the geometrical-set mode stays.
  ASSERT_SUCCEEDED_HR(manager->GetCGManager(Context(), 0, made.OutTyped(), nullptr));
  // The successful check above removed the manager, so it was made anew first; otherwise the
  // answer would be 0 for want of a manager, whatever the deletion service does.
  kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::TPS, 25);
  EXPECT_EQ(services->CheckConstructedGeomManager(nullptr), 1);
}

} // namespace
