// The axis system built for frames of each class of the bracket's datums, and the status of a
// frame against an axis system of the part that the user chose.
#include "DRFRulesModel.h"

#include "drafting/DraftingConnector.h"
#include "drf/KVRTPSDRFElementGeometry.h"
#include "fixture/CallLog.h"
#include "geometry/AxisSystem.h"
#include "ttrs/KVRITTRSCanonicity.h"
#include "ttrs/TTRS.h"
#include "ttrs/TTRSContainer.h"
#include "vis/DisplayTarget.h"

#include <gtest/gtest.h>
#include "KVRTestSupport.h"

#include <cmath>

using namespace drftest;
using FE = KVRTPSDRFFrameElement;

namespace {

struct ClassModel : RulesModel {
  ClassModel(const char* i1, const char* i2 = "", const char* i3 = "",
             const std::string& iStandard = "ISO")
      : RulesModel(iStandard) {
    services->StoreBoxText(1, i1);
    services->StoreBoxText(2, i2);
    services->StoreBoxText(3, i3);
  }
  KVRTPSDRFServicesImpl* S() { return Services(); }
  // The axis of the services' axis system; the default axis when there is none.
  KVRMathAxis Axis() {
    KVRMathAxis axis;
    if (S()->AxisSystem())
      S()->AxisSystem()->GetMathAxis(axis);
    return axis;
  }
  // Makes iAxis an axis system of the part and gives its TTRS as the frame's reference.
  KVRString Refer(const KVRMathAxis& iAxis) {
    kvrhost::AxisSystem* axisSystem = builder.AxisSystem(part, iAxis);
    KVRITTRS_var ttrs;
    S()->CreateTTRSFromBRep(KVRBaseUnknown_var(static_cast<KVRIMf3DAxisSystem*>(axisSystem)), ttrs);
    KVRString key;
    services->SetReferenceFrameTTRS(nullptr, ttrs, key);
    return key;
  }
};

std::vector<double> Coords(const KVRMathVector& iVector) {
  return {iVector.GetX() + 0.0, iVector.GetY() + 0.0, iVector.GetZ() + 0.0};
}
std::vector<double> Coords(const KVRMathPoint& iPoint) {
  return {iPoint.GetX() + 0.0, iPoint.GetY() + 0.0, iPoint.GetZ() + 0.0};
}

bool Along(const KVRMathVector& iVector, double iX, double iY, double iZ) {
  return iVector.IsParallel(KVRMathVector(iX, iY, iZ));
}

KVRMathAxis AxisOf(KVRMathPoint iOrigin, KVRMathVector iX, KVRMathVector iY, KVRMathVector iZ) {
  return KVRMathAxis(iOrigin, iX, iY, iZ);
}

} // namespace

TEST(DRFAxisSystemClasses, SphereBuildsAtItsCentreWithTheWorldDirections) {
  ClassModel model("S");
  ASSERT_EQ(model.services->BuildAxisSystem(nullptr), S_OK);
  EXPECT_EQ(model.S()->InvarianceClass(FE::Frame), KVRMmrSpherical);
  const KVRMathAxis axis = model.Axis();
  EXPECT_EQ(Coords(axis.GetOrigin()), (std::vector<double>{30, 20, 30}));
  EXPECT_EQ(Coords(axis.GetFirstDirection()), (std::vector<double>{1, 0, 0}));
  EXPECT_EQ(Coords(axis.GetSecondDirection()), (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(model.S()->ConstrainedDOFText().ConvertToUTF8(), "[x,y,z]");
  EXPECT_TRUE(model.S()->AxisSystemTTRS());
  EXPECT_EQ(model.S()->BoxDOFOptions(1).Size(), 8);
}

TEST(DRFAxisSystemClasses, HoleBuildsOnItsAxisAtTheFootOfItsCentre) {
  ClassModel model("D");
  ASSERT_EQ(model.services->BuildAxisSystem(nullptr), S_OK);
  EXPECT_EQ(model.S()->InvarianceClass(FE::Frame), KVRMmrCylindrical);
  const KVRMathAxis axis = model.Axis();
  EXPECT_EQ(Coords(axis.GetOrigin()), (std::vector<double>{15, 20, 5}));
  EXPECT_TRUE(Along(axis.GetThirdDirection(), 0, 0, 1));
  EXPECT_NEAR(axis.GetFirstDirection() * axis.GetThirdDirection(), 0, 1e-12);
  EXPECT_NEAR(axis.GetSecondDirection() * axis.GetThirdDirection(), 0, 1e-12);
  EXPECT_EQ(model.S()->ConstrainedDOFText().ConvertToUTF8(), "[x,y,u,v]");
  EXPECT_TRUE(model.S()->AxisSystemTTRS());
}

// Prismatic frame of two planes: the axis (O, X, X x W, W) is indirect, as the construction
// gives it.
TEST(DRFAxisSystemClasses, TwoPlanesBuildAnIndirectAxisOnTheirCommonLine) {
  ClassModel model("A", "B");
  ASSERT_EQ(model.services->BuildAxisSystem(nullptr), S_OK);
  EXPECT_EQ(model.S()->InvarianceClass(FE::Frame), KVRMmrPrismatic);
  const KVRMathAxis axis = model.Axis();
  EXPECT_EQ(Coords(axis.GetOrigin()), (std::vector<double>{0, 20, 0}));
  EXPECT_EQ(Coords(axis.GetFirstDirection()), (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(Coords(axis.GetSecondDirection()), (std::vector<double>{-1, 0, 0}));
  EXPECT_EQ(Coords(axis.GetThirdDirection()), (std::vector<double>{0, 0, -1}));
  const KVRMathVector xy = axis.GetFirstDirection() ^ axis.GetSecondDirection();
  EXPECT_LT(xy * axis.GetThirdDirection(), 0);
  EXPECT_EQ(model.S()->ConstrainedDOFText().ConvertToUTF8(), "[y,z,u,v,w]");
  EXPECT_TRUE(model.S()->AxisSystemTTRS());
}

// Revolute frame of a plane and a hole normal to it: the origin is where the hole's axis meets
// the plane.
TEST(DRFAxisSystemClasses, PlaneAndNormalHoleBuildWhereTheAxisMeetsThePlane) {
  ClassModel model("A", "D");
  ASSERT_EQ(model.services->BuildAxisSystem(nullptr), S_OK);
  EXPECT_EQ(model.S()->InvarianceClass(FE::Frame), KVRMmrRevolute);
  const KVRMathAxis axis = model.Axis();
  EXPECT_EQ(Coords(axis.GetOrigin()), (std::vector<double>{15, 20, 0}));
  EXPECT_TRUE(Along(axis.GetThirdDirection(), 0, 0, 1));
  EXPECT_EQ(model.S()->ConstrainedDOFText().ConvertToUTF8(), "[x,y,z,u,v]");
  EXPECT_TRUE(model.S()->AxisSystemTTRS());
}

TEST(DRFAxisSystemClasses, TheSelectionComponentGetsTheAxisSystemUnderTheRoot) {
  ClassModel model("A");
  kvrhost::CallLog::Clear();
  ASSERT_EQ(model.services->BuildAxisSystem(nullptr), S_OK);
  int calls = 0;
  for (const std::string& entry : kvrhost::CallLog::Entries())
    if (entry.rfind("GetTTRSFromSelection ", 0) == 0) {
      ++calls;
      // One path, kind 8, the set's root (the part's product), then 0, 1, 0.
      EXPECT_EQ(entry, "GetTTRSFromSelection 1 8 Bracket 0 1 0");
    }
  EXPECT_GE(calls, 1);
}

// The status of a frame against an axis system the user chose. The out text starts as "t".
TEST(DRFAxisSystemStatus, ChosenAxisSystems) {
  const KVRMathPoint o(0, 0, 0);
  const KVRMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  struct {
    const char* name;
    const char* texts[3];
    KVRMathAxis axis;
    unsigned int status;
    const char* key; // "" for none
    const char* text;
    // The key that SetReferenceFrameTTRS gives: a later direction's success keeps the key of
    // an earlier failing one, so only the directions tried before the match show.
    const char* referredKey;
  } cases[] = {
      {"hole on the third axis", {"D", "", ""}, AxisOf(KVRMathPoint(15, 20, 0), x, y, z), 1, "",
       "[x,y,u,v]", ""},
      {"hole 1 mm beside the third axis", {"D", "", ""}, AxisOf(KVRMathPoint(16, 20, 0), x, y, z),
       4, "TPSRuleAxisSystemOfCylindricalRefFrameStatusISO", "t",
       "TPSRuleAxisSystemOfCylindricalRefFrameStatusISO"},
      {"plane normal to the first axis, far away", {"A", "", ""},
       AxisOf(KVRMathPoint(100, -50, 7), z, x, y), 1, "", "[x,v,w]",
       "TPSRuleAxisSystemOfPlanarRefFrameStatusISO"},
      {"complex frame", {"A", "B", "C"}, AxisOf(o, x, y, z), 1, "", "t", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClassModel model(c.texts[0], c.texts[1], c.texts[2]);
    const KVRString referred = model.Refer(c.axis);
    ASSERT_TRUE(model.S()->AxisSystem());
    unsigned int status = 0;
    KVRString key;
    KVRUnicodeString text("t");
    EXPECT_EQ(model.services->GetAxisSystemStatus(&status, key, text), S_OK);
    EXPECT_EQ(status, c.status);
    if (c.status == 4) {
      EXPECT_EQ(key.str(), c.key);
    }
    EXPECT_EQ(text.ConvertToUTF8(), c.text);
    EXPECT_EQ(referred.str(), c.referredKey);
    if (c.status == 4)
      for (int box = 1; box <= 3; ++box) {
        EXPECT_EQ(model.S()->BoxDOFMask(box), 0u);
        EXPECT_EQ(model.S()->BoxDOFOptions(box).Size(), 0);
      }
  }
}

// A reference TTRS on a drafting connector to an axis system of the part: the axis system is
// the one the connector points at.
TEST(DRFAxisSystemStatus, AReferenceThroughAConnectorGivesTheAxisSystemItPointsAt) {
  ClassModel model("A");
  kvrhost::AxisSystem* axisSystem =
      model.builder.AxisSystem(model.part, AxisOf(KVRMathPoint(0, 0, 0), KVRMathVector(1, 0, 0),
                                                  KVRMathVector(0, 1, 0), KVRMathVector(0, 0, 1)));
  ASSERT_TRUE(axisSystem);
  KVRBaseUnknown_var connector;
  connector.Attach(static_cast<kvrhost::Feature*>(
      new kvrhost::DraftingConnector(static_cast<kvrhost::Feature*>(axisSystem))));
  kvrhost::TTRSContainer* container = kvrhost::TTRSBuilder::Container(model.part);
  kvrhost::TTRS* ttrs = container->NewTTRS({container->RGEOfSupport(connector.get())});
  KVRString key;
  ASSERT_EQ(model.services->SetReferenceFrameTTRS(nullptr, KVRITTRS_var(ttrs), key), S_OK);
  ASSERT_TRUE(model.S()->AxisSystem());
  EXPECT_EQ(model.S()->AxisSystem()->GetImpl(),
            static_cast<KVRBaseUnknown*>(static_cast<kvrhost::Feature*>(axisSystem)));
}

TEST(DRFAxisSystemStatus, NoReferenceAndNoStoredAxisSystem) {
  ClassModel model("D");
  unsigned int status = 0;
  KVRString key;
  KVRUnicodeString text("t");
  EXPECT_EQ(model.services->GetAxisSystemStatus(&status, key, text), S_OK);
  EXPECT_EQ(status, 1u);
  EXPECT_TRUE(key.IsNull() || key.str().empty());
  EXPECT_EQ(text.ConvertToUTF8(), "t");
  // The options are not recomputed.
  EXPECT_EQ(model.S()->BoxDOFOptions(1).Size(), 0);
}

// A compartment whose datum follows no direction of the axis system: its key in the set's
// standard, and the options stay as computed. The frame of the hole D and the left plane B is
// prismatic along the hole; turned by 45 degrees about the hole's axis, the axis system follows
// the frame and the hole, but the plane's normal follows none of its directions. (A cylindrical
// boxes 1+2 element shares its line with box 2, so only a prismatic one shows this.) The
// legacy set gives the texts from the compartments' identifiers.
TEST(DRFAxisSystemStatus, SecondaryDatumOnNoDirection) {
  struct {
    const char* standard;
    const char* key;
  } cases[] = {{"ISO", "TPSRulePrismaticSecondaryBoxDatumStatusISO"},
               {"ASME", "TPSRulePrismaticSecondaryBoxDatumStatusASME"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    ClassModel model("D", "B", "", c.standard);
    if (std::string(c.standard) == "ASME") {
      model.S()->BoxIdentifiers(1).Append(KVRUnicodeString("D"));
      model.S()->BoxIdentifiers(2).Append(KVRUnicodeString("B"));
    }
    const double h = std::sqrt(0.5);
    model.Refer(AxisOf(KVRMathPoint(15, 20, 0), KVRMathVector(h, h, 0), KVRMathVector(-h, h, 0),
                       KVRMathVector(0, 0, 1)));
    EXPECT_EQ(model.S()->InvarianceClass(FE::Boxes12), KVRMmrPrismatic);
    unsigned int status = 0;
    KVRString key;
    KVRUnicodeString text;
    EXPECT_EQ(model.services->GetAxisSystemStatus(&status, key, text), S_OK);
    EXPECT_EQ(status, 4u);
    EXPECT_EQ(key.str(), c.key);
    EXPECT_EQ(text.ConvertToUTF8(), "[x,y,u,v,w]");
    EXPECT_EQ(model.S()->BoxDOFOptions(1).Size(), 16);
    EXPECT_EQ(model.S()->BoxDOFOptions(2).Size(), 32);
  }
}

// Without the TTRS services the reference's axis system is never resolved.
TEST(DRFAxisSystemStatus, NoTTRSServices) {
  ClassModel model("A");
  kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::TPS, 17);
  KVRIQDMDRFServices_var services = NewServices();
  services->InitWithTPS(model.frame);
  services->StoreBoxText(1, "A");
  KVRString key;
  EXPECT_EQ(services->SetReferenceFrameTTRS(nullptr, model.DatumTTRS(model.B), key), S_OK);
  EXPECT_EQ(key.str(), "TPSRuleAxisSystemOfRefFrameExistStatusISO");
}

TEST(DRFElementGeometry, EntryPointsReadWhatTheServicesHold) {
  ClassModel model("A", "B", "C");
  model.S()->ComputeFrameGeometry();
  KVRTPSDRFElementGeometry geometry;
  ASSERT_EQ(KVRTPSDRFGetElementGeometry(model.services, 2, &geometry), S_OK);
  EXPECT_EQ(geometry.invarianceClass, KVRMmrPrismatic);
  EXPECT_EQ(geometry.hasPointAndDirection, 0);
  EXPECT_EQ(geometry.lineDirection[1], 1.0);
  EXPECT_EQ(geometry.displayCentre[0], 30.0);
  ASSERT_EQ(KVRTPSDRFGetElementGeometry(model.services, 0, &geometry), S_OK);
  EXPECT_EQ(geometry.invarianceClass, KVRMmrPlanar);
  EXPECT_EQ(geometry.hasPointAndDirection, 1);
  EXPECT_EQ(geometry.normal[2], -1.0);

  geometry.invarianceClass = 42;
  EXPECT_EQ(KVRTPSDRFGetElementGeometry(model.services, 5, &geometry), E_INVALIDARG);
  EXPECT_EQ(KVRTPSDRFGetElementGeometry(model.services, -1, &geometry), E_INVALIDARG);
  EXPECT_EQ(KVRTPSDRFGetElementGeometry(nullptr, 0, &geometry), E_INVALIDARG);
  EXPECT_EQ(KVRTPSDRFGetElementGeometry(model.frame, 0, &geometry), E_INVALIDARG);
  EXPECT_EQ(geometry.invarianceClass, 42);

  KVRBaseUnknown_var target;
  target.Attach(static_cast<kvrhost::ModelObject*>(new kvrhost::DisplayTarget));
  ASSERT_EQ(model.services->BuildAxisSystem(target), S_OK);
  int available = -1, constrained = -1;
  ASSERT_EQ(KVRTPSAxisSystemVisuGetMasks(model.S()->AxisSystemVisu(), &available, &constrained),
            S_OK);
  EXPECT_EQ(available, 63);
  EXPECT_EQ(constrained, 0);
  EXPECT_EQ(KVRTPSAxisSystemVisuGetMasks(model.frame, &available, &constrained), E_INVALIDARG);
  EXPECT_EQ(KVRTPSAxisSystemVisuGetMasks(nullptr, &available, &constrained), E_INVALIDARG);
  model.services->RemoveAxisSystemVisu(target);
}
