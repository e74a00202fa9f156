// The tolerancing-schema services as other subsystems reach them: made by name, and the
// ownership queries on a part that has no user-defined features.
#include "common/KVRHandlerHelpers.h"
#include "drafting/DraftingConnector.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/KVRIPrtTechResUserFeature.h"
#include "geometry/KVRIUdfFeature.h"
#include "geometry/TechResult.h"
#include "geometry/Face.h"
#include "om/KVRInstantiateComponent.h"
#include "transfer/KVRITPSUdfSchemaServices.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/RGE.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

using namespace kvrhost;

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
TEST(UdfSchemaServices, TheFeaturesBehindAnRGEOnAConnector) {
  KVRITPSUdfSchemaServices_var services;
  ASSERT_EQ(KVRInstantiateComponent("KVRETPSUdfSchemaServices", KVRITPSUdfSchemaServices::ClassIID,
                                    services.Out()),
            S_OK);
  ModelBuilder b;
  PartRef part = b.Part("Bracket");
  b.AnnotationSet(part, "ISO", 4);
  Body* body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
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
