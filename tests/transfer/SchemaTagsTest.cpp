// The numbers that a user-defined feature instance puts on its faces, as the schema services
// read them: the identifier chosen from the faces, the numbers of a face list, the faces of a
// geometry, and the check of an instance's result.
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/FaultPlan.h"
#include "geometry/Face.h"
#include "geometry/KVRIMfGeometryAccess.h"
#include "geometry/TechResult.h"
#include "knowledge/Parameter.h"
#include "system/KVRSysLog.h"
#include "om/KVRInstantiateComponent.h"
#include "transfer/KVRITPSUdfSchemaServices.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kvrhost;

namespace {

// The reports of impossible states logged so far that hold the text.
int Reported(const std::string& iText) {
  int count = 0;
  for (const LogEntry& entry : LogEntries())
    count += entry.text.find("ASSERTION FAILED " + iText) != std::string::npos ? 1 : 0;
  return count;
}

const KVRUnicodeString kFirst("QDMFirstSchemaIdentifier01");
const KVRUnicodeString kSecond("QDMSecondSchemaIdentifier2");

// A bracket whose user feature made Top, Front and Back; each test numbers those faces.
class SchemaTags : public ::testing::Test {
protected:
  SchemaTags() {
    EXPECT_EQ(KVRInstantiateComponent("KVRETPSUdfSchemaServices",
                                      KVRITPSUdfSchemaServices::ClassIID, services.Out()),
              S_OK);
    part = b.Part("Bracket");
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    result =
        b.TechResult(part, TechResultKind::UserFeature, {Face("Top"), Face("Front"), Face("Back")});
  }
  kvrhost::Face* Face(const char* iName) { return body->FindFace(iName); }
  // A dimensionless parameter of the value, held by the test.
  KVRBaseUnknown* Number(double iValue) {
    KVRBaseUnknown_var parameter;
    parameter.Attach(static_cast<Feature*>(new Parameter("Number", "", iValue)));
    held.push_back(parameter);
    return parameter.get();
  }
  void Tag(const char* iFace, const KVRUnicodeString& iName, double iValue) {
    Face(iFace)->AddApplicativeAttribute(iName, Number(iValue));
  }
  // The result's faces in its order, as its geometry lists them.
  KVRListPtrKVRIBRepAccess Faces() {
    KVRListPtrKVRIBRepAccess faces;
    EXPECT_EQ(services->GetFaceList(Geometry(), &faces, nullptr), S_OK);
    return faces;
  }
  KVRIMfGeometryAccess_var Geometry() {
    return KVRIMfGeometryAccess_var(static_cast<Feature*>(result));
  }
  KVRISpecObject_var UserFeature() { return KVRISpecObject_var(result->Father()); }
  struct Numbered {
    HRESULT answer;
    std::vector<int> numbers;
    std::string identifier;
  };
  // The numbers of the faces under the given identifier, or under the one chosen.
  Numbered Numbers(const KVRUnicodeString* iIdentifier) {
    KVRListPtrKVRIBRepAccess faces = Faces();
    KVRUnicodeString given = iIdentifier ? *iIdentifier : KVRUnicodeString();
    KVRUnicodeString* identifier = iIdentifier ? &given : nullptr;
    KVRRawCollint numbers;
    Numbered out;
    out.answer = services->GetApplicativeIdsOfFaces(&faces, &identifier, &numbers);
    for (int i = 1; i <= numbers.Size(); ++i)
      out.numbers.push_back(numbers[i]);
    if (identifier)
      out.identifier = identifier->ConvertToUTF8();
    if (!iIdentifier)
      delete identifier;
    return out;
  }

  ModelBuilder b;
  KVRITPSUdfSchemaServices_var services;
  PartRef part;
  Body* body = nullptr;
  TechResult* result = nullptr;
  std::vector<KVRBaseUnknown_var> held;
};

} // namespace

// The first face with a name beginning with "QDM" fixes the identifier (its last such name);
// later faces are numbered by that name only.
TEST_F(SchemaTags, TheFirstQDMNameOfTheFirstTaggedFaceIsTheIdentifier) {
  Tag("Top", KVRUnicodeString("Colour"), 9);
  Tag("Top", kFirst, 1);
  Tag("Top", kSecond, 2);
  Tag("Front", kSecond, 3);
  Tag("Back", kFirst, 4);
  Numbered chosen = Numbers(nullptr);
  EXPECT_EQ(chosen.answer, E_FAIL);
  EXPECT_EQ(chosen.numbers, (std::vector<int>{2, 3, -1}));
  EXPECT_EQ(chosen.identifier, kSecond.ConvertToUTF8());
  Numbered given = Numbers(&kFirst);
  EXPECT_EQ(given.answer, E_FAIL);
  EXPECT_EQ(given.numbers, (std::vector<int>{1, -1, 4}));
  EXPECT_EQ(given.identifier, kFirst.ConvertToUTF8());
}

// A face whose names and values differ in length, or that has none, has no number.
TEST_F(SchemaTags, FacesWithoutMatchingNamesAndValuesAreUnnumbered) {
  Tag("Top", kFirst, 5);
  Face("Front")->AddApplicativeAttribute(kFirst, nullptr);
  Numbered numbered = Numbers(nullptr);
  EXPECT_EQ(numbered.answer, E_FAIL);
  EXPECT_EQ(numbered.numbers, (std::vector<int>{5, -1, -1}));
  EXPECT_EQ(services->CheckApplicativeAttributesOfGeometry(Geometry(), nullptr, nullptr), S_FALSE);
  // Every face numbered.
  Tag("Back", kFirst, 7);
  Face("Front")->AddApplicativeAttribute(KVRUnicodeString("Colour"), Number(0));
  EXPECT_EQ(Numbers(nullptr).numbers, (std::vector<int>{5, -1, 7}));
  KVRListPtrKVRIBRepAccess none;
  KVRUnicodeString* identifier = nullptr;
  EXPECT_EQ(services->GetApplicativeIdsOfFaces(&none, &identifier, nullptr), S_OK);
  EXPECT_EQ(identifier, nullptr);
  EXPECT_EQ(services->GetApplicativeIdsOfFaces(nullptr, &identifier, nullptr), E_FAIL);
}

TEST_F(SchemaTags, TheFacesOfAGeometry) {
  KVRListPtrKVRIBRepAccess faces = Faces();
  ASSERT_EQ(faces.Size(), 3);
  EXPECT_EQ(Cell::Of(faces[2]->GetCell().get()), Face("Front"));
  KVRListPtrKVRIBRepAccess more;
  const int before = Reported("ON POINTER : NULL handler");
  EXPECT_EQ(services->GetFaceList(KVRIMfGeometryAccess_var(), &more, nullptr), E_UNEXPECTED);
  EXPECT_EQ(Reported("ON POINTER : NULL handler"), before + 1);
  EXPECT_EQ(more.Size(), 0);
}

// The faces of a technological result are decoded in the body its tag finds: accesses owned by
// no feature, in the result's order. A face whose decoding raises is reported and left out.
TEST_F(SchemaTags, TheFacesOfATechnologicalResultInItsBody) {
  KVRBaseUnknown* technological = static_cast<Feature*>(result);
  KVRListPtrKVRIBRepAccess faces;
  ASSERT_EQ(services->GetFaceList(Geometry(), &faces, technological), S_OK);
  ASSERT_EQ(faces.Size(), 3);
  const char* names[] = {"Top", "Front", "Back"};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Cell::Of(faces[i]->GetCell().get()), Face(names[i - 1])) << i;
    EXPECT_EQ(faces[i]->GetBody().get(), static_cast<KVRBody*>(body));
    KVRBaseUnknown_var owner;
    EXPECT_EQ(faces[i]->GetOwningFeature(owner.OutTyped()), E_FAIL);
  }

  FaultPlan faults;
  // A report keeps the first 40 characters of its text.
  auto failures = [] {
    int count = 0;
    for (const LogEntry& entry : LogEntries())
      count += entry.text.find(": KVRETPSUdfSchemaServices GetFaceList fai ") != std::string::npos;
    return count;
  };
  const int before = failures();
  faults.Raise(FaultPoint::BRepDecode);
  KVRListPtrKVRIBRepAccess raised;
  EXPECT_EQ(services->GetFaceList(Geometry(), &raised, technological), E_FAIL);
  faults.Clear(FaultPoint::BRepDecode);
  EXPECT_EQ(failures(), before + 3);
  EXPECT_EQ(raised.Size(), 0);

  // The numbering reads the same faces either way.
  Tag("Top", kFirst, 1);
  Tag("Front", kFirst, 2);
  Tag("Back", kFirst, 3);
  KVRUnicodeString* identifier = nullptr;
  EXPECT_EQ(services->CheckApplicativeAttributesOfGeometry(Geometry(), &identifier, technological),
            S_OK);
  delete identifier;

  // An object that is no feature cannot lead to a body.
  const int nulls = Reported("ON POINTER : NULL handler");
  KVRListPtrKVRIBRepAccess none;
  KVRBaseUnknown_var notAFeature(static_cast<KVRBody*>(body));
  ASSERT_TRUE(notAFeature);
  EXPECT_EQ(services->GetFaceList(Geometry(), &none, notAFeature.get()), E_UNEXPECTED);
  EXPECT_EQ(Reported("ON POINTER : NULL handler"), nulls + 1);
  EXPECT_EQ(none.Size(), 0);

  // A feature whose tag finds no body (the part feature carries none): E_FAIL, no report; the
  // feature holding the result finds the body but is no technological result: reported,
  // E_UNEXPECTED.
  const int pointers = Reported("ON POINTER : ");
  EXPECT_EQ(services->GetFaceList(Geometry(), &none, static_cast<Feature*>(part.part)), E_FAIL);
  EXPECT_EQ(Reported("ON POINTER : "), pointers);
  EXPECT_EQ(services->GetFaceList(Geometry(), &none, result->Father()), E_UNEXPECTED);
  EXPECT_EQ(Reported("ON POINTER : "), pointers + 1);
  EXPECT_EQ(none.Size(), 0);
}

// The result of an instance is checked as a whole: S_OK when every face is numbered; an
// unsound instance is reported; a feature without a shape-feature body has no result.
TEST_F(SchemaTags, TheResultBodyOfAnInstance) {
  Tag("Top", kFirst, 1);
  Tag("Front", kFirst, 2);
  KVRUnicodeString* identifier = nullptr;
  EXPECT_EQ(services->GetResultBodyOfFeature(UserFeature(), &identifier, nullptr), S_FALSE);
  std::unique_ptr<KVRUnicodeString> chosen(identifier);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, kFirst);
  Tag("Back", kFirst, 3);
  identifier = chosen.get();
  EXPECT_EQ(services->GetResultBodyOfFeature(UserFeature(), &identifier, nullptr), S_OK);
  KVRUnicodeString other("QDMThirdSchemaIdentifier99");
  identifier = &other;
  EXPECT_EQ(services->GetResultBodyOfFeature(UserFeature(), &identifier, nullptr), S_FALSE);

  EXPECT_EQ(services->GetResultBodyOfFeature(KVRISpecObject_var(part.part), nullptr, nullptr),
            E_FAIL);
  dynamic_cast<TechFeature*>(result->Father())->SetUnsoundElement();
  const int before = Reported("BOOL IS FALSE");
  EXPECT_EQ(services->GetResultBodyOfFeature(UserFeature(), nullptr, nullptr), E_UNEXPECTED);
  EXPECT_EQ(Reported("BOOL IS FALSE"), before + 1);
}
