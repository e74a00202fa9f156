// A face picked in an assembly is replaced in its pick path by a connector of the product:
// made on the first pick, found on the next, one per instance; a B-rep element that cannot be
// connected is connected through its feature.
#include "drafting/DraftingConnector.h"
#include "feature/Feature.h"
#include "fixture/FaultPlan.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "geometry/BRepAccess.h"
#include "geometry/Face.h"
#include "product/Product.h"
#include "product/ProductConnector.h"
#include "product/ProductInstance.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "system/KVRError.h"
#include "tolerancing/KVRComponentTables.h"
#include "vis/KVRPathElement.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using namespace kvrhost;

namespace {

constexpr IID kFeaturizable = KVR_IID("{0DB7D528-5C0D-4F0E-A72F-A47E0A958A16}");

// The bracket placed twice in an assembly shown by the editor.
class Featurize : public ::testing::Test {
protected:
  Featurize() {
    part = b.Part("Bracket");
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    assembly = b.Product("Bracket assembly");
    first = b.Instance(assembly, part, "Bracket.1");
    second = b.Instance(assembly, part, "Bracket.2");
    b.Activate(assembly.document);
    KVRITPSTTRSServices_var tps;
    EXPECT_EQ(KVRTPSInstantiateComponent(1, tps.Out()), S_OK);
    services = tps.get();
    product = assembly.product;
  }
  // The B-rep access of a face, owned by the part feature unless iOwned is false.
  KVRBaseUnknown_var Access(const char* iFace, bool iOwned = true) {
    KVRBaseUnknown_var access;
    access.Attach(static_cast<ModelObject*>(new BRepAccess(
        body->FindFace(iFace), iOwned ? static_cast<Feature*>(part.part) : nullptr)));
    return access;
  }
  // The pick path of a face of the bracket under an instance.
  KVRPathElement_var PathTo(ProductInstance* iInstance, KVRBaseUnknown* iLeaf) {
    KVRPathElement_var path;
    path.Attach(new KVRPathElement);
    path->AddChildElement(static_cast<Feature*>(assembly.product));
    if (iInstance)
      path->AddChildElement(static_cast<KVRIProduct*>(iInstance));
    path->AddChildElement(static_cast<Feature*>(part.part));
    path->AddChildElement(iLeaf);
    return path;
  }
  static KVRBaseUnknown* LeafOf(KVRPathElement* iPath) {
    iPath->InitToLeafElement();
    KVRBaseUnknown* leaf = iPath->NextFatherElement();
    return leaf ? leaf->GetImpl() : nullptr;
  }
  // Featurizes the path; the very path must come back, with one more reference.
  KVRBaseUnknown* Featurized(KVRPathElement* iPath) {
    KVRIProduct* given = product;
    KVRPathElement* back = services->FeaturizeSelectionInProductWithAConnector(iPath, given);
    EXPECT_EQ(back, iPath);
    if (back)
      back->Release();
    return LeafOf(iPath);
  }
  std::vector<Feature*> Connectors() const { return assembly.product->Connectors(); }
  static ProductConnector* AsConnector(KVRBaseUnknown* iObject) {
    return dynamic_cast<ProductConnector*>(iObject);
  }

  ModelBuilder b;
  PartRef part;
  ProductRef assembly;
  Body* body = nullptr;
  ProductInstance *first = nullptr, *second = nullptr;
  KVRIQDMTTRSServices_var services;
  KVRIProduct* product = nullptr;
};

} // namespace

TEST_F(Featurize, APickUnderAnInstanceGetsAConnectorMadeOnceAndFoundAfter) {
  KVRBaseUnknown_var bottom = Access("Bottom");
  KVRPathElement_var path = PathTo(first, bottom.get());
  const int size = path->GetSize();
  ProductConnector* made = AsConnector(Featurized(path.get()));
  ASSERT_TRUE(made);
  EXPECT_EQ(path->GetSize(), size) << "the connector takes the leaf's place";
  EXPECT_EQ(made->Element(), bottom->GetImpl());
  EXPECT_EQ(made->Instance(), static_cast<KVRBaseUnknown*>(static_cast<KVRIProduct*>(first)));
  EXPECT_EQ(made->UpdateCount(), 1);
  // A fresh pick of the same face finds it, also through a new access; the other instance gets
  // its own.
  EXPECT_EQ(Featurized(PathTo(first, bottom.get()).get()), made);
  EXPECT_EQ(Featurized(PathTo(first, Access("Bottom").get()).get()), made);
  ProductConnector* other = AsConnector(Featurized(PathTo(second, bottom.get()).get()));
  ASSERT_TRUE(other);
  EXPECT_NE(other, made);
  EXPECT_EQ(Connectors().size(), 2u);
}

TEST_F(Featurize, WhatCannotBeConnectedKeepsItsPath) {
  KVRIProduct* given = product;
  EXPECT_EQ(services->FeaturizeSelectionInProductWithAConnector(nullptr, given), nullptr);
  // An empty path, a path without product element, a featurizable leaf.
  KVRPathElement_var empty;
  empty.Attach(new KVRPathElement);
  EXPECT_EQ(Featurized(empty.get()), nullptr);
  KVRBaseUnknown_var top = Access("Top");
  KVRPathElement_var inPart;
  inPart.Attach(new KVRPathElement);
  inPart->AddChildElement(static_cast<Feature*>(part.part));
  inPart->AddChildElement(top.get());
  EXPECT_EQ(Featurized(inPart.get()), top->GetImpl());
  EXPECT_TRUE(Connectors().empty());
}

// A featurizable leaf is connected by a drafting connector of the product's set: a new one
// while no RGE stands on the connectors pointing at it; then the one of the path's instance,
// and a pick under the other instance gets its own.
TEST_F(Featurize, AFeaturizableLeafGetsADraftingConnectorOfItsInstance) {
  BodyFeature* partBody = b.BodyFeature(part, "PartBody");
  KVRBaseUnknown* pad = static_cast<Feature*>(
      b.ShapeFeature(partBody, "Pad", "Pad.1", body, {body->FindFace("Top")}));
  dynamic_cast<ModelObject*>(pad)->AddMarker(kFeaturizable);
  auto drafting = [](KVRBaseUnknown* iObject) { return dynamic_cast<DraftingConnector*>(iObject); };
  auto productOf = [](DraftingConnector* iConnector) {
    KVRBaseUnknown_var held;
    iConnector->GiveProduct(held.OutTyped());
    return held ? held->GetImpl() : nullptr;
  };
  DraftingConnector* made = drafting(Featurized(PathTo(first, pad).get()));
  ASSERT_TRUE(made);
  KVRBaseUnknown_var pointed;
  ASSERT_EQ(made->GetPointedObject(pointed.OutTyped()), S_OK);
  EXPECT_EQ(pointed->GetImpl(), pad);
  EXPECT_EQ(productOf(made), static_cast<KVRBaseUnknown*>(static_cast<KVRIProduct*>(first)));
  // Nothing stands on it yet: the next pick makes another.
  DraftingConnector* unused = drafting(Featurized(PathTo(first, pad).get()));
  ASSERT_TRUE(unused);
  EXPECT_NE(unused, made);
  ASSERT_TRUE(TTRSBuilder::Container(assembly.document)->RGEOfSupport(made));
  EXPECT_EQ(Featurized(PathTo(first, pad).get()), made);
  DraftingConnector* other = drafting(Featurized(PathTo(second, pad).get()));
  ASSERT_TRUE(other);
  EXPECT_NE(other, made);
  EXPECT_EQ(productOf(other), static_cast<KVRBaseUnknown*>(static_cast<KVRIProduct*>(second)));
  // A path without a product element takes any connector with RGE on it, and makes none.
  KVRPathElement_var inPart;
  inPart.Attach(new KVRPathElement);
  inPart->AddChildElement(static_cast<Feature*>(part.part));
  inPart->AddChildElement(pad);
  EXPECT_EQ(Featurized(inPart.get()), made);
  EXPECT_TRUE(Connectors().empty()) << "no product connector";
}

// A B-rep element refused is connected through the feature that owns its cell; without such a
// feature the path stays.
TEST_F(Featurize, ARefusedBRepElementIsConnectedThroughItsFeature) {
  Session::Current()->Faults().Fail(FaultPoint::BRepConnector);
  KVRBaseUnknown_var left = Access("Left");
  ProductConnector* made = AsConnector(Featurized(PathTo(first, left.get()).get()));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Element(), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(part.part)));
  KVRBaseUnknown_var loose = Access("Left", false);
  EXPECT_EQ(Featurized(PathTo(first, loose.get()).get()), loose->GetImpl());
  EXPECT_EQ(Connectors().size(), 1u);
}

// An update of the connector that raises is caught and its error cleared; the connector still
// takes the leaf's place.
TEST_F(Featurize, AnUpdateThatRaisesIsCleared) {
  Session::Current()->Faults().Raise(FaultPoint::SpecUpdate);
  KVRBaseUnknown_var front = Access("Front");
  EXPECT_TRUE(AsConnector(Featurized(PathTo(first, front.get()).get())));
  EXPECT_EQ(KVRError::GetLastError(), nullptr);
}
