// The geometry of a feature as the retrieve services see it: its geometrical elements, the
// cells of their bodies, and the RGE that stand on those cells.
#include "fixture/FaultPlan.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "drafting/DraftingConnector.h"
#include "geometry/BodyFeature.h"
#include "geometry/Face.h"
#include "geometry/ShapeFeature.h"
#include "tolerancing/ConstructedGeometry.h"
#include "ttrs/TTRSContainer.h"
#include "KVRTestSupport.h"
#include "LinkTestSupport.h"
#include "RetrieveServicesAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kvrhost;

namespace {

KVRBaseUnknown* Object(Feature* iFeature) { return static_cast<KVRBaseUnknown*>(iFeature); }
KVRBaseUnknown* Object(Cell* iCell) { return static_cast<KVRBaseUnknown*>(iCell); }

// A bracket made by a pad and a hole in the part body, with TTRS on Bottom and on the hole.
class FeatureGeometry : public ::testing::Test {
protected:
  FeatureGeometry() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    GeometryBuilder geometry = TTRSBuilder::Geometry(part);
    body = geometry.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    std::vector<Face*> blockFaces = body->Faces();
    hole = geometry.Hole(body->FindFace("Top"), {15, 10}, {10, Through}).wall;
    partBody = b.BodyFeature(part, "PartBody");
    pad = b.ShapeFeature(partBody, "Pad", "Pad.1", body, blockFaces);
    holeFeature = b.ShapeFeature(partBody, "Hole", "Hole.1", body, {hole});
    TTRSBuilder::TTRS(set, {body->FindFace("Bottom")});
    TTRSBuilder::TTRS(set, {hole});
  }
  int CellCount() const {
    return static_cast<int>(body->Faces().size() + body->Edges().size() +
                            body->Vertices().size());
  }
  std::string RGEName(Face* iFace) {
    RGE* rge = TTRSBuilder::Container(part)->FindRGEOn(Object(iFace));
    return rge ? rge->Name().ConvertToChar() : std::string();
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  Face* hole = nullptr;
  kvrhost::BodyFeature* partBody = nullptr;
  kvrhost::ShapeFeature* pad = nullptr;
  kvrhost::ShapeFeature* holeFeature = nullptr;
};

} // namespace

TEST_F(FeatureGeometry, AShapeFeatureIsItsOwnElementAndABodyGivesItsResult) {
  struct Case {
    const char* what;
    KVRBaseUnknown* feature;
    std::vector<std::string> elements;
  };
  const std::vector<Case> cases = {
      {"shape feature", Object(pad), {"Pad.1"}},
      {"body feature: its last shape feature", Object(partBody), {"Hole.1"}},
      {"part: no geometry of its own", Object(part.part), {}},
      {"null", nullptr, {}},
  };
  for (const Case& c : cases) {
    KVRListValKVRBaseUnknown_var elements;
    KVRTPSRetrieveServicesAccess::GetGeometricalElements(c.feature, elements);
    EXPECT_EQ(Names(elements), c.elements) << c.what;
  }
}

TEST_F(FeatureGeometry, TheCellsOfAFeatureAreThoseOfItsBodyOnceEachAfterWhatTheListHeld) {
  KVRListValKVRBaseUnknown_var cells;
  KVRTPSRetrieveServicesAccess::GetCellsOfFeature(Object(pad), cells);
  ASSERT_EQ(cells.Size(), CellCount());
  EXPECT_EQ(cells[1]->GetImpl(), Object(body->Faces().front())->GetImpl());

  // What the list held stays first; a cell met again is not added twice.
  KVRListValKVRBaseUnknown_var held;
  held.Append(KVRBaseUnknown_var(Object(hole)));
  KVRTPSRetrieveServicesAccess::GetCellsOfFeature(Object(partBody), held);
  ASSERT_EQ(held.Size(), CellCount());
  EXPECT_EQ(held[1]->GetImpl(), Object(hole)->GetImpl());

  // A shape feature without a result has no cells.
  kvrhost::ShapeFeature* empty = b.ShapeFeature(partBody, "Pocket", "Pocket.1", nullptr);
  KVRListValKVRBaseUnknown_var none;
  KVRTPSRetrieveServicesAccess::GetCellsOfFeature(Object(empty), none);
  EXPECT_EQ(none.Size(), 0);
}

TEST_F(FeatureGeometry, TheRGEOfCellsComeFromTheSetsLookupOnceEach) {
  KVRListValKVRBaseUnknown_var cells;
  KVRTPSRetrieveServicesAccess::GetCellsOfFeature(Object(pad), cells);
  // The hole's wall twice: its RGE is listed once.
  cells.Append(KVRBaseUnknown_var(Object(hole)));
  KVRListValKVRBaseUnknown_var rge;
  KVRTPSRetrieveServicesAccess::GetRGEOfCells(Object(pad), cells, rge);
  EXPECT_EQ(Names(rge), (std::vector<std::string>{RGEName(body->FindFace("Bottom")),
                                                  RGEName(hole)}));

  // No feature or no cells: nothing.
  KVRListValKVRBaseUnknown_var none;
  KVRTPSRetrieveServicesAccess::GetRGEOfCells(nullptr, cells, none);
  KVRTPSRetrieveServicesAccess::GetRGEOfCells(Object(pad), KVRListValKVRBaseUnknown_var(), none);
  EXPECT_EQ(none.Size(), 0);
}

// A second body whose one face was made from the hole's wall; the body is used by the hole
// feature, so its features end in the part body's result.
TEST_F(FeatureGeometry, CellsReachedInTheResultOfTheFinalBodyGiveTheirRGE) {
  Body* second = TTRSBuilder::Container(part)->Geometry().NewBody();
  Face* copy = TTRSBuilder::Geometry(part).SphereFace(second, KVRMathPoint(100, 0, 0), 5);
  copy->SetHistory(hole, Object(holeFeature));
  kvrhost::BodyFeature* used = b.BodyFeature(part, "Body.2");
  kvrhost::ShapeFeature* pad2 = b.ShapeFeature(used, "Pad", "Pad.2", second, {copy});
  KVRListValKVRBaseUnknown_var cells;
  cells.Append(KVRBaseUnknown_var(Object(copy)));

  // Body.2 is at the top of the part: its result holds only the copy, which has no RGE.
  KVRListValKVRBaseUnknown_var alone;
  KVRTPSRetrieveServicesAccess::GetRGEOfCells(Object(pad2), cells, alone);
  EXPECT_EQ(alone.Size(), 0);

  // Used by the hole, its cells reach the wall in the part body's result.
  used->SetUsingFeature(holeFeature);
  KVRListValKVRBaseUnknown_var rge;
  KVRTPSRetrieveServicesAccess::GetRGEOfCells(Object(pad2), cells, rge);
  EXPECT_EQ(Names(rge), (std::vector<std::string>{RGEName(hole)}));

  // A decoding that fails or raises leaves the given cells alone.
  for (bool raise : {false, true}) {
    FaultPlan& faults = Session::Current()->Faults();
    raise ? faults.Raise(FaultPoint::BRepDecode) : faults.Fail(FaultPoint::BRepDecode);
    KVRListValKVRBaseUnknown_var faulty;
    KVRTPSRetrieveServicesAccess::GetRGEOfCells(Object(pad2), cells, faulty);
    faults.Clear(FaultPoint::BRepDecode);
    EXPECT_EQ(faulty.Size(), 0) << raise;
  }
}

TEST_F(FeatureGeometry, WithoutAnAnnotationSetTheCellsGiveNoRGE) {
  PartRef bare = b.Part("Bare");
  Body* other = TTRSBuilder::Geometry(bare).PrismaticBracket({10, 10, 10}, KVRMathPoint(0, 0, 0));
  kvrhost::BodyFeature* otherBody = b.BodyFeature(bare, "PartBody");
  kvrhost::ShapeFeature* otherPad = b.ShapeFeature(otherBody, "Pad", "Pad.1", other);
  // The face has an RGE, but no annotation set gives the lookup.
  ASSERT_TRUE(TTRSBuilder::Container(bare)->RGEOf(other->FindFace("Top")));
  KVRListValKVRBaseUnknown_var cells, rge;
  KVRTPSRetrieveServicesAccess::GetCellsOfFeature(Object(otherPad), cells);
  ASSERT_GT(cells.Size(), 0);
  KVRTPSRetrieveServicesAccess::GetRGEOfCells(Object(otherPad), cells, rge);
  EXPECT_EQ(rge.Size(), 0);
}

TEST_F(FeatureGeometry, ConnectorsAndConstructedGeometryGiveTheFeaturesTheyStandFor) {
  TTRSContainer* container = TTRSBuilder::Container(part);
  KVRBaseUnknown_var cgHolder;
  // A constructed geometry supported by the hole feature.
  ConstructedGeometry* cg = ConstructedGeometry::Make(1, "CG.1", {}, Object(holeFeature));
  cgHolder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(cg)));
  // A drafting connector to that geometry, and one to the pad, which is no constructed geometry.
  KVRIDrwConnector_var toCG, toPad;
  toCG.Attach(static_cast<KVRIDrwConnector*>(new DraftingConnector(Object(cg))));
  toPad.Attach(static_cast<KVRIDrwConnector*>(new DraftingConnector(Object(pad))));
  auto featuresOf = [&](std::vector<KVRBaseUnknown*> iSupports) {
    std::vector<RGE*> rge;
    for (KVRBaseUnknown* support : iSupports)
      rge.push_back(container->RGEOfSupport(support));
    TTRS* ttrs = container->NewTTRS(rge);
    KVRListValKVRBaseUnknown_var* features = nullptr;
    EXPECT_EQ(KVRTPSRetrieveServices::GetFeatureFromTTRS(ttrs, &features), S_OK);
    std::vector<std::string> names = features ? Names(*features) : std::vector<std::string>{};
    delete features;
    return names;
  };
  EXPECT_EQ(featuresOf({toCG.get()}), (std::vector<std::string>{"CG.1"}));
  EXPECT_EQ(featuresOf({cgHolder.get()}), (std::vector<std::string>{"Hole.1"}));
  // A connector to a feature that is no constructed geometry stands for nothing.
  EXPECT_EQ(featuresOf({toPad.get()}), (std::vector<std::string>{}));
  // A geometry without a support stands for nothing either.
  KVRBaseUnknown_var bareHolder;
  ConstructedGeometry* bare = ConstructedGeometry::Make(1, "CG.2", {});
  bareHolder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(bare)));
  EXPECT_EQ(featuresOf({bareHolder.get(), toCG.get(), cgHolder.get()}),
            (std::vector<std::string>{"CG.1", "Hole.1"}));
}
