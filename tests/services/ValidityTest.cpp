// High-level features and the validity of geometry for annotations, asked of the general
// services: the modeler's tests behind them, their null checks, and the special-text check of
// a TTRS.
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "geometry/AxisSystem.h"
#include "geometry/BRepAccess.h"
#include "geometry/Face.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/NoteAnnotation.h"
#include "ttrs/TTRS.h"
#include "vis/KVRPathElement.h"
#include "ServicesFixture.h"

using namespace kvrhost;

namespace {

constexpr IID kGeometryFeatureIID = KVR_IID("{0DB7D528-5C0D-4F0E-A72F-A47E0A958A16}");

class Validity : public ServicesTest {
protected:
  Validity() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    top = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
    services = QDMServices();
  }
  KVRBaseUnknown* PartObject() { return static_cast<Feature*>(part.part); }
  KVRBaseUnknown* FaceObject(const char* iName) {
    return static_cast<ModelObject*>(body->FindFace(iName));
  }
  // The flag a validity test writes (2 when untouched) and its answer.
  std::pair<HRESULT, int> Valid(IUnknown* iObject) {
    KVRBoolean flag = 2;
    HRESULT hr = services->IsTTRSGeometryValidForAllTPS(iObject, flag);
    return {hr, flag};
  }

  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  TTRS* top = nullptr;
  KVRIQDMServices_var services;
};

} // namespace

TEST_F(Validity, HighLevelTestsAreTheModelersAndRefuseNull) {
  KVRBoolean flag = 2;
  EXPECT_EQ(services->IsHighLevelFeature(nullptr, flag), E_FAIL);
  EXPECT_EQ(services->IsHighLevelPartFeature(nullptr, flag), E_FAIL);
  EXPECT_EQ(services->IsHighLevelUDFFeature(nullptr, flag), E_FAIL);
  EXPECT_EQ(services->IsHighLevelBodyFeature(nullptr, flag), E_FAIL);
  EXPECT_EQ(flag, 2);
  EXPECT_EQ(services->IsHighLevelFeature(PartObject(), flag), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(services->IsHighLevelPartFeature(PartObject(), flag), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(services->IsHighLevelBodyFeature(PartObject(), flag), S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(services->IsHighLevelFeature(FaceObject("Top"), flag), S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(services->IsHighLevelTTRS(nullptr, flag), E_FAIL);
  EXPECT_EQ(services->IsHighLevelTTRS(KVRITTRS_var(static_cast<Feature*>(top)).get(), flag), S_OK);
  EXPECT_EQ(flag, 0);
  KVRBaseUnknown_var none;
  EXPECT_EQ(services->GetReferenceGeomFromConnector(none), E_FAIL);
  KVRBaseUnknown_var face(FaceObject("Top"));
  EXPECT_EQ(services->GetReferenceGeomFromConnector(face), S_OK);
  EXPECT_EQ(face.get(), FaceObject("Top"));
}

TEST_F(Validity, GeometryIsValidForAnnotationsUnlessItIsAHighLevelFeature) {
  EXPECT_EQ(Valid(nullptr), (std::pair<HRESULT, int>{E_FAIL, 2}));
  AxisSystem* axis = b.AxisSystem(part, KVRMathAxis());
  ASSERT_TRUE(axis);
  EXPECT_EQ(Valid(static_cast<Feature*>(axis)), (std::pair<HRESULT, int>{S_OK, 1}));
  // A face is no geometric feature: it stays not valid.
  EXPECT_EQ(Valid(FaceObject("Top")), (std::pair<HRESULT, int>{S_OK, 0}));
  // A geometric feature is valid unless it is a high-level feature.
  part.part->AddMarker(kGeometryFeatureIID);
  EXPECT_EQ(Valid(PartObject()), (std::pair<HRESULT, int>{S_OK, 0}));
  Feature* element = static_cast<Feature*>(top);
  element->AddMarker(kGeometryFeatureIID);
  EXPECT_EQ(Valid(element), (std::pair<HRESULT, int>{S_OK, 1}));
}

TEST_F(Validity, OnlySpecialTextsCheckTheSchemaOfANewTTRS) {
  KVRITTRS_var ttrs(static_cast<Feature*>(top));
  NoteAnnotation* text = b.Text(set, "note");
  KVRITPS_var annotation(static_cast<Feature*>(text));
  EXPECT_EQ(services->CheckValidTTRS(annotation.get(), nullptr), 0);
  EXPECT_EQ(services->CheckValidTTRS(nullptr, ttrs.get()), 1);
  EXPECT_EQ(services->CheckValidTTRS(annotation.get(), ttrs.get()), 1);
  // A special text whose current TTRS comes from no schema has no reference to match.
  text->SetSpecialText(true);
  TTRSBuilder::SetTTRS(text, {top});
  EXPECT_EQ(services->CheckValidTTRS(annotation.get(), ttrs.get()), 1);
  Session().RemoveComponent(KVRComponentFamily::TPS, 1);
  EXPECT_EQ(services->CheckValidTTRS(annotation.get(), ttrs.get()), 0);
}

TEST_F(Validity, HighLevelGeometryOfAPathNeedsAGeometricFeature) {
  KVRITPSTTRSServices_var ttrsServices;
  ASSERT_EQ(KVRTPSInstantiateComponent(1, ttrsServices.Out()), S_OK);
  KVRPathElement_var path;
  path.Attach(new KVRPathElement);
  path->AddChildElement(PartObject());
  path->AddChildElement(FaceObject("Top"));
  KVRITPSList* list = nullptr;
  EXPECT_EQ(services->GetTPSLinkedToHighLevelGeom(nullptr, path.get(), &list), E_FAIL);
  EXPECT_EQ(services->GetTPSLinkedToHighLevelGeom(ttrsServices.get(), nullptr, &list), E_FAIL);
  EXPECT_EQ(services->GetTPSLinkedToHighLevelGeom(ttrsServices.get(), path.get(), nullptr),
            E_FAIL);
  // Without a geometric feature on the path the list stays as it was.
  EXPECT_EQ(services->GetTPSLinkedToHighLevelGeom(ttrsServices.get(), path.get(), &list), S_OK);
  EXPECT_EQ(list, nullptr);
  // The part, marked a geometric feature, is a high-level object of the path: its
  // annotations are asked for, in a list made for the caller.
  part.part->AddMarker(kGeometryFeatureIID);
  EXPECT_EQ(services->GetTPSLinkedToHighLevelGeom(ttrsServices.get(), path.get(), &list), S_OK);
  KVRITPSList_var made;
  made.Attach(list);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Size(), 0);
}

// The features that made a picked face: the father of the access's feature, then the initial
// features along the face's naming history (and their fathers above the face itself), kept
// only when the access reaches the feature's result; a raising query drops its candidate.
TEST_F(Validity, ImpactingFeaturesFollowTheNamingHistoryOfTheFace) {
  BodyFeature* partBody = b.BodyFeature(part, "PartBody");
  GeometryBuilder geometry = TTRSBuilder::Geometry(part);
  Body* padResult = geometry.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
  Body* holeResult = geometry.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
  Face* wall = geometry.Hole(holeResult->FindFace("Top"), {15, 10}, {10, Through}).wall;
  ShapeFeature* pad = b.ShapeFeature(partBody, "Pad", "Pad.1", padResult);
  ShapeFeature* hole = b.ShapeFeature(partBody, "Hole", "Hole.1", holeResult, {wall});
  padResult->FindFace("Top")->SetHistory(nullptr, static_cast<Feature*>(pad));
  holeResult->FindFace("Top")->SetHistory(padResult->FindFace("Top"), static_cast<Feature*>(hole));
  wall->SetHistory(nullptr, static_cast<Feature*>(hole));
  auto object = [](Feature* iFeature) { return static_cast<KVRBaseUnknown*>(iFeature); };
  auto impacting = [&](Face* iFace, Feature* iOwner, HRESULT iAnswer) {
    KVRBaseUnknown_var access;
    access.Attach(static_cast<ModelObject*>(new BRepAccess(iFace, object(iOwner))));
    KVRListValKVRBaseUnknown_var features;
    EXPECT_EQ(services->GetImpactingFeatureList(access.get(), features), iAnswer);
    std::vector<KVRBaseUnknown*> found;
    for (int i = 1; i <= features.Size(); ++i)
      found.push_back(features[i]->GetImpl());
    return found;
  };
  using Found = std::vector<KVRBaseUnknown*>;
  // The body feature has no result of its own, so it never reaches the face.
  EXPECT_EQ(impacting(holeResult->FindFace("Top"), hole, S_OK), (Found{object(hole), object(pad)}));
  EXPECT_EQ(impacting(wall, hole, S_OK), (Found{object(hole)}));
  EXPECT_EQ(impacting(padResult->FindFace("Top"), pad, S_OK), (Found{object(pad)}));
  // A face whose owner is no geometrical element has no B-rep object to follow.
  EXPECT_EQ(impacting(padResult->FindFace("Top"), part.part, S_OK), Found{});
  Session().Faults().Raise(FaultPoint::BRepCells);
  EXPECT_EQ(impacting(wall, hole, S_OK), Found{});
  Session().Faults().Clear(FaultPoint::BRepCells);

  KVRListValKVRBaseUnknown_var untouched;
  EXPECT_EQ(services->GetImpactingFeatureList(nullptr, untouched), E_INVALIDARG);
  EXPECT_EQ(services->GetImpactingFeatureList(FaceObject("Top"), untouched), E_FAIL);
  EXPECT_EQ(untouched.Size(), 0);
}
