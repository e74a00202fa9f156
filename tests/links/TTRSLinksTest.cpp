// Annotations linked to geometry through the K2 TTRS services: pointing and composed TTRS,
// the annotations and views of an RGE, the class names and node types, the edits of a TTRS's
// canonical element, and the tag-path match.
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/FaultPlan.h"
#include "geometry/Face.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "services/KVRTPSTTRSServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "ttrs/RGE.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kvrhost;

struct KVRTPSTTRSServicesAccess {
  static unsigned char IsListIncludeInList(const KVRRawCollint* iA, const KVRRawCollint* iB) {
    return KVRTPSTTRSServices::IsListIncludeInList(iA, iB);
  }
};

namespace {

KVRRawCollint Ids(std::initializer_list<int> iIds) {
  KVRRawCollint list;
  for (int id : iIds)
    list.Append(id);
  return list;
}

std::vector<std::string> Names(KVRITPSList* iList) {
  std::vector<std::string> names;
  for (int i = 0; iList && i < iList->Size(); ++i) {
    KVRISpecObject_var feature = iList->At(i).get();
    KVRUnicodeString name;
    if (feature)
      feature->GetName(name);
    names.push_back(name.ConvertToChar());
  }
  return names;
}

// A bracket: datums A (Bottom), B (Left), a frame on ((A, B), C) with C on Front, a
// flatness on Top; TTRS of the component (TPS 1) and of the K2 delegate (TPS 17).
class GeometryLinks : public ::testing::Test {
protected:
  GeometryLinks() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    a = TTRSBuilder::TTRS(set, {body->FindFace("Bottom")});
    bb = TTRSBuilder::TTRS(set, {body->FindFace("Left")});
    c = TTRSBuilder::TTRS(set, {body->FindFace("Front")});
    top = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
    ab = TTRSBuilder::Combine(set, a, bb);
    abc = TTRSBuilder::Combine(set, ab, c);
    datumA = b.Datum(set, "A");
    TTRSBuilder::SetTTRS(datumA, {a});
    frame = b.Frame(set, "A", "B", "C");
    TTRSBuilder::SetTTRS(frame, {abc});
    flatness = b.Tolerance(set, Characteristic::Flatness, 0.05);
    TTRSBuilder::SetTTRS(flatness, {top});
    EXPECT_EQ(KVRTPSInstantiateComponent(1, services.Out()), S_OK);
    EXPECT_EQ(KVRTPSInstantiateComponent(17, k2.Out()), S_OK);
  }
  KVRIRGE* RGEOf(const char* iFace) {
    return TTRSBuilder::Container(part)->RGEOf(body->FindFace(iFace));
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  TTRS *a = nullptr, *bb = nullptr, *c = nullptr, *top = nullptr, *ab = nullptr, *abc = nullptr;
  kvrhost::Annotation *datumA = nullptr, *frame = nullptr, *flatness = nullptr;
  KVRITPSTTRSServices_var services;
  KVRITPSTTRSServices_var k2;
};

} // namespace

TEST(TTRSLinksTagPaths, IsListIncludeInList) {
  struct Case {
    KVRRawCollint a, b;
    unsigned char expected;
  } cases[] = {{Ids({3, 7}), Ids({1, 3, 7, 9}), 1},
               {Ids({2, 8}), Ids({5, 8}), 1},
               {Ids({2, 8}), Ids({8, 5}), 0},
               {Ids({}), Ids({4}), 1},
               {Ids({2}), Ids({}), 0}};
  for (const Case& c : cases)
    EXPECT_EQ(KVRTPSTTRSServicesAccess::IsListIncludeInList(&c.a, &c.b), c.expected);
  KVRRawCollint some = Ids({1});
  EXPECT_EQ(KVRTPSTTRSServicesAccess::IsListIncludeInList(nullptr, &some), 0);
  EXPECT_EQ(KVRTPSTTRSServicesAccess::IsListIncludeInList(&some, nullptr), 0);
}

TEST_F(GeometryLinks, AnnotationsOfAnRGEThroughItsTTRSAndTheComposedOnes) {
  KVRIQDMTTRSServices_var qdm = services.get();
  ASSERT_TRUE(qdm);
  KVRITPSList_var list;
  ASSERT_EQ(qdm->GetAllTPSLinkedToRGE(RGEOf("Bottom"), list.OutTyped()), S_OK);
  EXPECT_EQ(Names(list.get()), (std::vector<std::string>{"A", frame->Name().ConvertToChar()}));
  KVRITPSList_var none;
  ASSERT_EQ(qdm->GetAllTPSLinkedToRGE(RGEOf("Back"), none.OutTyped()), S_OK);
  EXPECT_FALSE(none);
  EXPECT_EQ(qdm->GetAllTPSLinkedToRGE(nullptr, none.OutTyped()), E_INVALIDARG);
}

TEST_F(GeometryLinks, PointingTTRSOnceEachAtTheirLastLink) {
  // Pointing links A, B, A: a TTRS made of Top, Top twice.
  TTRS* twice = TTRSBuilder::TTRS(set, {body->FindFace("Top"), body->FindFace("Back")});
  TTRS* again = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  (void)twice;
  (void)again;
  KVRITTRSList_var list;
  ASSERT_EQ(k2->GetPointingTTRS(RGEOf("Top"), list.OutTyped()), S_OK);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Size(), 3);
  EXPECT_EQ(list->At(0)->GetImpl(), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(again)));
  EXPECT_EQ(list->At(2)->GetImpl(), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(top)));
  // Nothing points at the RGE of Right: the list is not made.
  KVRITTRSList_var untouched;
  EXPECT_EQ(k2->GetPointingTTRS(RGEOf("Right"), untouched.OutTyped()), S_OK);
  EXPECT_FALSE(untouched);
}

TEST_F(GeometryLinks, ComposedTTRSInnerFirstAndACycleEnds) {
  KVRITTRSList_var list;
  ASSERT_EQ(k2->GetTTRSComposedOfTTRS(a, list.OutTyped()), S_OK);
  ASSERT_EQ(list->Size(), 2);
  EXPECT_EQ(list->At(0)->GetImpl(), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(ab)));
  EXPECT_EQ(list->At(1)->GetImpl(), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(abc)));
  // A top TTRS: nothing is composed of it, and the list made is dropped.
  KVRITTRSList_var dropped;
  EXPECT_EQ(k2->GetTTRSComposedOfTTRS(abc, dropped.OutTyped()), E_FAIL);
  EXPECT_FALSE(dropped);
}

TEST_F(GeometryLinks, ViewsOfTheLastTTRSDecideTheAnswer) {
  // The TTRS made last comes first among those pointing at Top's RGE.
  TTRS* second = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  kvrhost::View* view = b.View(set, "Front view");
  TTRSBuilder::SetTTRS(view, {second});
  KVRIQDMTTRSServices_var qdm = services.get();
  KVRListValKVRBaseUnknown_var views;
  // Two TTRS point at Top's RGE and only the first has a view.
  EXPECT_EQ(qdm->GetAllTPSViewLinkedToRGE(RGEOf("Top"), views), E_FAIL);
  ASSERT_EQ(views.Size(), 1);
  EXPECT_EQ(views[1].get(), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(view)));
  KVRListValKVRBaseUnknown_var objects;
  ASSERT_EQ(qdm->GetTPSAndViewsPointingObject(second, objects), S_OK);
  EXPECT_EQ(objects.Size(), 2); // today's view is also an annotation: listed with both
  EXPECT_EQ(qdm->GetTPSAndViewsPointingObject(nullptr, objects), E_UNEXPECTED);
}

TEST_F(GeometryLinks, ClassNamesAndNodeTypes) {
  KVRUnicodeString name;
  ASSERT_EQ(services->GetTTRSClassNLSName(top, name), S_OK);
  EXPECT_EQ(name.ConvertToChar(), "Planar");
  KVRUnicodeString type;
  ASSERT_EQ(services->GetTTRSNodeType(abc, type), S_OK);
  EXPECT_EQ(type.ConvertToChar(), "Node");
  ASSERT_EQ(services->GetTTRSNodeType(top, type), S_OK);
  EXPECT_EQ(type.ConvertToChar(), "Support");
  EXPECT_EQ(services->GetTTRSNodeType(nullptr, type), E_FAIL);
  EXPECT_EQ(services->GetTTRSClassNLSName(nullptr, name), E_FAIL);
}

TEST_F(GeometryLinks, BlocMathWritesTheParametersUnscaled) {
  ASSERT_EQ(k2->ChangeTTRSBlocMath(top, KVRMathPoint(1, 2, 3), KVRMathDirection(0, 0, 1), 7.5),
            S_OK);
  const double expected[] = {0, 1, 2, 3, 0, 0, 1, 7.5};
  for (int i = 1; i <= 7; ++i)
    EXPECT_DOUBLE_EQ(top->CanonicalParameter(i).value_or(-1), expected[i]) << i;
}

TEST_F(GeometryLinks, PropertiesRoundTripTheElementAndHonourARefusal) {
  // A planar TTRS: its plane (point and normal) comes back in millimetres.
  ASSERT_EQ(k2->ChangeTTRSProperties(top, KVRTTRSUserDefinedElement, KVRMmrPlanar, 1), S_OK);
  EXPECT_NEAR(top->CanonicalParameter(3).value_or(-1), 10, 1e-9);
  EXPECT_NEAR(std::abs(top->CanonicalParameter(6).value_or(0)), 1, 1e-9);
  EXPECT_EQ(top->ModeOperation(), 1);
  EXPECT_EQ(top->UpdateCount(), 1);
  // A cylindrical TTRS gives its axis: the point parameters stay at 0.
  Face* hole = TTRSBuilder::Geometry(part).Hole(body->FindFace("Top"), {15, 20}, {6, Through}).wall;
  TTRS* cylinder = TTRSBuilder::TTRS(set, {hole});
  ASSERT_EQ(k2->ChangeTTRSProperties(cylinder, KVRTTRSUserDefined, KVRMmrCylindrical, 0), S_OK);
  EXPECT_DOUBLE_EQ(cylinder->CanonicalParameter(1).value_or(-1), 0);
  EXPECT_NEAR(std::abs(cylinder->CanonicalParameter(6).value_or(0)), 1, 1e-9);
  EXPECT_EQ(cylinder->ModeOperation(), 2);
  // The modeler refuses the statement.
  c->RefuseRespecification(true);
  EXPECT_EQ(k2->ChangeTTRSProperties(c, KVRTTRSUserDefined, KVRMmrPlanar, 1), E_FAIL);
  EXPECT_EQ(k2->ChangeTTRSProperties(nullptr, KVRTTRSUserDefined, KVRMmrPlanar, 1), E_FAIL);
}

TEST_F(GeometryLinks, RemoveOnlyUnusedTTRS) {
  EXPECT_EQ(k2->RemoveTTRSIfPossible(top), E_FAIL);
  TTRS* unused = TTRSBuilder::TTRS(set, {body->FindFace("Right")});
  EXPECT_EQ(k2->RemoveTTRSIfPossible(unused), S_OK);
  EXPECT_EQ(k2->RemoveTTRSIfPossible(nullptr), E_FAIL);
}
