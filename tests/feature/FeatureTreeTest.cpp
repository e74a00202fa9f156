// What features and containers hand out with the reference the caller owns (father, root,
// container, part, product), and the failures for a missing out-argument, a missing object
// and a deleted father.
#include "feature/Container.h"
#include "feature/Document.h"
#include "feature/Feature.h"
#include "feature/PartFeature.h"
#include "fixture/ModelBuilder.h"
#include "product/Product.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// See tests/services/ServicesFixture.h: a false maybe-uninitialized report of g++ 12.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using kvrhost::Feature;

namespace {

// A feature of the test, held by it.
class FeatureTree : public ::testing::Test {
protected:
  Feature* NewFeature(const char* iName) {
    auto* feature = new Feature("KVRFeature", iName);
    _held.emplace_back().Attach(static_cast<KVRISpecObject*>(feature));
    return feature;
  }
  std::vector<KVRISpecObject_var> _held;
};

} // namespace

TEST_F(FeatureTree, FatherRootAndContainerAreHandedOutWithTheirReference) {
  Feature* root = NewFeature("Root");
  Feature* middle = NewFeature("Middle");
  Feature* leaf = NewFeature("Leaf");
  root->AddChild(middle);
  middle->AddChild(leaf);

  KVRISpecObject_var father, top;
  ASSERT_EQ(leaf->GetFather(father.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(father, static_cast<KVRISpecObject*>(middle)));
  ASSERT_EQ(leaf->GetRootFather(top.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(top, static_cast<KVRISpecObject*>(root)));
  // A feature without father is its own root.
  KVRISpecObject_var none(static_cast<KVRISpecObject*>(leaf)), self;
  EXPECT_EQ(root->GetFather(none.OutTyped()), E_FAIL);
  EXPECT_FALSE(none);
  ASSERT_EQ(root->GetRootFather(self.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(self, static_cast<KVRISpecObject*>(root)));
  EXPECT_EQ(leaf->GetFather(nullptr), E_INVALIDARG);
  EXPECT_EQ(leaf->GetRootFather(nullptr), E_INVALIDARG);
  EXPECT_EQ(leaf->GetFeatContainer(nullptr), E_INVALIDARG);

  KVRBaseUnknown_var container;
  EXPECT_EQ(leaf->GetFeatContainer(container.OutTyped()), E_FAIL);
  EXPECT_FALSE(container);
  auto* owner = new kvrhost::Container("Tree");
  KVRBaseUnknown_var holder;
  holder.Attach(static_cast<KVRIContainer*>(owner));
  leaf->SetContainer(owner);
  ASSERT_EQ(leaf->GetFeatContainer(container.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(container, static_cast<KVRIContainer*>(owner)));

  // A deleted father refuses to be handed out.
  middle->Delete();
  KVRISpecObject_var gone;
  EXPECT_FAILED_HR(leaf->GetFather(gone.OutTyped()));
  EXPECT_FALSE(gone);
}

// The part document's root container hands out its part feature, and the part its product;
// a container or part outside any document has neither.
TEST_F(FeatureTree, PartContainerAndPartHandOutTheirDocumentObjects) {
  kvrhost::ModelBuilder b;
  kvrhost::PartRef part = b.Part("Bracket");
  kvrhost::Container* root = part.document->RootContainer();
  ASSERT_TRUE(root);
  KVRISpecObject_var feature;
  ASSERT_EQ(root->GetPart(feature.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(feature, static_cast<KVRISpecObject*>(part.part)));
  KVRBaseUnknown_var product;
  ASSERT_EQ(part.part->GetProduct(product.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(product, static_cast<KVRIProduct*>(part.product)));
  EXPECT_EQ(root->GetPart(nullptr), E_INVALIDARG);
  EXPECT_EQ(part.part->GetProduct(nullptr), E_INVALIDARG);

  auto* alone = new kvrhost::Container("Alone");
  KVRBaseUnknown_var holder;
  holder.Attach(static_cast<KVRIContainer*>(alone));
  KVRISpecObject_var none(static_cast<KVRISpecObject*>(part.part));
  EXPECT_EQ(alone->GetPart(none.OutTyped()), E_FAIL);
  EXPECT_FALSE(none);
}
