// The product structure of the host: instances in order at every depth, the reference and
// instance queries, the walk over all instances, the application factory's pointing and link
// objects, and the annotation object that a product with a cluster keeps.
#include "fixture/ModelBuilder.h"
#include "om/KVRObject.h"
#include "product/AppFactory.h"
#include "product/KVRPrdServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMServicesContainers.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// See tests/services/ServicesFixture.h: a false maybe-uninitialized report of g++ 12.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using namespace kvrhost;

namespace {

// Assembly: Sub.1 (of Sub: Bracket.1, Plate.1), then Bracket.2.
class ProductStructure : public ::testing::Test {
protected:
  // Bracket is placed twice, once inside Sub and once directly in Assembly, so that the search
  // tests have two candidates at different depths. The expected name lists below follow the order
  // of these Instance calls: moving one changes the strings the tests compare.
  ProductStructure() {
    bracket = b.Part("Bracket");
    PartRef plate = b.Part("Plate");
    assembly = b.Product("Assembly");
    sub = b.Product("Sub");
    sub1 = b.Instance(assembly, sub, "Sub.1");
    bracket1 = b.Instance(sub, bracket, "Bracket.1");
    b.Instance(sub, plate, "Plate.1");
    bracket2 = b.Instance(assembly, bracket, "Bracket.2");
  }

  static std::string Name(KVRIProduct* iProduct) {
    KVRUnicodeString name;
    if (!iProduct || FAILED(iProduct->GetProductName(name)))
      return "<none>";
    return name.ConvertToChar();
  }
  // The names of a children list, which the caller owns.
  static std::string Names(KVRListValKVRBaseUnknown_var* iList) {
    // Ownership is taken before anything else, so the list is deleted on both return paths. A null
    // list gives "<null>" and an empty one gives "", which keeps the two cases apart.
    std::unique_ptr<KVRListValKVRBaseUnknown_var> list(iList);
    if (!list)
      return "<null>";
    std::string names;
    // List positions count from 1, so the loop includes Size() itself.
    for (int i = 1; i <= list->Size(); ++i)
      names += (i > 1 ? "," : "") + Name(KVRIProduct_var((*list)[i].get()));
    return names;
  }

  ModelBuilder b;
  PartRef bracket;
  ProductRef assembly, sub;
  ProductInstance *sub1 = nullptr, *bracket1 = nullptr, *bracket2 = nullptr;
};

TEST_F(ProductStructure, ChildrenComeDepthFirstInCreationOrder) {
  KVRIProduct* root = assembly.product;
  // The walk goes down into Sub.1 before it moves on to Bracket.2, while GetChildren in the next
  // check stops at the first level.
  EXPECT_EQ(Names(root->GetAllChildren("KVRIProduct")), "Sub.1,Bracket.1,Plate.1,Bracket.2");
  EXPECT_EQ(Names(root->GetChildren("KVRIProduct")), "Sub.1,Bracket.2");
  // An instance's children are its reference's.
  EXPECT_EQ(Names(static_cast<KVRIProduct*>(sub1)->GetAllChildren("KVRIProduct")),
            "Bracket.1,Plate.1");
  // Bracket has no instances of its own, and the answer is then a null list, not an empty one:
  // callers must test the pointer before they read the size.
  EXPECT_EQ(Names(static_cast<KVRIProduct*>(bracket2)->GetChildren("KVRIProduct")), "<null>");
  // Only the children answering the named interface, and none for an unknown name.
  EXPECT_EQ(Names(root->GetChildren("KVRISpecObject")), "Sub.1,Bracket.2");
  EXPECT_EQ(Names(root->GetAllChildren("KVRINoSuchInterface")), "<null>");
  EXPECT_EQ(Names(root->GetAllChildren(nullptr)), "<null>");
  // Hidden instances are still children.
  b.Hide(bracket1);
  // This shows that hiding took effect; without it the next check could pass on an instance that
  // is still visible.
  EXPECT_TRUE(bracket1->Hidden());
  EXPECT_EQ(Names(root->GetAllChildren("KVRIProduct")), "Sub.1,Bracket.1,Plate.1,Bracket.2");
}

TEST_F(ProductStructure, ReferenceNameAndFather) {
  // An instance answers with the product it places, and a product that is itself a reference
  // answers with itself, so callers need not know which of the two they hold.
  KVRIProduct_var reference = static_cast<KVRIProduct*>(bracket1)->GetReferenceProductHandler();
  EXPECT_TRUE(KVRComCmp(reference, static_cast<KVRIProduct*>(bracket.product)));
  reference = static_cast<KVRIProduct*>(assembly.product)->GetReferenceProductHandler();
  EXPECT_TRUE(KVRComCmp(reference, static_cast<KVRIProduct*>(assembly.product)));
  EXPECT_EQ(Name(bracket1), "Bracket.1");
  EXPECT_EQ(Name(bracket.product), "Bracket");
  // The father of an instance as a feature is its father product.
  KVRISpecObject_var father;
  ASSERT_EQ(static_cast<KVRISpecObject*>(bracket1)->GetFather(father.OutTyped()), S_OK);
  // The two sides are different interfaces of one object, so their addresses may differ and the
  // comparison goes through KVRComCmp.
  EXPECT_TRUE(KVRComCmp(father, static_cast<KVRIProduct*>(sub.product)));
}

TEST_F(ProductStructure, InstanceOfAReferenceUnderAFather) {
  // Bracket.2 is the direct child of Assembly, yet Bracket.1 is found, because the search goes
  // depth first and enters Sub.1 before it reaches Bracket.2.
  KVRIProduct* bracketRef = bracket.product;
  // The first at any depth, from the reference or from one of its instances.
  EXPECT_EQ(Name(bracketRef->FindInstance(KVRIProduct_var(assembly.product))), "Bracket.1");
  // The instance that is asked serves only to name the reference: bracket2 is not below Sub.1, and
  // the result is Bracket.1. The father may be an instance too, and is then searched through its
  // reference's children.
  EXPECT_EQ(Name(static_cast<KVRIProduct*>(bracket2)->FindInstance(
                KVRIProduct_var(static_cast<KVRIProduct*>(sub1)))),
            "Bracket.1");
  KVRIProduct* subRef = sub.product;
  EXPECT_EQ(Name(subRef->FindInstance(KVRIProduct_var(assembly.product))), "Sub.1");
  // A product does not count as an instance of itself, and a null father gives an empty handler,
  // not an error.
  EXPECT_FALSE(bracketRef->FindInstance(KVRIProduct_var(bracket.product)));
  EXPECT_FALSE(bracketRef->FindInstance(KVRIProduct_var()));
}

TEST_F(ProductStructure, AllInstancesOfAProductFeature) {
  KVRPrdInstanceIterator* raw = nullptr;
  ASSERT_EQ(KVRPrdServices::GetAllInstances(assembly.product, raw), S_OK);
  // The caller owns the iterator that GetAllInstances hands out.
  std::unique_ptr<KVRPrdInstanceIterator> instances(raw);
  std::string names;
  // An empty handler marks the end of the walk. Asking again after the end still gives an empty
  // one, which the check after the loop relies on.
  for (KVRISpecObject_var instance = instances->Next(); instance; instance = instances->Next())
    names += Name(KVRIProduct_var(instance.get())) + ";";
  EXPECT_EQ(names, "Sub.1;Bracket.1;Plate.1;Bracket.2;");
  EXPECT_FALSE(instances->Next());

  for (KVRISpecObject* notAProduct :
       {static_cast<KVRISpecObject*>(bracket.part), static_cast<KVRISpecObject*>(nullptr)}) {
    // The value 1 is a marker that is not dereferenced: it shows that a failing call writes null
    // over whatever the caller's pointer held.
    raw = reinterpret_cast<KVRPrdInstanceIterator*>(1);
    EXPECT_EQ(KVRPrdServices::GetAllInstances(notAProduct, raw), E_FAIL);
    EXPECT_EQ(raw, nullptr);
  }
}

TEST_F(ProductStructure, AppFactoryMakesPointingAndLinkObjects) {
  KVRBaseUnknown_var object;
  object.Attach(new KVRObject("KVRPrdAppFactory"));
  // The plain object answers the factory interface through its type name alone, so this also
  // checks that the name is registered.
  KVRIPrdAppFactory_var factory(object.get());
  ASSERT_TRUE(factory);

  KVRBaseUnknown* target = static_cast<KVRISpecObject*>(bracket.part);
  KVRBaseUnknown_var made;
  ASSERT_EQ(factory->CreatePointingObject(target, made.OutTyped()), S_OK);
  KVRIPrdPointing_var pointing(made.get());
  ASSERT_TRUE(pointing);
  KVRBaseUnknown_var pointed;
  ASSERT_EQ(pointing->GetPointedObject(pointed.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(pointed, target));
  EXPECT_EQ(factory->CreatePointingObject(nullptr, made.OutTyped()), E_FAIL);
  // The handler still held the pointing object from the successful call, so an empty one here
  // shows that the failure cleared the result.
  EXPECT_FALSE(made);

  KVRILinkableObject_var linkable(target);
  ASSERT_EQ(factory->CreateLinkObject(bracket1, linkable, made.OutTyped()), S_OK);
  // The test goes past the interface to the implementing class to read both ends of the link. The
  // cast gives null if the object is of another class, hence the assertion before its use.
  auto* link = dynamic_cast<LinkObject*>(made->GetImpl());
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(KVRComCmp(link->Instance(), static_cast<KVRIProduct*>(bracket1)));
  EXPECT_TRUE(KVRComCmp(link->Pointed(), target));
  // Both ends are required: leaving out either the instance or the pointed object makes the
  // creation fail, and the result is left empty.
  EXPECT_EQ(factory->CreateLinkObject(nullptr, linkable, made.OutTyped()), E_FAIL);
  EXPECT_EQ(factory->CreateLinkObject(bracket1, nullptr, made.OutTyped()), E_FAIL);
  EXPECT_FALSE(made);
}

TEST_F(ProductStructure, ProductWithAClusterKeepsItsAnnotationObjectThere) {
  KVRIQDMServicesContainers_var manager;
  ASSERT_EQ(KVRQDMInstantiateComponent(23, manager.Out()), S_OK);
  ClusterRef cluster = b.Cluster(assembly, "Assembly");
  KVRBaseUnknown_var kept;
  // With a cluster present, the manager hands back the cluster's own set, compared here as a
  // component and not by address.
  ASSERT_EQ(manager->GetAnnotationContainer(static_cast<KVRIProduct*>(assembly.product),
                                            kept.OutTyped(), nullptr),
            S_OK);
  EXPECT_TRUE(KVRComCmp(kept, static_cast<KVRIQDMSet*>(cluster.set)));
  // A product without a cluster still gives its document's annotation container.
  ASSERT_EQ(
      manager->GetAnnotationContainer(static_cast<KVRIProduct*>(sub.product), kept.OutTyped(), 0),
      S_OK);
  // The cluster was given to Assembly only, so Sub must not receive its set, although Sub is
  // placed inside Assembly.
  EXPECT_FALSE(KVRComCmp(kept, static_cast<KVRIQDMSet*>(cluster.set)));
}

} // namespace
