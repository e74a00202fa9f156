// The tolerancing-schema services as other subsystems reach them: made by name, and the
// ownership queries on a part that has no user-defined features.
#include "fixture/ModelBuilderTTRS.h"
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
