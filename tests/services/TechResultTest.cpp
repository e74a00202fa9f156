// Technological results through the general services: the path of a result, its faces as
// paths, its geometry in a highlight set, and the result behind a picked face.
#include "fixture/CallLog.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "geometry/BRepAccess.h"
#include "geometry/Face.h"
#include "geometry/TechResult.h"
#include "om/KVRIUnknownList.h"
#include "vis/KVRHSO.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRSO.h"
#include "ServicesFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace kvrhost;

namespace {

// Gives each test a bracket body with one hole through its top face, and the wall of that hole as
// the face most results are made from. The helpers turn paths into names or object pointers that
// can be compared.
class TechResults : public ServicesTest {
protected:
  // The order matters: the hole is cut into the Top face of the body, so the body has to be made
  // first.
  TechResults() {
    part = b.Part("Bracket");
    GeometryBuilder geometry = TTRSBuilder::Geometry(part);
    body = geometry.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    wall = geometry.Hole(body->FindFace("Top"), {15, 10}, {10, Through}).wall;
    services = QDMServices();
  }
  // Both overloads convert through ModelObject, so the same object gives the same pointer each
  // time; the pointer comparisons in the tests depend on that. A TechResult is passed as a
  // Feature.
  static KVRBaseUnknown* Object(Feature* iFeature) { return static_cast<ModelObject*>(iFeature); }
  static KVRBaseUnknown* Object(Face* iFace) { return static_cast<ModelObject*>(iFace); }
  static KVRITerTechRes* Result(TechResult* iResult) { return iResult; }
  // The names (features) or "cell" of a path's elements, top down.
  static std::vector<std::string> Names(KVRPathElement* iPath) {
    std::vector<std::string> names;
    // A null path gives an empty list instead of a crash, so a failed cast shows up as a mismatch.
    for (int i = 0; iPath && i < iPath->GetSize(); ++i) {
      KVRBaseUnknown* element = (*iPath)[i]->GetImpl();
      // Product is asked for first, so a product is reported by this fixed word and not by a name.
      // An element that is neither product, feature nor face becomes "other", as the access in a
      // pick path does.
      if (dynamic_cast<kvrhost::Product*>(element))
        names.push_back("product");
      else if (auto* feature = dynamic_cast<Feature*>(element))
        names.push_back(feature->Name().ConvertToUTF8());
      else
        names.push_back(dynamic_cast<Face*>(element) ? "face" : "other");
    }
    return names;
  }
  // A pick path of the face: the part feature, then the face's access.
  KVRPathElement_var FacePath(Face* iFace) {
    KVRPathElement_var path;
    path.Attach(new KVRPathElement);
    path->AddChildElement(Object(part.part));
    // The leaf is an access object that refers to the face, not the face itself, so a query given
    // this path must find the face through it.
    KVRBaseUnknown_var access;
    access.Attach(new BRepAccess(iFace, Object(part.part)));
    path->AddChildElement(access.get());
    return path;
  }
  // The leaf object of each path of a set.
  static std::vector<KVRBaseUnknown*> Leaves(const KVRSO& iSet) {
    std::vector<KVRBaseUnknown*> leaves;
    for (int i = 0; i < iSet.GetSize(); ++i) {
      auto* path = dynamic_cast<KVRPathElement*>(iSet[i]);
      // Puts the walk at the bottom of the path, so the next step upwards returns the leaf itself.
      // It has to come before NextFatherElement.
      path->InitToLeafElement();
      leaves.push_back(path->NextFatherElement()->GetImpl());
    }
    return leaves;
  }

  PartRef part;
  Body* body = nullptr;
  Face* wall = nullptr;
  KVRIQDMServices_var services;
};

} // namespace

// Both pointers are checked first, then the whole chain from the product down to the result. The
// last two elements answer to the same name.
TEST_F(TechResults, AResultsPathRunsThroughItsFeatureAndRepresentative) {
  TechResult* hole = b.TechResult(part, TechResultKind::Hole, {wall});
  ASSERT_TRUE(hole);
  KVRPathElement* path = nullptr;
  EXPECT_EQ(services->ExtractTRPathElement(nullptr, &path), E_FAIL);
  EXPECT_EQ(services->ExtractTRPathElement(Result(hole), nullptr), E_FAIL);
  ASSERT_EQ(services->ExtractTRPathElement(Result(hole), &path), S_OK);
  KVRPathElement_var held;
  held.Attach(path);
  EXPECT_EQ(Names(path), (std::vector<std::string>{"product", "Bracket", "Hole.1",
                                                   "TechnologicalResult", "TechnologicalResult"}));
  // One call in all, so the two refused requests above did not get as far as adapting a path.
  EXPECT_EQ(CallLog::Count("TPS26 AdaptPath"), 1);
  // A result that no feature holds has no technological body.
  KVRBaseUnknown_var orphan;
  // Made directly and not through the builder, so no feature becomes its father.
  auto* loose = new TechResult(TechResultKind::Hole, {wall});
  orphan.Attach(Object(loose));
  KVRPathElement* none = nullptr;
  EXPECT_EQ(services->ExtractTRPathElement(Result(loose), &none), E_FAIL);
  EXPECT_EQ(none, nullptr);
}

TEST_F(TechResults, FacesOfAResultComeAsPathsBelowTheEditorPath) {
  Face* front = body->FindFace("Front");
  TechResult* pocket = b.TechResult(part, TechResultKind::Pocket, {front, wall});
  KVRSO* faces = nullptr;
  // A null object is refused before a set is made, so the pointer stays null, unlike in the
  // wrong-type case below.
  EXPECT_EQ(services->RetrieveFacesfromTR(KVRBaseUnknown_var(), &faces), E_FAIL);
  EXPECT_EQ(faces, nullptr);
  EXPECT_EQ(services->RetrieveFacesfromTR(KVRBaseUnknown_var(Object(pocket)), nullptr), E_FAIL);
  // Not a result: a failure, but the caller still gets an empty set.
  EXPECT_EQ(services->RetrieveFacesfromTR(KVRBaseUnknown_var(Object(front)), &faces), E_FAIL);
  std::unique_ptr<KVRSO> empty(faces);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetSize(), 0);
  // The first set already belongs to a smart pointer. Left in place, its address could be taken
  // for a new set if the next call wrote nothing.
  faces = nullptr;
  ASSERT_EQ(services->RetrieveFacesfromTR(KVRBaseUnknown_var(Object(pocket)), &faces), S_OK);
  std::unique_ptr<KVRSO> made(faces);
  // The faces come in the order in which the result was given them.
  EXPECT_EQ(Leaves(*made), (std::vector<KVRBaseUnknown*>{Object(front), Object(wall)}));
  // The path goes from the part straight to the face, without the pocket or its result in between.
  EXPECT_EQ(Names(dynamic_cast<KVRPathElement*>((*made)[0])),
            (std::vector<std::string>{"product", "Bracket", "face"}));
}

TEST_F(TechResults, HighlightingAResultAddsItsFacesAndItsOwnPath) {
  TechResult* hole = b.TechResult(part, TechResultKind::Hole, {wall});
  KVRHSO hso;
  EXPECT_EQ(services->AddTRGeometryToHSO(nullptr, &hso, 1, 0), E_FAIL);
  EXPECT_EQ(services->AddTRGeometryToHSO(Object(hole), nullptr, 1, 0), E_FAIL);
  // A face is no result: nothing to highlight.
  EXPECT_EQ(services->AddTRGeometryToHSO(Object(wall), &hso, 1, 0), E_FAIL);
  // Checked after all three refusals, so none of them has added anything.
  EXPECT_EQ(hso.GetSize(), 0);
  // Emptied here so that the count below covers the successful call only.
  CallLog::Clear();
  ASSERT_EQ(services->AddTRGeometryToHSO(Object(hole), &hso, 1, 0), S_OK);
  // One path for the single face of the hole and one for the result itself; a result with two
  // faces would give three.
  ASSERT_EQ(hso.GetSize(), 2);
  EXPECT_EQ(Names(dynamic_cast<KVRPathElement*>(hso[0])),
            (std::vector<std::string>{"product", "Bracket", "face"}));
  EXPECT_EQ(Names(dynamic_cast<KVRPathElement*>(hso[1])).back(), "TechnologicalResult");
  // The two flags of the call arrive unchanged, once for each path added.
  EXPECT_EQ(CallLog::Count("TPS26 AddToHSO 1 0"), 2);
  // Without the path adaptation nothing is highlighted.
  Session().RemoveComponent(KVRComponentFamily::TPS, 26);
  // A fresh set, since the first one already holds two paths.
  KVRHSO other;
  EXPECT_EQ(services->AddTRGeometryToHSO(Object(hole), &other, 1, 0), E_FAIL);
  EXPECT_EQ(other.GetSize(), 0);
}

TEST_F(TechResults, TheResultOfAFaceIsItsFirstHoleOrUserFeatureResult) {
  Face* front = body->FindFace("Front");
  Face* back = body->FindFace("Back");
  // Made before the hole and on the same wall, so it comes first for that face. The hole can only
  // be the answer if results are chosen by kind and not by order alone.
  TechResult* pocket = b.TechResult(part, TechResultKind::Pocket, {wall, front});
  TechResult* hole = b.TechResult(part, TechResultKind::Hole, {wall});
  TechResult* user = b.TechResult(part, TechResultKind::UserFeature, {back});
  ASSERT_TRUE(pocket && hole && user);
  struct Case {
    Face* face;
    HRESULT answer;
    TechResult* result;
  };
  for (const Case& c : std::vector<Case>{{wall, S_OK, hole},     // the pocket result is skipped
                                         {front, E_FAIL, nullptr}, // a pocket result only
                                         {back, S_OK, user},
                                         {body->FindFace("Left"), E_FAIL, nullptr}}) {
    // Reset for each row, so a row that must fail cannot show the result of the one before.
    KVRBaseUnknown* result = nullptr;
    EXPECT_EQ(services->GetTRGeomFromFace(FacePath(c.face).get(), &result), c.answer);
    KVRBaseUnknown_var held;
    held.Attach(result);
    // The query may return another interface of the object, so GetImpl is compared and not the
    // pointer itself.
    EXPECT_EQ(result ? result->GetImpl() : nullptr, c.result ? Object(c.result) : nullptr);
  }
  KVRBaseUnknown* result = nullptr;
  EXPECT_EQ(services->GetTRGeomFromFace(nullptr, &result), E_FAIL);
  EXPECT_EQ(services->GetTRGeomFromFace(FacePath(wall).get(), nullptr), E_FAIL);
}

TEST_F(TechResults, AHoleIsValidGeometryAndItsResultIsHighLevel) {
  TechResult* hole = b.TechResult(part, TechResultKind::Hole, {wall});
  // Neither 0 nor 1, so a flag that is left unwritten is noticed.
  KVRBoolean flag = 2;
  EXPECT_EQ(services->IsTTRSGeometryValidForAllTPS(Object(hole->Father()), flag), S_OK);
  EXPECT_EQ(flag, 1);
  // The call succeeds although the answer is no: the feature that holds the result counts as valid
  // geometry, the result itself does not.
  EXPECT_EQ(services->IsTTRSGeometryValidForAllTPS(Object(hole), flag), S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(services->IsHighLevelFeature(Object(hole), flag), S_OK);
  EXPECT_EQ(flag, 1);
}

// A drafting connector of the current product's set takes a result's place at the leaf of its
// path: made for the first path, found again for a second path to the same result.
TEST_F(TechResults, ADraftingConnectorStandsForAResultOnce) {
  TechResult* hole = b.TechResult(part, TechResultKind::Hole, {wall});
  // Each call extracts a separate path to the same hole, so changing one does not change the
  // other.
  auto resultPath = [&] {
    KVRPathElement* made = nullptr;
    EXPECT_EQ(services->ExtractTRPathElement(Result(hole), &made), S_OK);
    KVRPathElement_var held;
    held.Attach(made);
    return held;
  };
  KVRPathElement* none = nullptr;
  EXPECT_EQ(services->CreateDrwConnectorOnTR(none), E_FAIL);
  // A face is no result: the path stays.
  KVRPathElement_var facePath = FacePath(wall);
  KVRPathElement* face = facePath.get();
  EXPECT_EQ(services->CreateDrwConnectorOnTR(face), E_FAIL);
  EXPECT_EQ(Names(face), (std::vector<std::string>{"Bracket", "other"}));

  CallLog::Clear();
  KVRPathElement_var first = resultPath();
  // Extracted before the first path is changed, so it still ends in the result when its own turn
  // comes.
  KVRPathElement_var second = resultPath();
  KVRPathElement* path = first.get();
  ASSERT_EQ(services->CreateDrwConnectorOnTR(path), S_OK);
  // The pointer is the same as before: the path is changed in place and not exchanged for a new
  // one.
  EXPECT_EQ(path, first.get());
  // The path had five elements, the last two named TechnologicalResult. The connector replaces
  // both, which leaves four.
  EXPECT_EQ(Names(path),
            (std::vector<std::string>{"product", "Bracket", "Hole.1", "DrwConnector"}));
  path->InitToLeafElement();
  KVRBaseUnknown* connector = path->NextFatherElement()->GetImpl();
  // Goes in holding the connector and comes back holding the object the connector refers to, which
  // must be the hole's result.
  KVRBaseUnknown_var pointed(connector);
  ASSERT_EQ(services->GetReferenceGeomFromConnector(pointed), S_OK);
  EXPECT_EQ(pointed->GetImpl(), Object(hole));

  path = second.get();
  ASSERT_EQ(services->CreateDrwConnectorOnTR(path), S_OK);
  path->InitToLeafElement();
  // The same object as in the first path and not merely an equal one. The factory count below
  // confirms that no second connector was made.
  EXPECT_EQ(path->NextFatherElement()->GetImpl(), connector);
  EXPECT_EQ(CallLog::Count("KVRDrwConnectorFactory::CreateDrwConnector"), 1);
}
