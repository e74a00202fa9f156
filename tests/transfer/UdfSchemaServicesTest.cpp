// The tolerancing-schema services as other subsystems reach them: made by name, and the
// ownership queries on a part that has no user-defined features.
#include "common/KVRHandlerHelpers.h"
#include "drafting/DraftingConnector.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/BRepFeature.h"
#include "geometry/BodyFeature.h"
#include "geometry/KVRIPrtPattern.h"
#include "geometry/GeometricContainer.h"
#include "geometry/KVRIPrtTechResUserFeature.h"
#include "geometry/KVRIUdfFeature.h"
#include "geometry/TechResult.h"
#include "geometry/Face.h"
#include "geometry/ShapeFeature.h"
#include "om/KVRInstantiateComponent.h"
#include "transfer/KVRITPSUdfSchemaServices.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/RGE.h"
#include "ttrs/TTRSContainer.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

using namespace kvrhost;

namespace {

KVRITPSUdfSchemaServices_var SchemaServices() {
  KVRITPSUdfSchemaServices_var services;
  KVRInstantiateComponent("KVRETPSUdfSchemaServices", KVRITPSUdfSchemaServices::ClassIID,
                          services.Out());
  return services;
}

// A bracket part with an ISO set, and the services.
class UdfSchemaBracket : public ::testing::Test {
protected:
  void SetUp() override {
    services = SchemaServices();
    ASSERT_TRUE(services);
    part = b.Part("Bracket");
    b.AnnotationSet(part, "ISO", 4);
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
  }
  KVRITPSUdfSchemaServices_var services;
  ModelBuilder b;
  PartRef part;
  Body* body = nullptr;
};

} // namespace

TEST(UdfSchemaServices, MadeByNameAndAskedOfAPartWithoutUserDefinedFeatures) {
  KVRITPSUdfSchemaServices_var services;
  ASSERT_EQ(KVRInstantiateComponent("KVRETPSUdfSchemaServices",
                                    KVRITPSUdfSchemaServices::ClassIID, services.Out()),
            S_OK);
  ASSERT_TRUE(services);

  ModelBuilder b;
  PartRef part = b.Part("Bracket");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
  Body* body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
  TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  KVRIRGE_var rge(static_cast<Feature*>(TTRSBuilder::Container(part)->RGEOf(body->FindFace("Top"))));
  ASSERT_TRUE(rge);

  KVRIUdfFeature* udf = nullptr;
  EXPECT_EQ(services->GetUdfFeatureOfRGE(rge.get(), &udf), E_FAIL);
  EXPECT_EQ(udf, nullptr);
  EXPECT_EQ(services->GetUdfFeatureOfRGE(nullptr, &udf), E_INVALIDARG);

  KVRIPrtTechResUserFeature* userFeature = nullptr;
  KVRISpecObject_var bodyFeature;
  EXPECT_EQ(services->GetTechResultFeatureOfRGE(rge.get(), &userFeature, bodyFeature), E_FAIL);
  EXPECT_EQ(services->GetTechResultFeatureOfRGE(nullptr, &userFeature, bodyFeature),
            E_INVALIDARG);
  EXPECT_EQ(services->GetTechResultFeatureOfRGE(rge.get(), nullptr, bodyFeature), E_INVALIDARG);
  EXPECT_EQ(userFeature, nullptr);
  EXPECT_FALSE(bodyFeature);

  KVRBaseUnknown_var tool, result;
  EXPECT_EQ(services->GetMechanicalToolOfFeature(KVRISpecObject_var(part.part), tool, result),
            E_FAIL);
  EXPECT_FALSE(tool);
  EXPECT_EQ(services->GetResultBodyOfFeature(KVRISpecObject_var(), nullptr, nullptr),
            E_INVALIDARG);
  KVRISpecObject_var partFeature(part.part);
  EXPECT_EQ(services->GetSpecialTextFlag(partFeature.get()), 0);
  EXPECT_EQ(services->ReservedOperation(), E_NOTIMPL);
}

// The instance and the technological-result user feature behind an RGE, here an RGE on a
// drafting connector, which stands for the geometry it points at.
TEST_F(UdfSchemaBracket, TheFeaturesBehindAnRGEOnAConnector) {
  TechResult* user = b.TechResult(part, TechResultKind::UserFeature, {body->FindFace("Back")});
  TechResult* other = b.TechResult(part, TechResultKind::UserFeature, {body->FindFace("Left")});
  TechResult* hole = b.TechResult(part, TechResultKind::Hole, {body->FindFace("Front")});
  ASSERT_TRUE(user && other && hole);
  std::vector<KVRBaseUnknown_var> held;
  auto rgeOn = [&](Feature* iPointed) {
    KVRBaseUnknown_var connector;
    connector.Attach(static_cast<Feature*>(new DraftingConnector(static_cast<Feature*>(iPointed))));
    held.push_back(connector);
    return KVRIRGE_var(
        static_cast<Feature*>(TTRSBuilder::Container(part)->RGEOfSupport(connector.get())));
  };
  auto impl = [](IUnknown* iObject) { return MakeBaseUnknownVar(iObject)->GetImpl(); };

  // The instance itself; passed in again it agrees, another instance does not.
  KVRIRGE_var onUser = rgeOn(user->Father());
  KVRIUdfFeature* udf = nullptr;
  ASSERT_EQ(services->GetUdfFeatureOfRGE(onUser.get(), &udf), S_OK);
  ASSERT_TRUE(udf);
  EXPECT_EQ(impl(udf), static_cast<KVRBaseUnknown*>(user->Father()));
  EXPECT_EQ(services->GetUdfFeatureOfRGE(onUser.get(), &udf), S_OK);
  KVRIUdfFeature* found = nullptr;
  ASSERT_EQ(services->GetUdfFeatureOfRGE(rgeOn(other->Father()).get(), &found), S_OK);
  EXPECT_EQ(services->GetUdfFeatureOfRGE(rgeOn(other->Father()).get(), &udf), E_FAIL);
  ReleaseInterfacePtr(udf);
  ReleaseInterfacePtr(found);
  // A hole is no instance of a user-defined feature.
  KVRIUdfFeature* none = nullptr;
  EXPECT_EQ(services->GetUdfFeatureOfRGE(rgeOn(hole->Father()).get(), &none), E_FAIL);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(services->GetUdfFeatureOfRGE(onUser.get(), nullptr), E_INVALIDARG);

  // The user feature of a result; this host's results are made of face paths, which are no
  // shape-feature bodies, so no body comes with it.
  KVRIPrtTechResUserFeature* userFeature = nullptr;
  KVRISpecObject_var bodyFeature;
  EXPECT_EQ(services->GetTechResultFeatureOfRGE(rgeOn(user).get(), &userFeature, bodyFeature),
            E_FAIL);
  ASSERT_TRUE(userFeature);
  EXPECT_EQ(impl(userFeature), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(user)));
  EXPECT_FALSE(bodyFeature);
  ReleaseInterfacePtr(userFeature);
  KVRIPrtTechResUserFeature* fromHole = nullptr;
  EXPECT_EQ(services->GetTechResultFeatureOfRGE(rgeOn(hole).get(), &fromHole, bodyFeature), E_FAIL);
  EXPECT_EQ(fromHole, nullptr);
}

// The body that finally holds a feature: the feature's body, climbing through the features
// that use each body; a cycle of bodies using each other ends the climb.
TEST(UdfSchemaServices, TheMechanicalToolOfAFeatureClimbsThroughUsingFeatures) {
  KVRITPSUdfSchemaServices_var services = SchemaServices();
  ASSERT_TRUE(services);
  ModelBuilder b;
  PartRef part = b.Part("Bracket");
  GeometricContainer& geometry = TTRSBuilder::Container(part)->Geometry();
  Body* first = geometry.NewBody();
  Body* second = geometry.NewBody();
  kvrhost::BodyFeature* partBody = b.BodyFeature(part, "PartBody");
  kvrhost::BodyFeature* other = b.BodyFeature(part, "Body.2");
  kvrhost::ShapeFeature* pad = b.ShapeFeature(partBody, "Pad", "Pad.1", first);
  kvrhost::ShapeFeature* last = b.ShapeFeature(partBody, "Pocket", "Pocket.1", first);
  kvrhost::ShapeFeature* pad2 = b.ShapeFeature(other, "Pad", "Pad.2", second);
  auto ask = [&](Feature* iFeature, KVRBaseUnknown_var& oTool, KVRBaseUnknown_var& oResult) {
    return services->GetMechanicalToolOfFeature(
        KVRISpecObject_var(static_cast<KVRBaseUnknown*>(iFeature)), oTool, oResult);
  };
  auto same = [](const KVRBaseUnknown_var& iObject, KVRBaseUnknown* iExpected) {
    return iObject && iObject->GetImpl() == iExpected->GetImpl();
  };

  // Its own body's last shape feature, and that feature's result body.
  KVRBaseUnknown_var tool, result;
  ASSERT_EQ(ask(pad, tool, result), S_OK);
  EXPECT_TRUE(same(tool, static_cast<Feature*>(last)));
  EXPECT_TRUE(same(result, first));

  // Body.2 used by the pad: the part body's.
  other->SetUsingFeature(pad);
  KVRBaseUnknown_var climbedTool, climbedResult;
  ASSERT_EQ(ask(pad2, climbedTool, climbedResult), S_OK);
  EXPECT_TRUE(same(climbedTool, static_cast<Feature*>(last)));
  EXPECT_TRUE(same(climbedResult, first));

  // Each body used by a feature of the other: no answer, and the call ends.
  partBody->SetUsingFeature(pad2);
  KVRBaseUnknown_var cycleTool, cycleResult;
  EXPECT_EQ(ask(pad2, cycleTool, cycleResult), E_FAIL);
  EXPECT_FALSE(cycleResult);

  // A last shape feature without a result, and a feature in no body.
  partBody->SetUsingFeature(nullptr);
  b.ShapeFeature(partBody, "Pocket", "Pocket.2", nullptr);
  KVRBaseUnknown_var noTool, noResult;
  EXPECT_EQ(ask(pad, noTool, noResult), E_FAIL);
  EXPECT_FALSE(noResult);
  EXPECT_EQ(ask(nullptr, noTool, noResult), E_FAIL);
}

// An RGE on a B-rep feature: the instance that generated the featurized face, accepted when it
// lies in the tool of the feature the face was taken from and that feature is no pattern.
TEST_F(UdfSchemaBracket, TheInstanceBehindABRepElement) {
  kvrhost::BodyFeature* partBody = b.BodyFeature(part, "PartBody");
  kvrhost::BodyFeature* otherBody = b.BodyFeature(part, "Body.2");
  kvrhost::TechFeature* udf = b.UserFeature(part, {body->FindFace("Top"), body->FindFace("Back")});
  kvrhost::TechFeature* second = b.UserFeature(part, {body->FindFace("Left")});
  ASSERT_TRUE(udf && second);
  // The instance lies in the part body, before the pad that holds the body's result.
  partBody->AddChild(udf);
  kvrhost::ShapeFeature* pad = b.ShapeFeature(partBody, "Pad", "Pad.1", body);
  kvrhost::ShapeFeature* pad2 = b.ShapeFeature(otherBody, "Pad", "Pad.2", body);
  auto rgeOn = [&](const char* iFace, Feature* iCarrier) {
    Feature* element = b.BRepFeature(part, body->FindFace(iFace), static_cast<Feature*>(iCarrier));
    return KVRIRGE_var(static_cast<Feature*>(TTRSBuilder::Container(part)->RGEOfSupport(
        static_cast<KVRBaseUnknown*>(element))));
  };
  auto impl = [](IUnknown* iObject) { return MakeBaseUnknownVar(iObject)->GetImpl(); };

  KVRIUdfFeature* found = nullptr;
  ASSERT_EQ(services->GetUdfFeatureOfRGE(rgeOn("Top", pad).get(), &found), S_OK);
  ASSERT_TRUE(found);
  EXPECT_EQ(impl(found), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(udf)));
  // Passed in: another face of the same instance agrees, a face of another instance does not,
  // and a face no instance made gives nothing.
  EXPECT_EQ(services->GetUdfFeatureOfRGE(rgeOn("Back", pad).get(), &found), S_OK);
  EXPECT_EQ(services->GetUdfFeatureOfRGE(rgeOn("Left", pad).get(), &found), E_FAIL);
  EXPECT_EQ(services->GetUdfFeatureOfRGE(rgeOn("Front", pad).get(), &found), E_FAIL);
  ReleaseInterfacePtr(found);

  struct Refused {
    const char* why;
    const char* face;
    Feature* carrier;
  };
  pad->AddMarker(KVRIPrtPattern::ClassIID);
  const Refused refused[] = {{"carried by a pattern", "Top", pad},
                             {"taken from another tool", "Top", pad2},
                             {"made by no instance", "Front", pad2}};
  for (const Refused& c : refused) {
    KVRIUdfFeature* none = nullptr;
    EXPECT_EQ(services->GetUdfFeatureOfRGE(rgeOn(c.face, c.carrier).get(), &none), E_FAIL)
        << c.why;
    EXPECT_EQ(none, nullptr) << c.why;
  }
  // An element taken from no feature has no tool to disagree with.
  KVRIUdfFeature* free = nullptr;
  ASSERT_EQ(services->GetUdfFeatureOfRGE(rgeOn("Left", nullptr).get(), &free), S_OK);
  EXPECT_EQ(impl(free), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(second)));
  ReleaseInterfacePtr(free);
}
