// The RGE that stand for a feature other than a part: chosen among the RGE of its part by their
// kind and support (or by the feature's cells), and kept when their pick path goes through the
// feature; and the features a product connector stands for.
#include "fixture/FaultPlan.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "geometry/BRepAccess.h"
#include "geometry/BRepFeature.h"
#include "geometry/BodyFeature.h"
#include "geometry/Face.h"
#include "geometry/ShapeFeature.h"
#include "om/KVRInstantiateComponent.h"
#include "product/ProductConnector.h"
#include "services/KVRIQDMRetrieveServices.h"
#include "services/KVRTPSRetrieveServices.h"
#include "ttrs/ParentChildCache.h"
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

// A bracket made by a pad and a hole in the part body. Datum A stands on the Bottom face, W on
// the hole's wall, H on the wall taken as a B-rep feature of the hole.
class FeatureRGE : public ::testing::Test {
protected:
  FeatureRGE() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    GeometryBuilder geometry = TTRSBuilder::Geometry(part);
    body = geometry.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    std::vector<Face*> blockFaces = body->Faces();
    wall = geometry.Hole(body->FindFace("Top"), {15, 10}, {10, Through}).wall;
    partBody = b.BodyFeature(part, "PartBody");
    pad = b.ShapeFeature(partBody, "Pad", "Pad.1", body, blockFaces);
    hole = b.ShapeFeature(partBody, "Hole", "Hole.1", body, {wall});
    Annotate("A", TTRSBuilder::TTRS(set, {body->FindFace("Bottom")}));
    Annotate("W", TTRSBuilder::TTRS(set, {wall}));
    Annotate("H", OnBRep(wall, hole));
    EXPECT_EQ(KVRInstantiateComponent("KVRTPSRetrieveServices", KVRIQDMRetrieveServices::ClassIID,
                                      services.Out()),
              S_OK);
  }
  // A TTRS of the set on the cell taken as a B-rep feature of the support feature.
  TTRS* OnBRep(Cell* iCell, Feature* iSupport, bool iDynamic = false) {
    TTRSContainer* container = TTRSBuilder::Container(part);
    kvrhost::BRepFeature* brep = b.BRepFeature(part, iCell, Object(iSupport), iDynamic);
    TTRS* ttrs = container->NewTTRS(std::vector<RGE*>{container->RGEOfSupport(Object(brep))});
    ttrs->SetOwnerSet(static_cast<Feature*>(set));
    return ttrs;
  }
  void Annotate(const char* iLabel, TTRS* iTTRS) {
    TTRSBuilder::SetTTRS(b.Datum(set, iLabel), {iTTRS});
  }
  std::vector<std::string> Found(KVRBaseUnknown* iFeature) {
    KVRITPSList_var annotations;
    KVRTPSRetrieveServicesAccess::GetTPSAndTTRSOfFeature(services.get(), iFeature,
                                                         annotations.OutTyped(), nullptr);
    return Names(annotations.get());
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  Face* wall = nullptr;
  kvrhost::BodyFeature* partBody = nullptr;
  kvrhost::ShapeFeature* pad = nullptr;
  kvrhost::ShapeFeature* hole = nullptr;
  KVRIQDMRetrieveServices_var services;
};

} // namespace

TEST_F(FeatureRGE, AFeatureHasTheRGEOfItsBRepFeaturesAToolTheRGEBelowIt) {
  struct Case {
    const char* what;
    KVRBaseUnknown* feature;
    std::vector<std::string> found;
  };
  const std::vector<Case> cases = {
      // The wall's face RGE is no B-rep feature: a shape feature that is no tool leaves it.
      {"hole: its B-rep feature", Object(hole), {"H"}},
      // The B-rep feature of the wall was taken from the hole, not from the pad.
      {"pad: nothing of its own", Object(pad), {}},
      // A tool takes every RGE whose pick path runs through it, in the part's order.
      {"part body: all", Object(partBody), {"A", "W", "H"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Found(c.feature), c.found) << c.what;
}

TEST_F(FeatureRGE, TheTTRSOfTheChosenRGEAreHandedBackOnce) {
  TTRS* again = OnBRep(wall, hole);
  Annotate("H2", again);
  KVRITPSList_var annotations;
  KVRITTRSList_var ttrs;
  ASSERT_EQ(KVRCreateKVRITTRSList(ttrs.OutTyped()), S_OK);
  KVRITTRSList* held = ttrs.get();
  ASSERT_EQ(KVRTPSRetrieveServicesAccess::GetTPSAndTTRSOfFeature(
                services.get(), Object(hole), annotations.OutTyped(), &held),
            S_OK);
  EXPECT_EQ(Names(annotations.get()), (std::vector<std::string>{"H", "H2"}));
  ASSERT_EQ(ttrs->Size(), 2);
  EXPECT_EQ(ttrs->At(1)->GetImpl(), static_cast<Feature*>(again));
}

TEST_F(FeatureRGE, APatternHasTheDynamicBRepFeaturesOfItsItems) {
  // A pattern whose item hole gives the Front face (fixed) and the Right face (dynamic).
  kvrhost::ShapeFeature* pattern = b.ShapeFeature(partBody, "Pattern", "Pattern.1", body);
  KVRBaseUnknown_var holder;
  auto* item = new kvrhost::ShapeFeature("Hole", "Hole.2", body);
  holder.Attach(Object(item));
  pattern->AddChild(item);
  Annotate("P", OnBRep(body->FindFace("Front"), item));
  Annotate("D", OnBRep(body->FindFace("Right"), item, true));
  // A fixed B-rep feature stands for the feature it was taken from only; a dynamic one for
  // every feature its pick path runs through.
  EXPECT_EQ(Found(Object(pattern)), (std::vector<std::string>{"D"}));
  EXPECT_EQ(Found(Object(item)), (std::vector<std::string>{"P", "D"}));
}

TEST_F(FeatureRGE, ManyCellsPerDisplayedShapeTakeTheShortListFewTakeTheCellLookup) {
  // A cone of three cells in a body of its own, made by "Cone.1", with a face RGE (C) and a
  // B-rep feature RGE (K); the hole's body gets a pattern of holes to pass a hundred cells.
  GeometryBuilder geometry = TTRSBuilder::Geometry(part);
  Body* small = TTRSBuilder::Container(part)->Geometry().NewBody();
  HoleCells coneCells =
      geometry.ConeFace(small, KVRMathLine(KVRMathPoint(0, 0, 20), KVRMathVector(0, 0, 1)), 5,
                        0.2, 10);
  kvrhost::ShapeFeature* cone = b.ShapeFeature(partBody, "Cone", "Cone.1", small,
                                               {coneCells.wall});
  Annotate("C", TTRSBuilder::TTRS(set, {coneCells.wall}));
  Annotate("K", OnBRep(coneCells.wall, cone));
  geometry.HolePattern(body->FindFace("Top"), {30, 5}, {2, Through}, Rectangular{6, 6, 4, 4});
  // Each shape is shown by its children: one recursive search for the B-rep feature.
  cone->SetShownByChildren(true);
  hole->SetShownByChildren(true);

  struct Case {
    const char* what;
    kvrhost::ShapeFeature* feature;
    bool manyCells;
    std::vector<std::string> found;
  };
  const std::vector<Case> cases = {
      {"3 cells: the RGE of the cells", cone, false, {"C"}},
      {"more than 100 cells: the short list", hole, true, {"H"}},
  };
  for (const Case& c : cases) {
    KVRListValKVRBaseUnknown_var cells;
    KVRTPSRetrieveServicesAccess::GetCellsOfFeature(Object(c.feature), cells);
    EXPECT_EQ(cells.Size() > 100, c.manyCells) << c.what << ": " << cells.Size() << " cells";
    EXPECT_EQ(Found(Object(c.feature)), c.found) << c.what;
  }
}

TEST_F(FeatureRGE, TheParentChildCacheIsOnForThePathWalkAndBackAfterIt) {
  for (bool before : {false, true}) {
    ParentChildCache::SetActive(before);
    CallLog::Clear();
    EXPECT_EQ(Found(Object(hole)), (std::vector<std::string>{"H"}));
    EXPECT_EQ(CallLog::Entries(), (std::vector<std::string>{
                                      "ParentChildCache on",
                                      before ? "ParentChildCache on" : "ParentChildCache off"}));
    EXPECT_EQ(ParentChildCache::IsActive(), before);
  }
  // A switch that raises leaves the cache as it was, and the walk runs without it.
  ParentChildCache::SetActive(false);
  Session::Current()->Faults().Raise(FaultPoint::ParentChildCache);
  EXPECT_EQ(Found(Object(hole)), (std::vector<std::string>{"H"}));
  EXPECT_FALSE(ParentChildCache::IsActive());
  Session::Current()->Faults().Clear(FaultPoint::ParentChildCache);
  // Without the component the walk runs too.
  Session::Current()->RemoveNamed(ParentChildCache::kName);
  EXPECT_EQ(Found(Object(hole)), (std::vector<std::string>{"H"}));
}

TEST_F(FeatureRGE, TheAnnotationsLinkedToAFeatureIncludeThoseOfItsBRepFeatures) {
  KVRITPSList_var list;
  ASSERT_EQ(services->GetTPSLinkedToFeature(Object(hole), list.OutTyped()), S_OK);
  EXPECT_EQ(Names(list.get()), (std::vector<std::string>{"H"}));
}

TEST_F(FeatureRGE, AShapeBodyIsFoundThroughThePathsOfItsFacesInAnAssemblyOnly) {
  // Top carries T; the pad and the part body are also linked directly to Top's RGE.
  TTRS* top = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  Annotate("T", top);
  RGE* topRGE = TTRSBuilder::Container(part)->RGEOf(body->FindFace("Top"));
  TTRSBuilder::ProductLink(Object(pad), topRGE);
  TTRSBuilder::ProductLink(Object(partBody), topRGE);
  auto linked = [&](Feature* iFeature) {
    KVRITPSList_var list;
    services->GetTPSLinkedToFeature(Object(iFeature), list.OutTyped());
    return Names(list.get());
  };
  // In the part itself: a shape body gets nothing through its paths and skips its own links;
  // another feature is found through its own links.
  EXPECT_EQ(linked(pad), (std::vector<std::string>{}));
  EXPECT_EQ(linked(partBody), (std::vector<std::string>{"T"}));

  // The bracket placed in an assembly shown by the editor: each face of the pad picked under
  // the instance gives its annotations.
  ProductRef assembly = b.Product("Bracket assembly");
  b.Instance(assembly, part, "Bracket.1");
  b.Activate(assembly.document);
  EXPECT_EQ(linked(pad), (std::vector<std::string>{"T", "A"}));
  // The hole's B-rep feature first, then its wall picked under the instance.
  EXPECT_EQ(linked(hole), (std::vector<std::string>{"H", "W"}));
  // The same steps close the search of the RGE through the part's candidates.
  EXPECT_EQ(Found(Object(pad)), (std::vector<std::string>{"T", "A"}));
}

TEST_F(FeatureRGE, AProductConnectorStandsForTheFeaturesOfWhatItReferences) {
  TTRSContainer* container = TTRSBuilder::Container(part);
  auto featuresOf = [&](KVRBaseUnknown* iElement) {
    KVRBaseUnknown_var connector;
    connector.Attach(static_cast<KVRBaseUnknown*>(
        static_cast<Feature*>(new ProductConnector(iElement))));
    TTRS* ttrs = container->NewTTRS(std::vector<RGE*>{container->RGEOfSupport(connector.get())});
    KVRListValKVRBaseUnknown_var* features = nullptr;
    EXPECT_EQ(KVRTPSRetrieveServices::GetFeatureFromTTRS(ttrs, &features), S_OK);
    std::vector<std::string> names = features ? Names(*features) : std::vector<std::string>{};
    delete features;
    return names;
  };
  kvrhost::BRepFeature* brep = b.BRepFeature(part, wall, Object(hole));
  KVRBaseUnknown_var access;
  access.Attach(static_cast<ModelObject*>(new BRepAccess(body->FindFace("Top"), pad)));
  EXPECT_EQ(featuresOf(Object(brep)), (std::vector<std::string>{"Hole.1"}));
  EXPECT_EQ(featuresOf(access.get()), (std::vector<std::string>{"Pad.1"}));
  // A shape feature gives the accesses of its faces, each once; a body feature gives none.
  EXPECT_EQ(featuresOf(Object(pad)), (std::vector<std::string>{"Pad.1"}));
  EXPECT_EQ(featuresOf(Object(partBody)), (std::vector<std::string>{}));
  // The modeler raising while listing the accesses: nothing, and no error escapes.
  Session::Current()->Faults().Raise(FaultPoint::BRepCells);
  EXPECT_EQ(featuresOf(Object(brep)), (std::vector<std::string>{}));
  Session::Current()->Faults().Clear(FaultPoint::BRepCells);
  // A referenced object that is gone answers no query.
  brep->Delete();
  EXPECT_EQ(featuresOf(Object(brep)), (std::vector<std::string>{}));
}
