// The broken state of RGE carried to their annotations: the TTRS services follow an RGE's state
// under the host's broken-display mode, and each annotation counts its broken RGE.
#include "fixture/CallLog.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMBrokenAnnotation.h"
#include "tolerancing/TolerancingUIServices.h"
#include "ttrs/RGE.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

using namespace kvrhost;

namespace {

// A position tolerance on a pattern of three faces and a datum on one of them.
class BrokenStatus : public ::testing::Test {
protected:
  BrokenStatus() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    pattern = TTRSBuilder::TTRS(set, {Face("Top"), Face("Left"), Face("Right")});
    position = b.Tolerance(set, Characteristic::Position, 0.1);
    TTRSBuilder::SetTTRS(position, {pattern});
    datum = b.Datum(set, "A");
    TTRSBuilder::SetTTRS(datum, {TTRSBuilder::TTRS(set, {Face("Top")})});
    KVRITPSTTRSServices_var component;
    KVRTPSInstantiateComponent(1, component.Out());
    services = component.get();
  }
  kvrhost::Face* Face(const char* iName) { return body->FindFace(iName); }
  RGE* RGEOf(const char* iName) { return TTRSBuilder::Container(part)->RGEOf(Face(iName)); }
  // Breaks the RGE of the face and lets the services follow; answers the status.
  unsigned char Break(const char* iName, unsigned char iStatus = 0) {
    RGEOf(iName)->MarkBroken();
    KVRBaseUnknown_var rge = RGEOf(iName)->GetImpl();
    EXPECT_EQ(services->ManageRGEBrokenStatus(rge.get(), iStatus), S_OK);
    return iStatus;
  }
  static bool IsBroken(kvrhost::Annotation* iAnnotation) {
    KVRIQDMBrokenAnnotation_var broken = static_cast<KVRITPS*>(iAnnotation);
    KVRBoolean flag = 0;
    EXPECT_TRUE(broken);
    if (broken)
      broken->GetBrokenStatus(&flag);
    return flag != 0;
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  TTRS* pattern = nullptr;
  kvrhost::Annotation *position = nullptr, *datum = nullptr;
  KVRIQDMTTRSServices_var services;
};

} // namespace

TEST_F(BrokenStatus, ModeOneBreaksAnAnnotationWithOneBrokenRGEAndModeTwoOnlyWithAll) {
  {
    ScopedBrokenDisplayMode mode(1);
    EXPECT_EQ(Break("Top"), 1);
    EXPECT_TRUE(IsBroken(position));
    EXPECT_TRUE(IsBroken(datum));
  }
  ScopedBrokenDisplayMode mode(2);
  Break("Top");
  EXPECT_FALSE(IsBroken(position));
  EXPECT_TRUE(IsBroken(datum));
  Break("Left");
  EXPECT_FALSE(IsBroken(position));
  Break("Right");
  EXPECT_TRUE(IsBroken(position));
}

TEST_F(BrokenStatus, ModeZeroWithAStatusDoesNothingAndWithoutOneResetsTheRGE) {
  {
    ScopedBrokenDisplayMode mode(1);
    Break("Top");
  }
  unsigned char state = 0;
  // Mode 0 and a status already set: nothing is done, the RGE stays broken.
  EXPECT_EQ(Break("Top", 1), 1);
  RGEOf("Top")->GetBrokenState(state);
  EXPECT_EQ(state, 1);
  // Mode 0 without a status: the RGE's state is cleared and the annotations follow.
  Break("Top", 0);
  RGEOf("Top")->GetBrokenState(state);
  EXPECT_EQ(state, 0);
  EXPECT_FALSE(IsBroken(datum));
}

TEST_F(BrokenStatus, AnObjectThatIsNoRGEIsRefused) {
  unsigned char status = 0;
  EXPECT_EQ(services->ManageRGEBrokenStatus(nullptr, status), E_INVALIDARG);
  ScopedBrokenDisplayMode mode(1);
  KVRBaseUnknown_var notAnRGE = static_cast<KVRITPS*>(datum);
  EXPECT_EQ(services->ManageRGEBrokenStatus(notAnRGE.get(), status), E_FAIL);
  KVRIQDMSet* none = nullptr;
  EXPECT_EQ(services->ManagePrdQDMSetFilter(none), E_INVALIDARG);
}

TEST_F(BrokenStatus, ADeletedFaceBreaksItsRGE) {
  ScopedBrokenDisplayMode mode(1);
  Face("Right")->Delete();
  KVRBaseUnknown_var rge = RGEOf("Right")->GetImpl();
  unsigned char status = 0;
  EXPECT_EQ(services->ManageRGEBrokenStatus(rge.get(), status), S_OK);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(IsBroken(position));
}

// A change of the broken state takes the annotation's visualisation, connection and node away,
// a repair gives them back; the same state again changes nothing.
TEST_F(BrokenStatus, TheVisualisationFollowsAChangeOnly) {
  ScopedBrokenDisplayMode mode(1);
  auto since = [](std::size_t iStart) {
    return std::vector<std::string>(CallLog::Entries().begin() + static_cast<long>(iStart),
                                    CallLog::Entries().end());
  };
  std::size_t start = CallLog::Entries().size();
  Break("Top");
  EXPECT_EQ(since(start), (std::vector<std::string>{
                              "Dispatch A KVRDelete(A)", "RedrawParent A",
                              "Dispatch Position 0.1 KVRDelete(Position 0.1)",
                              "RedrawParent Position 0.1"}));
  start = CallLog::Entries().size();
  Break("Top");
  EXPECT_EQ(since(start), std::vector<std::string>{});
  RGEOf("Top")->MarkBroken(false);
  start = CallLog::Entries().size();
  unsigned char status = 0;
  KVRBaseUnknown_var rge = RGEOf("Top")->GetImpl();
  EXPECT_EQ(services->ManageRGEBrokenStatus(rge.get(), status), S_OK);
  EXPECT_FALSE(IsBroken(datum));
  // The re-creation: notification to the sub-node, connection under it, the nodes redrawn.
  const std::vector<std::string> repaired = since(start);
  ASSERT_EQ(repaired.size(), 10U);
  EXPECT_EQ(std::vector<std::string>(repaired.begin(), repaired.begin() + 5),
            (std::vector<std::string>{"Dispatch Datum Features KVRCreate(A, Datum Features, 0)",
                                      "ConnectTo Datum Features A", "RedrawParent Datum Features",
                                      "Redraw Datum Features", "Redraw Annotation Set.1"}));
  EXPECT_EQ(repaired[5],
            "Dispatch Geometrical Tolerances KVRCreate(Position 0.1, Geometrical Tolerances, 0)");
}

// A set in a TTRS container (a cluster's) has every RGE of that container followed under one
// status; a part's set, held by its annotation container, is left alone.
TEST_F(BrokenStatus, ASetFilterFollowsTheRGEOfItsTTRSContainerOnly) {
  ScopedBrokenDisplayMode mode(1);
  ClusterRef cluster = b.Cluster(b.Product("Assembly"), "Cluster.1");
  ASSERT_TRUE(cluster.set && cluster.container);
  kvrhost::TTRS* front = TTRSBuilder::TTRS(cluster.set, {Face("Front")});
  kvrhost::TTRS* back = TTRSBuilder::TTRS(cluster.set, {Face("Back")});
  ASSERT_TRUE(front && back);
  kvrhost::Annotation* onFront = b.Datum(cluster.set, "B");
  kvrhost::Annotation* onBack = b.Datum(cluster.set, "C");
  TTRSBuilder::SetTTRS(onFront, {front});
  TTRSBuilder::SetTTRS(onBack, {back});
  cluster.container->RGEOf(Face("Front"))->MarkBroken();
  RGEOf("Top")->MarkBroken();

  KVRIQDMSet* partSet = set;
  EXPECT_EQ(services->ManagePrdQDMSetFilter(partSet), S_OK);
  EXPECT_FALSE(IsBroken(datum));
  EXPECT_FALSE(IsBroken(onFront));

  KVRIQDMSet* clusterSet = cluster.set;
  EXPECT_EQ(services->ManagePrdQDMSetFilter(clusterSet), S_OK);
  EXPECT_TRUE(IsBroken(onFront));
  EXPECT_FALSE(IsBroken(onBack));
  EXPECT_FALSE(IsBroken(datum));
}
