// The TTRS modeler's services on a bracket: the composition walk of GetComponentsList in
// each scan mode, removal of unused TTRS, connectedness of cells, high-level features and
// the father test for geometrical sets and hybrid bodies; then the annotations' "TTRS"
// attribute, the TTRS list of a set and the TTRS of the sample model.
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/KVRTTRSServices.h"
#include "ttrs/KVRTTRSStructServices.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// See tests/services/ServicesFixture.h: a false maybe-uninitialized report of g++ 12.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using namespace kvrhost;

namespace {

using Objects = std::vector<KVRBaseUnknown*>;

KVRBaseUnknown* AsObject(TTRS* iTTRS) {
  return static_cast<Feature*>(iTTRS);
}

Objects ObjectsOf(const KVRListValKVRBaseUnknown_var& iList) {
  Objects objects;
  for (int i = 1; i <= iList.Size(); ++i)
    objects.push_back(iList[i].get());
  return objects;
}

Objects ObjectsOf(KVRITTRSList* iList) {
  Objects objects;
  for (int i = 0; iList && i < iList->Size(); ++i)
    objects.push_back(KVRBaseUnknown_var(iList->At(i).get()).get());
  return objects;
}

// A 60 x 40 x 10 bracket with two through holes on its top face, in a part with an ISO set;
// leaves on the top, left and front faces and on the holes, (top, left) and its combination
// with the front face.
class TTRSModelerServices : public ::testing::Test {
protected:
  TTRSModelerServices() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    GeometryBuilder g = TTRSBuilder::Geometry(part);
    body = g.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    hole1 = g.Hole(Face("Top"), {15, 20}, {6, Through}).wall;
    hole2 = g.Hole(Face("Top"), {45, 20}, {6, Through}).wall;
    top = Leaf({Face("Top")});
    left = Leaf({Face("Left")});
    front = Leaf({Face("Front")});
    holes = Leaf({hole1, hole2});
    topLeft = TTRSBuilder::Combine(set, top, left);
    nested = TTRSBuilder::Combine(set, topLeft, front);
  }

  kvrhost::Face* Face(const char* iName) { return body->FindFace(iName); }
  TTRS* Leaf(std::vector<kvrhost::Face*> iFaces) { return TTRSBuilder::TTRS(set, iFaces); }
  KVRBaseUnknown* RGEOf(kvrhost::Face* iFace) {
    return static_cast<Feature*>(TTRSBuilder::Container(part)->RGEOf(iFace));
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  kvrhost::Face* hole1 = nullptr;
  kvrhost::Face* hole2 = nullptr;
  TTRS* top = nullptr;
  TTRS* left = nullptr;
  TTRS* front = nullptr;
  TTRS* holes = nullptr;
  TTRS* topLeft = nullptr;
  TTRS* nested = nullptr;
};

} // namespace

TEST_F(TTRSModelerServices, ComponentsListFollowsEachScanMode) {
  struct Case {
    const char* what;
    TTRS* ttrs;
    int mode;
    HRESULT result;
    Objects expected;
  };
  KVRBaseUnknown* topFace = static_cast<KVRFace*>(Face("Top"));
  KVRBaseUnknown* leftFace = static_cast<KVRFace*>(Face("Left"));
  KVRBaseUnknown* frontFace = static_cast<KVRFace*>(Face("Front"));
  const std::vector<Case> cases = {
      {"leaves below nested composites",
       nested,
       0,
       S_OK,
       {AsObject(top), AsObject(left), AsObject(front)}},
      {"an elementary TTRS has no leaves below it", top, 0, E_FAIL, {}},
      {"supports of every leaf", nested, 1, S_OK, {topFace, leftFace, frontFace}},
      {"supports of an elementary TTRS",
       holes,
       1,
       S_OK,
       {static_cast<KVRFace*>(hole1), static_cast<KVRFace*>(hole2)}},
      {"every TTRS below, depth first",
       nested,
       2,
       S_OK,
       {AsObject(topLeft), AsObject(top), AsObject(left), AsObject(front)}},
      {"an elementary TTRS has no TTRS below it", top, 2, E_FAIL, {}},
      {"RGE of every leaf",
       nested,
       3,
       S_OK,
       {RGEOf(Face("Top")), RGEOf(Face("Left")), RGEOf(Face("Front"))}},
      {"an elementary TTRS gives its own RGE", holes, 3, S_OK, {RGEOf(hole1), RGEOf(hole2)}},
      {"unknown mode", nested, 5, E_INVALIDARG, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A list that comes in with an entry keeps it in front.
    KVRListValKVRBaseUnknown_var list;
    list.Append(KVRBaseUnknown_var(static_cast<Feature*>(set)));
    EXPECT_EQ(
        KVRTTRSStructServices::GetComponentsList(static_cast<KVRITTRS*>(c.ttrs), c.mode, list),
        c.result);
    Objects expected{static_cast<Feature*>(set)};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(ObjectsOf(list), expected);
  }
  KVRListValKVRBaseUnknown_var list;
  EXPECT_EQ(KVRTTRSStructServices::GetComponentsList(KVRITTRS_var(), 0, list), E_FAIL);
}

TEST_F(TTRSModelerServices, TopologyPairsNeedTheSecondList) {
  KVRListValKVRBaseUnknown_var cells;
  KVRListValKVRBaseUnknown_var bodies;
  cells.Append(KVRBaseUnknown_var(static_cast<Feature*>(set)));
  EXPECT_EQ(KVRTTRSStructServices::GetComponentsList(static_cast<KVRITTRS*>(topLeft), 4, cells),
            E_FAIL);
  EXPECT_EQ(cells.Size(), 1);

  ASSERT_EQ(
      KVRTTRSStructServices::GetComponentsList(static_cast<KVRITTRS*>(topLeft), 4, cells, &bodies),
      S_OK);
  KVRBaseUnknown* bracket = static_cast<KVRBody*>(body);
  EXPECT_EQ(ObjectsOf(cells),
            (Objects{static_cast<Feature*>(set), static_cast<KVRFace*>(Face("Top")),
                     static_cast<KVRFace*>(Face("Left"))}));
  EXPECT_EQ(ObjectsOf(bodies), (Objects{bracket, bracket}));
}

TEST_F(TTRSModelerServices, ComponentsListWalksSharedAndDeletedComponentsSoundly) {
  // (top, left) combined with top again: top is reached twice and listed once.
  TTRS* again = TTRSBuilder::Combine(set, topLeft, top);
  KVRListValKVRBaseUnknown_var leaves;
  ASSERT_EQ(KVRTTRSStructServices::GetComponentsList(static_cast<KVRITTRS*>(again), 0, leaves),
            S_OK);
  EXPECT_EQ(ObjectsOf(leaves), (Objects{AsObject(top), AsObject(left)}));

  // A component deleted from the model is no component any more.
  left->Delete();
  KVRListValKVRBaseUnknown_var rge;
  ASSERT_EQ(KVRTTRSStructServices::GetComponentsList(static_cast<KVRITTRS*>(topLeft), 3, rge),
            S_OK);
  EXPECT_EQ(ObjectsOf(rge), (Objects{RGEOf(Face("Top"))}));
  EXPECT_EQ(KVRTTRSStructServices::GetComponentsList(static_cast<KVRITTRS*>(left), 3, rge), E_FAIL);
  EXPECT_EQ(rge.Size(), 1);
}

TEST_F(TTRSModelerServices, RemoveTTRSIfPossibleRemovesOnlyUnusedTTRS) {
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(nullptr), E_FAIL);

  // Used by compositions: refused until every composition that holds it is gone.
  TTRS* reversed = TTRSBuilder::Combine(set, front, topLeft);
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(topLeft), E_FAIL);
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(nested), S_OK);
  EXPECT_TRUE(nested->IsNull());
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(nested), E_FAIL);
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(topLeft), E_FAIL);
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(reversed), S_OK);
  // The pair combined again makes a new composition, not the removed one, and holds it again.
  TTRS* again = TTRSBuilder::Combine(set, topLeft, front);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, nested);
  EXPECT_FALSE(again->IsNull());
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(topLeft), E_FAIL);
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(again), S_OK);
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(topLeft), S_OK);

  // Pointed at by a datum: refused while the datum's attribute holds it.
  DatumAnnotation* datum = b.Datum(set, "A");
  ASSERT_TRUE(TTRSBuilder::SetTTRS(datum, {top}));
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(top), E_FAIL);
  ASSERT_TRUE(TTRSBuilder::SetTTRS(datum, {front}));
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(top), S_OK);

  // A link in another feature-list attribute, or one recorded outside the attributes, counts.
  Annotation* dimension = b.Dimension(set, DimensionKind::Distance, 20);
  dimension->Attributes().Set("DirectionTTRS", AttributeType::FeatureList,
                              std::vector<KVRBaseUnknown_var>{KVRBaseUnknown_var(AsObject(holes))});
  holes->AddPointingObject(static_cast<Feature*>(dimension));
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(holes), E_FAIL);
  TTRS* bottom = Leaf({Face("Bottom")});
  bottom->AddPointingObject(static_cast<Feature*>(b.Datum(set, "B")));
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(bottom), E_FAIL);

  // Represented by another TTRS: refused.
  TTRS* standIn = Leaf({Face("Left")});
  standIn->SetRepresented(left);
  EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(left), E_FAIL);
  EXPECT_FALSE(left->IsNull());

  // The set no longer lists what was removed.
  KVRITTRSList_var list;
  ASSERT_SUCCEEDED_HR(static_cast<KVRIQDMSet*>(set)->GetTTRSList(list.OutTyped()));
  EXPECT_EQ(ObjectsOf(list.get()), (Objects{AsObject(left), AsObject(front), AsObject(holes),
                                            AsObject(bottom), AsObject(standIn)}));
}

TEST_F(TTRSModelerServices, AllCellsConnectedFollowsBoundingCells) {
  GeometryBuilder g = TTRSBuilder::Geometry(part);
  struct Case {
    const char* what;
    KVRBaseUnknown* geometry;
    KVRBoolean connected;
  };
  const std::vector<Case> cases = {
      {"the RGE of one face", RGEOf(Face("Top")), 1},
      {"a face", static_cast<KVRFace*>(hole1), 1},
      {"a bracket with holes", static_cast<KVRBody*>(body), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KVRBoolean connected = 7;
    EXPECT_EQ(KVRTTRSServices::AllCellsConnected(c.geometry, connected), S_OK);
    EXPECT_EQ(connected, c.connected);
  }
  // A sphere face on the body touches none of its other faces.
  g.SphereFace(body, KVRMathPoint(30, 20, 30), 5);
  KVRBoolean connected = 1;
  EXPECT_EQ(KVRTTRSServices::AllCellsConnected(static_cast<KVRBody*>(body), connected), S_OK);
  EXPECT_EQ(connected, 0);
  connected = 1;
  EXPECT_EQ(KVRTTRSServices::AllCellsConnected(nullptr, connected), E_FAIL);
  EXPECT_EQ(connected, 1);
}

TEST_F(TTRSModelerServices, FeaturesUnderGeometricalSetsAndHybridBodies) {
  // A hybrid body holding an ordered geometrical set with a point; a line of the part.
  std::vector<KVRBaseUnknown_var> holders;
  const auto made = [&](const char* iType, const char* iName, Feature* iFather) {
    auto* feature = new Feature(iType, iName);
    holders.emplace_back().Attach(static_cast<KVRBaseUnknown*>(feature));
    if (iFather)
      iFather->AddChild(feature);
    return feature;
  };
  Feature* hybridBody = made(kHybridBodyType, "Body.2", nullptr);
  Feature* orderedSet = made(kOrderedGeometricalSetType, "Geometrical Set.1", hybridBody);
  Feature* point = made("KVRPoint", "Point.1", orderedSet);
  Feature* line = made("KVRLine", "Line.1", part.part);
  struct Case {
    const char* what;
    Feature* feature;
    KVRBoolean notUnder;
  };
  const std::vector<Case> cases = {
      {"a point two levels below a hybrid body", point, 0},
      {"a set in a hybrid body", orderedSet, 0},
      {"the hybrid body itself", hybridBody, 1},
      {"a line of the part", line, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KVRBoolean notUnder = 7;
    EXPECT_EQ(KVRTTRSServices::IsNotUnderAnOGSOrAnHybridBody(
                  static_cast<KVRISpecObject*>(c.feature), notUnder),
              S_OK);
    EXPECT_EQ(notUnder, c.notUnder);
  }
  KVRBoolean notUnder = 1;
  EXPECT_EQ(KVRTTRSServices::IsNotUnderAnOGSOrAnHybridBody(KVRISpecObject_var(), notUnder), E_FAIL);
  EXPECT_EQ(notUnder, 1);

  // A hybrid body is a high-level body feature; the part feature a high-level part feature.
  struct Kind {
    const char* what;
    KVRBaseUnknown* object;
    KVRBoolean any, partFeature, body;
  };
  const std::vector<Kind> kinds = {
      {"part feature", static_cast<Feature*>(part.part), 1, 1, 0},
      {"hybrid body", hybridBody, 1, 0, 1},
      {"point", point, 0, 0, 0},
      {"face", static_cast<KVRFace*>(hole1), 0, 0, 0},
      {"TTRS", AsObject(top), 0, 0, 0},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    KVRBoolean flags[5] = {7, 7, 7, 7, 7};
    EXPECT_EQ(KVRTTRSBaseServices::IsHighLevelFeature(k.object, &flags[0]), S_OK);
    EXPECT_EQ(KVRTTRSBaseServices::IsHighLevelPartFeature(k.object, &flags[1]), S_OK);
    EXPECT_EQ(KVRTTRSBaseServices::IsHighLevelBodyFeature(k.object, &flags[2]), S_OK);
    EXPECT_EQ(KVRTTRSBaseServices::IsHighLevelUDFFeature(k.object, &flags[3]), S_OK);
    EXPECT_EQ(KVRTTRSBaseServices::IsHighLevelTRFeature(k.object, &flags[4]), S_OK);
    EXPECT_EQ(flags[0], k.any);
    EXPECT_EQ(flags[1], k.partFeature);
    EXPECT_EQ(flags[2], k.body);
    EXPECT_EQ(flags[3], 0);
    EXPECT_EQ(flags[4], 0);
  }
  KVRBoolean flag = 7;
  EXPECT_EQ(KVRTTRSBaseServices::IsHighLevelFeature(nullptr, &flag), E_FAIL);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(KVRTTRSBaseServices::IsHighLevelFeature(hybridBody, nullptr), E_FAIL);
}

TEST_F(TTRSModelerServices, TTRSOnFacesAreNoHighLevelTTRS) {
  for (TTRS* ttrs : {top, holes, nested}) {
    KVRBoolean flag = 7;
    EXPECT_EQ(KVRTTRSBaseServices::IsHighLevelTTRS(static_cast<KVRITTRS*>(ttrs), &flag), S_OK);
    EXPECT_EQ(flag, 0);
  }
  KVRBoolean flag = 7;
  EXPECT_EQ(KVRTTRSBaseServices::IsHighLevelTTRS(KVRITTRS_var(), &flag), E_FAIL);

  // Geometry that is no connector stays as it is.
  KVRBaseUnknown_var geometry(static_cast<KVRFace*>(hole1));
  EXPECT_EQ(KVRTTRSBaseServices::GetReferenceGeomFromConnector(geometry), S_OK);
  EXPECT_EQ(geometry.get(), KVRBaseUnknown_var(static_cast<KVRFace*>(hole1)).get());
  KVRBaseUnknown_var none;
  EXPECT_EQ(KVRTTRSBaseServices::GetReferenceGeomFromConnector(none), E_FAIL);
}

TEST_F(TTRSModelerServices, AnnotationTTRSAttributeIsWrittenAndReadInOrder) {
  Annotation* frame = b.Frame(set, "A", "B");
  KVRITPS_var tps = static_cast<KVRITPS*>(frame);
  KVRITTRSList_var read;
  ASSERT_EQ(tps->GetTTRS(read.OutTyped()), S_OK);
  EXPECT_EQ(read->Size(), 0);

  // Null entries are left out; the annotation now points at each TTRS it holds.
  KVRITTRSList_var written;
  ASSERT_SUCCEEDED_HR(KVRCreateKVRITTRSList(written.OutTyped()));
  written->Append(nested);
  written->Append(nullptr);
  written->Append(holes);
  ASSERT_EQ(tps->SetTTRS(written.get()), S_OK);
  ASSERT_EQ(tps->GetTTRS(read.OutTyped()), S_OK);
  EXPECT_EQ(ObjectsOf(read.get()), (Objects{AsObject(nested), AsObject(holes)}));
  std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing(
      nested->ListPointingObjects(KVRITPS::ClassIID));
  ASSERT_NE(pointing, nullptr);
  EXPECT_EQ(ObjectsOf(*pointing), (Objects{static_cast<Feature*>(frame)}));

  // A TTRS deleted from the model is skipped; an empty list empties the attribute.
  holes->Delete();
  ASSERT_EQ(tps->GetTTRS(read.OutTyped()), S_OK);
  EXPECT_EQ(ObjectsOf(read.get()), (Objects{AsObject(nested)}));
  KVRITTRSList_var empty;
  ASSERT_SUCCEEDED_HR(KVRCreateKVRITTRSList(empty.OutTyped()));
  ASSERT_EQ(tps->SetTTRS(empty.get()), S_OK);
  ASSERT_EQ(tps->GetTTRS(read.OutTyped()), S_OK);
  EXPECT_EQ(read->Size(), 0);

  EXPECT_EQ(tps->SetTTRS(nullptr), E_FAIL);
  EXPECT_EQ(tps->GetTTRS(nullptr), E_FAIL);
}

TEST_F(TTRSModelerServices, SetListsItsOwnTTRSThroughBothSetInterfaces) {
  kvrhost::AnnotationSet* other = b.AnnotationSet(part, "ISO", 4);
  TTRS* ofOther = TTRSBuilder::TTRS(other, {Face("Bottom")});
  const Objects expected{AsObject(top),   AsObject(left),    AsObject(front),
                         AsObject(holes), AsObject(topLeft), AsObject(nested)};
  KVRITTRSList_var list;
  ASSERT_EQ(static_cast<KVRIQDMSet*>(set)->GetTTRSList(list.OutTyped()), S_OK);
  EXPECT_EQ(ObjectsOf(list.get()), expected);
  ASSERT_EQ(static_cast<KVRITPSSet*>(set)->GetTTRSList(list.OutTyped()), S_OK);
  EXPECT_EQ(ObjectsOf(list.get()), expected);
  ASSERT_EQ(static_cast<KVRIQDMSet*>(other)->GetTTRSList(list.OutTyped()), S_OK);
  EXPECT_EQ(ObjectsOf(list.get()), (Objects{AsObject(ofOther)}));
}

namespace {

// The first TTRS of an annotation, or null.
KVRITTRS_var FirstTTRS(Annotation* iAnnotation) {
  KVRITTRSList_var list;
  if (FAILED(static_cast<KVRITPS*>(iAnnotation)->GetTTRS(list.OutTyped())) || !list ||
      list->Size() == 0)
    return nullptr;
  return list->At(0);
}

int ClassOf(const KVRITTRS_var& iTTRS) {
  int cls = -1;
  if (iTTRS)
    iTTRS->GetInvarianceClass(&cls);
  return cls;
}

int CountOf(const KVRITTRS_var& iTTRS, int iMode) {
  KVRListValKVRBaseUnknown_var list;
  return SUCCEEDED(KVRTTRSStructServices::GetComponentsList(iTTRS, iMode, list)) ? list.Size() : -1;
}

} // namespace

TEST(SampleModelTTRS, AnnotationsStandOnTheBracketsFaces) {
  ModelBuilder b;
  ModelBuilder::Sample sample = b.SampleModel();
  for (kvrhost::AnnotationSet* set : {sample.isoSet, sample.asmeSet}) {
    SCOPED_TRACE(set->Standard());
    std::vector<Annotation*> annotations = set->Annotations();
    // The ISO set also holds the datum target of A, last and without TTRS.
    ASSERT_EQ(annotations.size(), set == sample.isoSet ? 9u : 8u);
    struct Expected {
      int cls;
      int rgeCount;
    };
    // Datums A, B, C, the frame, position, flatness, the diameter dimension.
    const std::vector<Expected> expected = {
        {KVRMmrPlanar, 1},    {KVRMmrPlanar, 1}, {KVRMmrPlanar, 1},      {KVRMmrNoClass, 3},
        {KVRMmrPrismatic, 4}, {KVRMmrPlanar, 1}, {KVRMmrCylindrical, 1},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      KVRITTRS_var ttrs = FirstTTRS(annotations[i]);
      ASSERT_TRUE(ttrs);
      if (expected[i].cls != KVRMmrNoClass) {
        EXPECT_EQ(ClassOf(ttrs), expected[i].cls);
      }
      EXPECT_EQ(CountOf(ttrs, KVRTTRSStructServices::ElementaryRGE), expected[i].rgeCount);
    }
    // The frame's leaves are the datums' TTRS, in compartment order.
    KVRListValKVRBaseUnknown_var leaves;
    ASSERT_EQ(KVRTTRSStructServices::GetComponentsList(FirstTTRS(annotations[3]), 0, leaves), S_OK);
    ASSERT_EQ(leaves.Size(), 3);
    for (int d = 0; d < 3; ++d)
      EXPECT_EQ(leaves[d + 1], KVRBaseUnknown_var(FirstTTRS(annotations[d]).get()));
    EXPECT_FALSE(FirstTTRS(annotations[7]));
    // Used TTRS stay; the set lists the six leaves and the two compositions of the frame.
    EXPECT_EQ(KVRTTRSServices::RemoveTTRSIfPossible(FirstTTRS(annotations[3]).get()), E_FAIL);
    KVRITTRSList_var list;
    ASSERT_EQ(static_cast<KVRIQDMSet*>(set)->GetTTRSList(list.OutTyped()), S_OK);
    EXPECT_EQ(list->Size(), 8);
  }
}
