// Whether an annotation set belongs to the editor's active context: a part that is the set's,
// a product with the set's reference product, or nothing to compare with.
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "om/KVRInstantiateComponent.h"
#include "services/KVRIQDMRetrieveServices.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRITPSSet.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

using namespace kvrhost;

namespace {

class ActiveContext : public ::testing::Test {
protected:
  ActiveContext() {
    bracket = b.Part("Bracket");
    other = b.Part("Other");
    assembly = b.Product("Bracket assembly");
    b.Instance(assembly, bracket, "Bracket.1");
    partSet = b.AnnotationSet(bracket, "ISO", 4);
    productSet = b.AnnotationSet(assembly, "ISO", 4);
    EXPECT_EQ(KVRInstantiateComponent("KVRTPSRetrieveServices", KVRIQDMRetrieveServices::ClassIID,
                                      services.Out()),
              S_OK);
  }
  // The answer, the flag (2 when untouched) and the context handed out.
  struct Answer {
    HRESULT result;
    int flag;
    KVRBaseUnknown* context;
  };
  Answer Ask(kvrhost::AnnotationSet* iSet) {
    KVRITPSSet_var set(static_cast<Feature*>(iSet));
    unsigned char flag = 2;
    KVRMathTransformation position;
    KVRBaseUnknown_var context;
    HRESULT hr = services->IsSetInActiveContext(set.get(), &flag, &position, context.OutTyped());
    return {hr, flag, context ? context->GetImpl() : nullptr};
  }

  ModelBuilder b;
  PartRef bracket, other;
  ProductRef assembly;
  kvrhost::AnnotationSet* partSet = nullptr;
  kvrhost::AnnotationSet* productSet = nullptr;
  KVRIQDMRetrieveServices_var services;
};

} // namespace

TEST_F(ActiveContext, APartIsTheContextOfItsOwnSetOnly) {
  b.Activate(bracket.document);
  Answer own = Ask(partSet);
  EXPECT_EQ(own.result, S_OK);
  EXPECT_EQ(own.flag, 1);
  EXPECT_EQ(own.context, static_cast<KVRBaseUnknown*>(bracket.part));

  b.Activate(other.document);
  Answer foreign = Ask(partSet);
  EXPECT_EQ(foreign.result, S_OK);
  EXPECT_EQ(foreign.flag, 2);
  EXPECT_EQ(foreign.context, nullptr);
}

TEST_F(ActiveContext, AProductIsComparedByItsReferenceProduct) {
  b.Activate(assembly.document, {assembly.product});
  Answer root = Ask(productSet);
  EXPECT_EQ(root.result, S_OK);
  EXPECT_EQ(root.flag, 1);
  EXPECT_EQ(root.context, static_cast<KVRBaseUnknown*>(assembly.product));
  // The part's set is no product context, and its part is not the active object.
  EXPECT_EQ(Ask(partSet).flag, 2);
}

TEST_F(ActiveContext, NoSetOrNothingActiveFails) {
  EXPECT_EQ(services->IsSetInActiveContext(nullptr, nullptr, nullptr, nullptr), E_FAIL);
  Editor& editor = kvrhost::Session::Current()->CurrentEditor();
  // An editor with neither a UI-active object nor a document has no active object.
  editor.SetDocument(nullptr);
  editor.ClearActivePath();
  EXPECT_EQ(Ask(partSet).result, E_FAIL);
  editor.Clear();
  EXPECT_EQ(Ask(partSet).result, E_FAIL);
  // A null flag or context is never written through.
  b.Activate(bracket.document);
  KVRITPSSet_var set(static_cast<Feature*>(partSet));
  EXPECT_EQ(services->IsSetInActiveContext(set.get(), nullptr, nullptr, nullptr), S_OK);
}
