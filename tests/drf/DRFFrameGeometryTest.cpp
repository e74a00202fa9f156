// The frame's picture (TTRS, classes and reference geometry of its five elements), its
// degree-of-freedom options, the axis system built to fit it, its status and its display object.
#include "DRFRulesModel.h"

#include "fixture/CallLog.h"
#include "fixture/FaultPlan.h"
#include "geometry/AxisSystem.h"
#include "vis/DisplayTarget.h"

#include <gtest/gtest.h>
#include "KVRTestSupport.h"

using namespace drftest;
using FE = KVRTPSDRFFrameElement;

namespace {

// Unlike LegacyModel, this stores the box texts as they are and leaves the identifier lists empty.
// Unused boxes are stored as "" as well.
struct FrameModel : RulesModel {
  FrameModel(const char* i1, const char* i2 = "", const char* i3 = "") {
    services->StoreBoxText(1, i1);
    services->StoreBoxText(2, i2);
    services->StoreBoxText(3, i3);
  }
  KVRTPSDRFServicesImpl* S() { return Services(); }
  // The result runs in the order box 1, box 2, boxes 1 and 2 together, box 3, whole frame. In {2,
  // 2, 3, 2, 5} the 3 is therefore the pair and not box 3.
  std::vector<int> Classes() {
    std::vector<int> classes;
    for (FE e : {FE::Box1, FE::Box2, FE::Boxes12, FE::Box3, FE::Frame})
      classes.push_back(S()->InvarianceClass(e));
    return classes;
  }
};

// The three overloads turn points and vectors into plain lists, so EXPECT_EQ compares coordinates
// exactly, without a tolerance, and prints them on failure.
std::vector<double> Coords(const KVRTPSDRFPoint& iPoint) {
  return {iPoint.x, iPoint.y, iPoint.z};
}
std::vector<double> Coords(const KVRMathVector& iVector) {
  return {iVector.GetX(), iVector.GetY(), iVector.GetZ()};
}
std::vector<double> Coords(const KVRMathPoint& iPoint) {
  return {iPoint.GetX(), iPoint.GetY(), iPoint.GetZ()};
}

KVRBaseUnknown_var NewTarget() {
  KVRBaseUnknown_var target;
  target.Attach(static_cast<kvrhost::ModelObject*>(new kvrhost::DisplayTarget));
  return target;
}

} // namespace

TEST(DRFFrameGeometry, ThreePlanesGiveTheirElements) {
  FrameModel model("A", "B", "C");
  model.S()->ComputeFrameGeometry();
  EXPECT_EQ(model.Classes(), (std::vector<int>{2, 2, 3, 2, 5}));
  EXPECT_EQ(Coords(model.S()->DisplayCentre(FE::Box1)), (std::vector<double>{30, 20, 0}));
  EXPECT_EQ(Coords(model.S()->DisplayCentre(FE::Box2)), (std::vector<double>{0, 20, 5}));
  // The pair's centre is not the mean of its two planes' centres, which would be (15, 20, 2.5).
  EXPECT_EQ(Coords(model.S()->DisplayCentre(FE::Boxes12)), (std::vector<double>{30, 20, 5}));
  EXPECT_EQ(Coords(model.S()->DisplayCentre(FE::Box3)), (std::vector<double>{30, 0, 5}));
  EXPECT_EQ(Coords(model.S()->DisplayCentre(FE::Frame)), (std::vector<double>{30, 20, 5}));
  // Box 1's plane is z = 0 and box 2's is x = 0, so they meet along the y axis. The direction is
  // tested only for being parallel, which leaves its sense open.
  const KVRMathLine& line = model.S()->MRGELine(FE::Boxes12);
  EXPECT_EQ(Coords(line.GetOrigin()), (std::vector<double>{0, 0, 0}));
  EXPECT_TRUE(line.GetDirection().IsParallel(KVRMathVector(0, 1, 0)));
  EXPECT_EQ(Coords(model.S()->MRGENormal(FE::Box1)), (std::vector<double>{0, 0, -1}));
}

TEST(DRFFrameGeometry, EdgeCasesOfTheCompartments) {
  {
    // One box: box 1 is the frame TTRS itself.
    FrameModel model("A");
    model.S()->ComputeFrameGeometry();
    EXPECT_EQ(model.S()->ElementTTRS(FE::Box1), model.S()->ElementTTRS(FE::Frame));
    // Class 6 is what an element without a TTRS reports.
    EXPECT_EQ(model.Classes(), (std::vector<int>{2, 6, 6, 6, 2}));
  }
  {
    // Three texts, two compartment TTRS: box 1 takes the frame TTRS.
    FrameModel model("A", "B", "X");
    model.S()->ComputeFrameGeometry();
    EXPECT_EQ(model.S()->ElementTTRS(FE::Box1), model.S()->ElementTTRS(FE::Frame));
    // Box 2 stays without a TTRS although "B" names a datum. When the compartment TTRS do not
    // match the texts in number, that box is not filled by position.
    EXPECT_EQ(model.S()->ElementTTRS(FE::Box2), nullptr);
  }
  {
    // An emptied box loses its element.
    FrameModel model("A", "B", "C");
    model.S()->ComputeFrameGeometry();
    model.services->StoreBoxText(3, "");
    // The second run must clear what the first one left for box 3. The frame then drops from class
    // 5 to 3, the class of boxes 1 and 2 together.
    model.S()->ComputeFrameGeometry();
    EXPECT_EQ(model.S()->ElementTTRS(FE::Box3), nullptr);
    EXPECT_EQ(model.Classes(), (std::vector<int>{2, 2, 3, 6, 3}));
  }
}

TEST(DRFFrameGeometry, LegacyTextsAndFailingHostPieces) {
  FrameModel model("A");
  // BoxIdentifiers hands out the live list, so these appends change the services directly. The
  // legacy text is joined from this list with "-" and ignores the stored text "A".
  model.S()->BoxIdentifiers(1).Append(KVRUnicodeString("A"));
  model.S()->BoxIdentifiers(1).Append(KVRUnicodeString("B"));
  KVRUnicodeString text;
  model.S()->GetLegacyBoxText(1, text);
  EXPECT_EQ(text.ConvertToUTF8(), "A-B");
  KVRUnicodeString empty;
  model.S()->GetLegacyBoxText(2, empty);
  EXPECT_EQ(empty.ConvertToUTF8(), "");

  // A plain rep leaves the centre; a failing record leaves the geometry but sets the class.
  kvrhost::Session::Current()->Faults().Fail(kvrhost::FaultPoint::PlainTTRSRep);
  kvrhost::Session::Current()->Faults().Fail(kvrhost::FaultPoint::MRGE);
  // This is the model's first computation, so the zeros below are values nothing has filled in
  // yet. Both faults act in one run, yet the class is still set to 2.
  model.S()->ComputeFrameGeometry();
  EXPECT_EQ(Coords(model.S()->DisplayCentre(FE::Box1)), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(model.S()->InvarianceClass(FE::Box1), 2);
  EXPECT_EQ(Coords(model.S()->MRGENormal(FE::Box1)), (std::vector<double>{0, 0, 0}));

  // Without component 21 nothing changes.
  kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::TPS, 21);
  // 4 is a marker: the run above gave 2, so a computation that still took place would overwrite
  // it.
  model.S()->InvarianceClass(FE::Box1) = 4;
  model.S()->ComputeFrameGeometry();
  EXPECT_EQ(model.S()->InvarianceClass(FE::Box1), 4);
}

// The mask adds x = 1, y = 2, z = 4, u = 8, v = 16 and w = 32, so 9 = 1 + 8 reads "[x,u]".
TEST(DRFDegreesOfFreedom, TextsMasksAndLists) {
  FrameModel model("A");
  KVRUnicodeString text;
  struct {
    unsigned int mask;
    const char* text;
  } texts[] = {{63, "[x,y,z,u,v,w]"}, {9, "[x,u]"}, {0, ""}};
  for (const auto& c : texts) {
    EXPECT_EQ(model.services->GetDegreesOfFreedomText(text, c.mask).ConvertToUTF8(), c.text);
    unsigned int back = 99;
    // Mask 0 is left out of the way back because its text is empty, and an empty text is refused.
    if (c.mask != 0) {
      EXPECT_EQ(model.S()->GetDegreesOfFreedomMaskOfText(text, &back), S_OK);
      EXPECT_EQ(back, c.mask);
    }
  }
  // Results are not checked in this loop, but back starts at 0, which no mask from 1 to 63 equals,
  // so a failed reading still shows.
  for (unsigned int mask = 1; mask < 64; ++mask) {
    unsigned int back = 0;
    model.services->GetDegreesOfFreedomText(text, mask);
    model.S()->GetDegreesOfFreedomMaskOfText(text, &back);
    EXPECT_EQ(back, mask);
  }
  unsigned int mask = 99;
  // A single blank is the "nothing chosen" entry of the option lists and reads as mask 0, while a
  // text of no length is an error.
  EXPECT_EQ(model.S()->GetDegreesOfFreedomMaskOfText(KVRUnicodeString(" "), &mask), S_OK);
  EXPECT_EQ(mask, 0u);
  EXPECT_EQ(model.S()->GetDegreesOfFreedomMaskOfText(KVRUnicodeString(""), &mask), E_INVALIDARG);

  struct {
    int cls, d, size;
  } sizes[] = {{0, 1, 8}, {1, 1, 16}, {2, 3, 8}, {3, 2, 32}, {4, 1, 32}, {5, 1, 64}};
  // Each size is a power of two, because a list holds every subset of the freedoms its class can
  // fix, the blank being the empty one. Class 2 has three, giving 8 entries, and class 3 has five,
  // giving 32.
  for (const auto& c : sizes)
    EXPECT_EQ(KVRTPSDRFServicesImpl::DegreesOfFreedomOptionList(c.cls, c.d).Size(), c.size);
  // Order matters because callers choose options by position: the blank is 0, the full set is 1,
  // and smaller sets follow. The second argument picks the axis: with 3, class 2 offers z and the
  // rotations u and v.
  EXPECT_EQ(Texts(KVRTPSDRFServicesImpl::DegreesOfFreedomOptionList(2, 3)),
            (std::vector<std::string>{" ", "[z,u,v]", "[z,u]", "[z,v]", "[u,v]", "[z]", "[u]",
                                      "[v]"}));
  EXPECT_EQ(Texts(KVRTPSDRFServicesImpl::DegreesOfFreedomOptionList(1, 2)),
            (std::vector<std::string>{" ", "[x,z,u,w]", "[x,z,u]", "[x,z,w]", "[x,u,w]",
                                      "[z,u,w]", "[x,z]", "[z,u]", "[z,w]", "[x,u]", "[x,w]",
                                      "[u,w]", "[x]", "[z]", "[u]", "[w]"}));

  // The restriction examples.
  KVRListValKVRUnicodeString cylindrical = KVRTPSDRFServicesImpl::DegreesOfFreedomOptionList(1, 1);
  // 7 is x + y + z, the freedoms already taken. This list is built from y, z, v and w, so only
  // combinations of v and w remain. The planar list, built from x, v and w, ends up the same.
  model.S()->RestrictDegreesOfFreedomOptions(cylindrical, 7);
  EXPECT_EQ(Texts(cylindrical), (std::vector<std::string>{" ", "[v,w]", "[v]", "[w]"}));
  KVRListValKVRUnicodeString planar = KVRTPSDRFServicesImpl::DegreesOfFreedomOptionList(2, 1);
  model.S()->RestrictDegreesOfFreedomOptions(planar, 7);
  EXPECT_EQ(Texts(planar), (std::vector<std::string>{" ", "[v,w]", "[v]", "[w]"}));
}

TEST(DRFDegreesOfFreedom, MatchLinesCodes) {
  FrameModel model("A");
  const KVRMathLine z(KVRMathPoint(0, 0, 0), KVRMathVector(0, 0, 1));
  const KVRMathLine same(KVRMathPoint(0, 0, 5), KVRMathVector(0, 0, 2));
  const KVRMathLine parallel(KVRMathPoint(1, 0, 0), KVRMathVector(0, 0, 1));
  const KVRMathLine skew(KVRMathPoint(1, 0, 0), KVRMathVector(0, 1, 0));
  // The origin at z = 5 lies on the same line and the direction is merely twice as long, so
  // neither difference counts. Passing true as the last argument also accepts a parallel line at a
  // distance, but never another direction.
  EXPECT_TRUE(model.S()->MatchLines(z, same, false));
  EXPECT_FALSE(model.S()->MatchLines(z, parallel, false));
  EXPECT_TRUE(model.S()->MatchLines(z, parallel, true));
  EXPECT_FALSE(model.S()->MatchLines(z, skew, true));
}

TEST(DRFAxisSystem, ThreePlanesBuildTheirAxisSystem) {
  FrameModel model("A", "B", "C");
  KVRBaseUnknown_var target = NewTarget();
  ASSERT_EQ(model.services->BuildAxisSystem(target), S_OK);
  KVRMathAxis axis;
  ASSERT_TRUE(model.S()->AxisSystem());
  model.S()->AxisSystem()->GetMathAxis(axis);
  // The origin is the point where the three planes meet. The third direction is box 1's normal,
  // (0, 0, -1), and the first crossed with the second gives it, so the axes are right-handed.
  EXPECT_EQ(Coords(axis.GetOrigin()), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(Coords(axis.GetFirstDirection()), (std::vector<double>{-1, 0, 0}));
  EXPECT_EQ(Coords(axis.GetSecondDirection()), (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(Coords(axis.GetThirdDirection()), (std::vector<double>{0, 0, -1}));
  EXPECT_TRUE(model.S()->ReferenceFrameTTRS());
  EXPECT_TRUE(model.S()->AxisSystemTTRS());
  // The sizes are those of classes 2, 3 and 5: box 2's options come from boxes 1 and 2 together
  // and box 3's from the whole frame, not from each box's own plane.
  EXPECT_EQ(model.S()->BoxDOFOptions(1).Size(), 8);
  EXPECT_EQ(model.S()->BoxDOFOptions(2).Size(), 32);
  EXPECT_EQ(model.S()->BoxDOFOptions(3).Size(), 64);
  ASSERT_TRUE(model.S()->AxisSystemVisu());
  int available = 0, constrained = -1;
  model.S()->AxisSystemVisu()->GetAvailableDegreesOfFreedom(available);
  model.S()->AxisSystemVisu()->GetConstrainedDegreesOfFreedom(constrained);
  // 63 is all six freedoms. Nothing is constrained until an option is selected, and the start
  // value -1 proves that the 0 was really written.
  EXPECT_EQ(available, 63);
  EXPECT_EQ(constrained, 0);

  unsigned int status = 0;
  KVRString key;
  KVRUnicodeString text("t");
  EXPECT_EQ(model.services->GetAxisSystemStatus(&status, key, text), S_OK);
  EXPECT_EQ(status, 1u);
  EXPECT_EQ(text.ConvertToUTF8(), "t");

  // The stored axis system is read back by new services.
  KVRIQDMDRFServices_var other = NewServices();
  other->InitWithTPS(model.frame);
  Impl(other)->ReadAxisSystemAttribute();
  EXPECT_TRUE(KVRComCmp(Impl(other)->AxisSystem(), model.S()->AxisSystem()));

  // Picking options narrows the later boxes.
  EXPECT_EQ(model.services->SelectDegreesOfFreedomOption(1, 1), S_OK);
  EXPECT_EQ(Texts(model.S()->BoxDOFOptions(2)),
            (std::vector<std::string>{" ", "[x,w]", "[x]", "[w]"}));
  EXPECT_EQ(model.services->SelectDegreesOfFreedomOption(2, 1), S_OK);
  model.S()->AxisSystemVisu()->GetConstrainedDegreesOfFreedom(constrained);
  // Box 1 gives 28 and box 2's "[x,w]" gives 33, together 61, which leaves only y (2) free.
  EXPECT_EQ(constrained, 61);
  // Box 3 lost its list when box 1 was chosen while box 2 had no choice; choosing box 2 only
  // narrows what box 3 still offers, so it stays empty.
  EXPECT_EQ(model.S()->BoxDOFOptions(3).Size(), 0);
  EXPECT_EQ(model.services->GetDegreesOfFreedomIndex(2, 0), 1);
  EXPECT_EQ(model.services->SelectDegreesOfFreedomOption(4, 0), E_INVALIDARG);
  // Box 1 has eight entries at positions 0 to 7, so 8 is the first one past the end.
  EXPECT_EQ(model.services->SelectDegreesOfFreedomOption(1, 8), E_INVALIDARG);
  // One return value carries either a position or an error code, so a caller must rule out
  // negative results before using it as an index.
  EXPECT_EQ(model.services->GetDegreesOfFreedomIndex(0, 1), E_INVALIDARG);
  // " " in box 1 empties the later boxes.
  EXPECT_EQ(model.services->SelectDegreesOfFreedomOption(1, 0), S_OK);
  EXPECT_EQ(model.S()->BoxDOFOptions(2).Size(), 0);
  EXPECT_EQ(model.S()->BoxDOFMask(2), 0u);
  // With the blank chosen the index is -1 and not 0, although the blank stands at position 0 of
  // the list.
  EXPECT_EQ(model.services->GetDegreesOfFreedomIndex(1, 0), -1);

  EXPECT_EQ(model.services->RemoveAxisSystemVisu(target), S_OK);
  // A second removal finds nothing left and says so with S_FALSE, which a SUCCEEDED test does not
  // tell apart from S_OK.
  EXPECT_EQ(model.services->RemoveAxisSystemVisu(target), S_FALSE);
}

TEST(DRFAxisSystem, OnePlaneAndItsStatus) {
  FrameModel model("A");
  ASSERT_EQ(model.services->BuildAxisSystem(nullptr), S_OK);
  KVRMathAxis axis;
  model.S()->AxisSystem()->GetMathAxis(axis);
  // A single plane fixes no point, so the origin is the plane's display centre. Its normal becomes
  // the third axis, which is why the constrained freedoms read z, u and v.
  EXPECT_EQ(Coords(axis.GetOrigin()), (std::vector<double>{30, 20, 0}));
  EXPECT_EQ(Coords(axis.GetThirdDirection()), (std::vector<double>{0, 0, -1}));
  EXPECT_EQ(model.S()->ConstrainedDOFText().ConvertToUTF8(), "[z,u,v]");
  EXPECT_EQ(Texts(model.S()->BoxDOFOptions(1)),
            (std::vector<std::string>{" ", "[z,u,v]", "[z,u]", "[z,v]", "[u,v]", "[z]", "[u]",
                                      "[v]"}));
}

TEST(DRFAxisSystem, ReferenceWithoutAxisSystem) {
  FrameModel model("A");
  KVRString key;
  // A TTRS whose components hold no axis system.
  EXPECT_EQ(model.services->SetReferenceFrameTTRS(nullptr, model.DatumTTRS(model.B), key), S_OK);
  EXPECT_EQ(key.str(), "TPSRuleAxisSystemOfRefFrameExistStatusISO");
  EXPECT_EQ(model.S()->BoxDOFOptions(1).Size(), 0);
  // Writing lets go of the reference frame TTRS, so the call works once per reference that is set
  // and a second one returns E_FAIL.
  EXPECT_EQ(model.services->WriteDegreesOfFreedomAttributes(nullptr), S_OK);
  EXPECT_EQ(model.S()->ReferenceFrameTTRS(), nullptr);
  EXPECT_EQ(model.services->WriteDegreesOfFreedomAttributes(nullptr), E_FAIL);
}

TEST(DRFAxisSystem, RaisingFactoryAndNoFactory) {
  {
    FrameModel model("A", "B", "C");
    kvrhost::Session::Current()->Faults().Raise(kvrhost::FaultPoint::AxisSystemFactory);
    // The exception raised in the factory must not leave BuildAxisSystem; it comes back as E_FAIL.
    EXPECT_EQ(model.services->BuildAxisSystem(nullptr), E_FAIL);
  }
  {
    FrameModel model("A");
    kvrhost::Session::Current()->Faults().Clear(kvrhost::FaultPoint::AxisSystemFactory);
    kvrhost::Session::Current()->Faults().Raise(kvrhost::FaultPoint::SpecUpdate);
    // A raising update, unlike a raising factory, does not fail the build: the result is S_OK and
    // the reference frame TTRS is kept.
    EXPECT_EQ(model.services->BuildAxisSystem(nullptr), S_OK);
    EXPECT_TRUE(model.S()->ReferenceFrameTTRS());
    kvrhost::Session::Current()->Faults().Clear(kvrhost::FaultPoint::SpecUpdate);
    EXPECT_EQ(model.services->InitAxisSystemFactory(0), E_FAIL);
  }
}
