// The cluster services: the document kinds that InWhichDoc and KindOfContext tell apart, the
// chain that decides the cluster mode of a product, and failures of the host's cluster
// queries, which are cleared and read as "not found".
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "om/IID.h"
#include "services/KVRTPSClusterServices.h"
#include "system/KVRError.h"
#include "tolerancing/AnnotationContainer.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRComponentTables.h"
#include "ttrs/TTRSContainer.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

// See tests/services/ServicesFixture.h: a false maybe-uninitialized report of g++ 12.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using namespace kvrhost;

namespace {

constexpr IID kLightSet = KVR_IID("{66664499-6EA0-41CF-9582-10E11DE95351}");

// An assembly: a part, a product with an instance of it and a cluster of the product.
class ClusterServices : public ::testing::Test {
protected:
  ClusterServices() {
    EXPECT_EQ(KVRQDMInstantiateComponent(46, services.Out()), S_OK);
    part = b.Part("Bracket");
    product = b.Product("Assembly");
    b.Instance(product, part, "Bracket.1");
  }

  KVRQDMDocCtxType Kind(KVRBaseUnknown* iElement, HRESULT iExpected = S_OK) {
    auto kind = static_cast<KVRQDMDocCtxType>(-1);
    EXPECT_EQ(services->InWhichDoc(iElement, kind), iExpected);
    return kind;
  }
  KVRQDMDocCtxType Context(kvrhost::Product* iProduct, HRESULT iExpected) {
    auto kind = static_cast<KVRQDMDocCtxType>(-1);
    EXPECT_EQ(services->KindOfContext(iProduct, kind), iExpected);
    return kind;
  }
  HRESULT ClusterMode(kvrhost::Product* iProduct, unsigned char& oMode) {
    oMode = 7;
    return services->AreWeInClusterMode(iProduct, oMode);
  }

  ModelBuilder b;
  KVRIQDMClusterServices_var services;
  PartRef part;
  ProductRef product;
};

TEST_F(ClusterServices, ComponentIsANewStatelessObjectOfItsOwnLateType) {
  ASSERT_TRUE(services);
  EXPECT_STREQ(services->GetImpl()->IsA(), "KVRTPSClusterServices");
  KVRIQDMClusterServices_var other;
  ASSERT_EQ(KVRQDMInstantiateComponent(46, other.Out()), S_OK);
  EXPECT_FALSE(KVRComCmp(services, other));
}

TEST_F(ClusterServices, InWhichDocTellsTheDocumentKinds) {
  kvrhost::Document* process = b.OtherDocument("KVRProcess", "Line.KVRProcess");
  kvrhost::Document* model = b.OtherDocument("model", "Old.model");
  kvrhost::Document* catalog = b.OtherDocument("catalog", "Parts.catalog");
  ClusterRef cluster = b.Cluster(product, "Assembly");
  TTRSContainer* partTTRS = TTRSBuilder::Container(part);
  const struct {
    const char* what;
    KVRBaseUnknown* element;
    KVRQDMDocCtxType kind;
  } cases[] = {
      {"part feature", static_cast<KVRISpecObject*>(part.part), KVRQDMDocCtxPart},
      {"set of a part", static_cast<KVRIQDMSet*>(b.AnnotationSet(part, "ISO")), KVRQDMDocCtxPart},
      {"set of a product", static_cast<KVRIQDMSet*>(b.AnnotationSet(product, "ISO")),
       KVRQDMDocCtxProduct},
      {"process", static_cast<KVRIQDMSet*>(b.AnnotationSet(ProductRef{process}, "ISO")),
       KVRQDMDocCtxProcess},
      {"model", static_cast<KVRIQDMSet*>(b.AnnotationSet(ProductRef{model}, "ISO")),
       KVRQDMDocCtxModel},
      {"other kind", static_cast<KVRIQDMSet*>(b.AnnotationSet(ProductRef{catalog}, "ISO")),
       KVRQDMDocCtxNone},
      {"element of a cluster", static_cast<KVRIQDMSet*>(cluster.set), KVRQDMDocCtxCluster},
      {"cluster's TTRS container", static_cast<KVRIContainer*>(cluster.container),
       KVRQDMDocCtxCluster},
      {"part's TTRS container", static_cast<KVRIContainer*>(partTTRS), KVRQDMDocCtxNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Kind(c.element), c.kind);
  }
}

TEST_F(ClusterServices, InWhichDocOutsideAnyContainer) {
  auto* light = new Feature("KVRTPSLightSet", "Light");
  KVRISpecObject_var free;
  free.Attach(light);
  EXPECT_EQ(Kind(free), KVRQDMDocCtxNone);
  light->AddMarker(kLightSet);
  EXPECT_EQ(Kind(free), KVRQDMDocCtxProduct);
  EXPECT_EQ(Kind(nullptr, E_FAIL), KVRQDMDocCtxNone);
}

TEST_F(ClusterServices, KindOfContextOfProducts) {
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxPart);
  EXPECT_EQ(Context(product.product, S_OK), KVRQDMDocCtxProduct);
  b.QylOKB(part.document);
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxAssemblyPart);
  b.Cluster(product, "Assembly");
  EXPECT_EQ(Context(product.product, S_OK), KVRQDMDocCtxCluster);
  EXPECT_EQ(Context(nullptr, E_FAIL), KVRQDMDocCtxNone);
  ProductRef other = b.Product("Catalog");
  other.product->SetOwnerDocument(b.OtherDocument("catalog", "Parts.catalog"));
  EXPECT_EQ(Context(other.product, E_FAIL), KVRQDMDocCtxNone);
}

TEST_F(ClusterServices, QylAndOkbPartsFollowTheApplicativeContainer) {
  unsigned char flag = 7;
  KVRUnicodeString text("kept");
  EXPECT_EQ(services->IsAnOKBPart(static_cast<KVRISpecObject*>(part.part), flag, text), E_FAIL);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(services->IsAnQYLPart(part.product, flag), S_OK);
  EXPECT_EQ(flag, 0);
  QylOKBContainer* okb = b.QylOKB(part.document);
  EXPECT_EQ(services->IsAnOKBPart(static_cast<KVRISpecObject*>(part.part), flag, text), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(text == KVRUnicodeString("kept"));
  okb->SetAnswer(E_FAIL, 1);
  EXPECT_EQ(services->IsAnOKBPart(static_cast<KVRISpecObject*>(part.part), flag, text), E_FAIL);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(services->IsAnQYLPart(part.product, flag), S_OK);
  EXPECT_EQ(flag, 0);
}

TEST_F(ClusterServices, ClusterModeChain) {
  unsigned char mode = 0;
  EXPECT_EQ(ClusterMode(part.product, mode), E_FAIL);
  EXPECT_EQ(mode, 0);
  // Without cluster or stored set, the persistency of the document decides.
  EXPECT_EQ(ClusterMode(product.product, mode), S_OK);
  EXPECT_EQ(mode, 0);
  const struct {
    int persistency, fileMode;
    HRESULT modeResult;
    bool fileSwitch;
    HRESULT result;
    unsigned char flag;
  } cases[] = {
      {2, 0, S_OK, false, S_OK, 0},    {2, 1, S_OK, false, S_OK, 0}, {2, 0, S_OK, true, S_OK, 1},
      {1, 1, S_OK, false, S_OK, 1},    {1, 0, S_OK, false, S_OK, 0}, {1, 0, S_OK, true, S_OK, 1},
      {1, 1, E_FAIL, true, E_FAIL, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.persistency << " " << c.fileMode << " " << c.fileSwitch);
    product.document->SetPersistency(c.persistency, c.fileMode, c.modeResult);
    Session::Current()->Project("KVRClusterFileMode", 0, c.fileSwitch);
    EXPECT_EQ(ClusterMode(product.product, mode), c.result);
    EXPECT_EQ(mode, c.flag);
  }
  Session::Current()->Project("KVRClusterFileMode", 0, false);
  product.document->SetPersistency(2, 0);
  b.Cluster(product, "Assembly");
  EXPECT_EQ(ClusterMode(product.product, mode), S_OK);
  EXPECT_EQ(mode, 1);
  Session::Current()->Project("No_QDM_TP_Q3J_Capability", 500, true);
  EXPECT_EQ(ClusterMode(product.product, mode), E_FAIL);
  EXPECT_EQ(mode, 0);
}

TEST_F(ClusterServices, FirstStoredAnnotationSetKeepsTheProductOutOfClusterMode) {
  b.Cluster(product, "Assembly");
  kvrhost::AnnotationSet* own = b.AnnotationSet(product, "ISO");
  unsigned char mode = 0;
  // Only the first non-null entry counts: a non-set there leaves the cluster deciding.
  b.StoredSets(product.product, {nullptr, static_cast<KVRISpecObject*>(part.part), own});
  EXPECT_EQ(ClusterMode(product.product, mode), S_OK);
  EXPECT_EQ(mode, 1);
  ProductRef second = b.Product("Second");
  b.Cluster(second, "Second");
  b.StoredSets(second.product, {nullptr, static_cast<KVRIQDMSet*>(own)});
  EXPECT_EQ(ClusterMode(second.product, mode), S_OK);
  EXPECT_EQ(mode, 0);
}

TEST_F(ClusterServices, ClusterOfAnElementAndItsTolerancingSet) {
  ClusterRef cluster = b.Cluster(product, "Assembly");
  KVRBaseUnknown* element = static_cast<KVRIQDMSet*>(cluster.set);
  KVRIOmiCluster_var found;
  ASSERT_EQ(services->GetClusterFromElement(element, found.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(found, static_cast<KVRIOmiCluster*>(cluster.cluster)));
  KVRIOmiSet_var set;
  EXPECT_EQ(services->GetClusterSetFromElement(element, set.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(set, static_cast<KVRIOmiSet*>(cluster.cluster->Sets()[0].get())));
  unsigned char has = 0;
  KVRIOmiCluster_var ofProduct;
  EXPECT_EQ(services->ProdHasACluster(product.product, has, ofProduct.OutTyped()), S_OK);
  EXPECT_EQ(has, 1);
  EXPECT_TRUE(KVRComCmp(ofProduct, found));
  EXPECT_EQ(services->ProdHasACluster(part.product, has, nullptr), S_OK);
  EXPECT_EQ(has, 0);
  EXPECT_EQ(
      services->GetClusterFromElement(static_cast<KVRISpecObject*>(part.part), found.OutTyped()),
      E_FAIL);
  EXPECT_FALSE(found);
}

TEST_F(ClusterServices, TwoTolerancingSetsAreNoClusterSet) {
  ClusterRef cluster = b.Cluster(product, "Assembly", 2);
  KVRIOmiSet_var set;
  EXPECT_EQ(
      services->GetClusterSetFromElement(static_cast<KVRIQDMSet*>(cluster.set), set.OutTyped()),
      E_FAIL);
  EXPECT_FALSE(set);
}

TEST_F(ClusterServices, RootDocOfAClusterElementIsTheOwnersDocument) {
  ClusterRef cluster = b.Cluster(product, "Assembly");
  KVRDocument* document = nullptr;
  EXPECT_EQ(services->GetRootDoc(static_cast<KVRIQDMSet*>(cluster.set), document), S_OK);
  EXPECT_EQ(document, static_cast<KVRDocument*>(product.document));
  EXPECT_EQ(services->GetRootDoc(static_cast<KVRISpecObject*>(part.part), document), S_OK);
  EXPECT_EQ(document, static_cast<KVRDocument*>(part.document));
  KVRISpecObject_var free;
  free.Attach(new Feature("KVRFree", "Free"));
  EXPECT_EQ(services->GetRootDoc(free, document), E_FAIL);
  EXPECT_EQ(document, nullptr);
}

TEST_F(ClusterServices, FailingClusterQueriesAreClearedAndReadAsNotFound) {
  ClusterRef cluster = b.Cluster(product, "Assembly");
  Session::Current()->Faults().Fail(FaultPoint::ClusterCall);
  KVRBaseUnknown* element = static_cast<KVRIQDMSet*>(cluster.set);
  // The cluster document is a product document: without its cluster that is what shows.
  EXPECT_EQ(Kind(element), KVRQDMDocCtxProduct);
  EXPECT_EQ(KVRError::GetLastError(), nullptr);
  unsigned char has = 7;
  EXPECT_EQ(services->ProdHasACluster(product.product, has, nullptr), S_OK);
  EXPECT_EQ(has, 0);
  EXPECT_EQ(KVRError::GetLastError(), nullptr);
  KVRIOmiCluster_var found;
  EXPECT_EQ(services->GetClusterFromElement(element, found.OutTyped()), E_FAIL);
  EXPECT_EQ(KVRError::GetLastError(), nullptr);
  EXPECT_EQ(Context(product.product, S_OK), KVRQDMDocCtxProduct);
  Session::Current()->Faults().Clear(FaultPoint::ClusterCall);
  EXPECT_EQ(Kind(element), KVRQDMDocCtxCluster);
}

TEST_F(ClusterServices, TPSSetOfAnElement) {
  kvrhost::AnnotationSet* first = b.AnnotationSet(part, "ISO");
  b.AnnotationSet(part, "ASME");
  ClusterRef cluster = b.Cluster(product, "Assembly");
  const struct {
    const char* what;
    KVRBaseUnknown* element;
    kvrhost::AnnotationSet* set;
  } cases[] = {
      {"part feature: first set of its document", static_cast<KVRISpecObject*>(part.part), first},
      {"element of a cluster", static_cast<KVRIQDMSet*>(cluster.set), cluster.set},
      {"the cluster itself", static_cast<KVRIOmiCluster*>(cluster.cluster), cluster.set},
      {"document without sets", static_cast<KVRISpecObject*>(product.product), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KVRIQDMSet_var set;
    EXPECT_EQ(services->GetTPSSetFromElement(c.element, set.OutTyped()), c.set ? S_OK : E_FAIL);
    EXPECT_TRUE(c.set ? KVRComCmp(set, static_cast<KVRIQDMSet*>(c.set)) : !set);
  }
  KVRIQDMSet_var set;
  EXPECT_EQ(services->GetTPSSetFromElement(nullptr, set.OutTyped()), E_FAIL);
  EXPECT_EQ(services->GetTPSSetFromElement(static_cast<KVRISpecObject*>(part.part), nullptr),
            E_FAIL);
}

TEST_F(ClusterServices, TPSSetOfAClusterNeedsOneTolerancingSetAndOnePrivateSet) {
  ClusterRef twoSets = b.Cluster(product, "Assembly", 2);
  KVRIQDMSet_var set;
  EXPECT_EQ(services->GetTPSSetFromElement(static_cast<KVRIQDMSet*>(twoSets.set), set.OutTyped()),
            E_FAIL);
  EXPECT_FALSE(set);
  ProductRef second = b.Product("Second");
  ClusterRef twoPrivate = b.Cluster(second, "Second");
  KVRBaseUnknown_var holder;
  auto* extra = new kvrhost::AnnotationSet("Annotation Set.2", "ISO");
  holder.Attach(static_cast<KVRIQDMSet*>(extra));
  twoPrivate.container->AddMember(extra);
  EXPECT_EQ(
      services->GetTPSSetFromElement(static_cast<KVRIQDMSet*>(twoPrivate.set), set.OutTyped()),
      E_FAIL);
  EXPECT_FALSE(set);
}

TEST_F(ClusterServices, AnAssemblySetMakesAnAssemblyPart) {
  kvrhost::AnnotationSet* assembly = b.AnnotationSet(part, "ISO");
  KVRBaseUnknown* feature = static_cast<KVRISpecObject*>(part.part);
  EXPECT_EQ(Kind(feature), KVRQDMDocCtxPart);
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxPart);
  assembly->SetAssembly(true);
  EXPECT_EQ(Kind(feature), KVRQDMDocCtxAssemblyPart);
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxAssemblyPart);
  // With two sets the product's sets no longer tell; the applicative container does.
  b.AnnotationSet(part, "ASME");
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxPart);
  b.QylOKB(part.document);
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxAssemblyPart);
}

TEST_F(ClusterServices, OneRegularSetOfAPartDecidesAlone) {
  b.AnnotationSet(part, "ISO");
  b.QylOKB(part.document);
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxPart);
}

TEST_F(ClusterServices, AnnotationContainerOfAnElement) {
  kvrhost::Document* process = b.OtherDocument("KVRProcess", "Line.KVRProcess");
  kvrhost::Document* model = b.OtherDocument("model", "Old.model");
  ClusterRef cluster = b.Cluster(product, "Assembly");
  kvrhost::AnnotationSet* assembly = b.AnnotationSet(part, "ISO");
  assembly->SetAssembly(true);
  const struct {
    const char* what;
    KVRBaseUnknown* element;
    KVRBaseUnknown* container;
  } cases[] = {
      {"assembly part", static_cast<KVRIQDMSet*>(assembly), AnnotationContainer::Of(part.document)},
      {"product", static_cast<KVRIQDMSet*>(b.AnnotationSet(product, "ISO")),
       AnnotationContainer::Of(product.document)},
      {"process", static_cast<KVRIQDMSet*>(b.AnnotationSet(ProductRef{process}, "ISO")),
       AnnotationContainer::Of(process)},
      {"cluster", static_cast<KVRIQDMSet*>(cluster.set),
       static_cast<KVRIContainer*>(cluster.container)},
      {"model", static_cast<KVRIQDMSet*>(b.AnnotationSet(ProductRef{model}, "ISO")), nullptr},
      {"none", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KVRIContainer_var container;
    EXPECT_EQ(services->GetTolContFromElement(c.element, container.OutTyped()),
              c.container ? S_OK : E_FAIL);
    EXPECT_TRUE(c.container ? KVRComCmp(container, c.container) : !container);
  }
  assembly->SetAssembly(false);
  KVRIContainer_var container;
  EXPECT_EQ(services->GetTolContFromElement(static_cast<KVRISpecObject*>(part.part),
                                            container.OutTyped()),
            S_OK);
  EXPECT_TRUE(
      KVRComCmp(container, static_cast<KVRIContainer*>(AnnotationContainer::Of(part.document))));
}

TEST_F(ClusterServices, NullArgumentsFail) {
  unsigned char flag = 7;
  EXPECT_EQ(services->ProdHasACluster(nullptr, flag, nullptr), E_FAIL);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(services->AreWeInClusterMode(nullptr, flag), E_FAIL);
  EXPECT_EQ(services->GetClusterSetFromElement(nullptr, nullptr), E_FAIL);
  KVRDocument* document = nullptr;
  EXPECT_EQ(services->GetRootDoc(nullptr, document), E_FAIL);
}

} // namespace
