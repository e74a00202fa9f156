// The cluster services: the document kinds that InWhichDoc and KindOfContext tell apart, the
// chain that decides the cluster mode of a product, and failures of the host's cluster
// queries, which are cleared and read as "not found".
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "om/KVRObject.h"
#include "product/KVRIPrdAppFactory.h"
#include "product/KVRIPrdPointing.h"
#include "om/IID.h"
#include "product/AppFactory.h"
#include "services/KVRTPSClusterServices.h"
#include "system/KVRError.h"
#include "system/KVRSysLog.h"
#include "tolerancing/AnnotationContainer.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRComponentTables.h"
#include "ttrs/TTRSContainer.h"
#include "vis/KVRPathElement.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

// See tests/services/ServicesFixture.h: a false maybe-uninitialized report of g++ 12.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using namespace kvrhost;

namespace {

// Drives the component with number 46 against models put together by ModelBuilder. The
// ClusterServices fixture makes the component and a small assembly, and its helpers preload the
// out argument with a value that no expected answer uses, so a result left unwritten shows.
// LinkInClusterCtx adds a pick path and the two out objects of AddLinkInClusterCtx; LinkOfAFace
// ends its paths in a face, from which a link object can be made. Order matters inside the tests:
// a cluster, set, container or session setting added by one step changes the answers of the steps
// after it.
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

  // The kind starts at -1, so the value returned was written by the call. This holds on failure
  // too: Kind(nullptr, E_FAIL) is expected to give KVRQDMDocCtxNone, not -1.
  KVRQDMDocCtxType Kind(KVRBaseUnknown* iElement, HRESULT iExpected = S_OK) {
    auto kind = static_cast<KVRQDMDocCtxType>(-1);
    EXPECT_EQ(services->InWhichDoc(iElement, kind), iExpected);
    return kind;
  }
  // The counterpart of Kind for products. The expected result has no default here, because the
  // kind can be KVRQDMDocCtxNone on a failing call and each caller has to say which result it
  // wants.
  KVRQDMDocCtxType Context(kvrhost::Product* iProduct, HRESULT iExpected) {
    auto kind = static_cast<KVRQDMDocCtxType>(-1);
    EXPECT_EQ(services->KindOfContext(iProduct, kind), iExpected);
    return kind;
  }
  HRESULT ClusterMode(kvrhost::Product* iProduct, unsigned char& oMode) {
    // Neither 0 nor 1, so a mode of 0 after the call proves that the call wrote it, also when it
    // fails.
    oMode = 7;
    return services->AreWeInClusterMode(iProduct, oMode);
  }

  // Members are destroyed in reverse order, so the builder, declared first, outlives the handle of
  // the component and the references to the part and the product.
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
  // A second request must give another object, so nothing may rely on the component being shared
  // between callers.
  EXPECT_FALSE(KVRComCmp(services, other));
}

TEST_F(ClusterServices, InWhichDocTellsTheDocumentKinds) {
  kvrhost::Document* process = b.OtherDocument("KVRProcess", "Line.KVRProcess");
  kvrhost::Document* model = b.OtherDocument("model", "Old.model");
  kvrhost::Document* catalog = b.OtherDocument("catalog", "Parts.catalog");
  // The product has a cluster and, further down, also a set of its own. That set must still read
  // as a product's: the place of the element decides, not whether its product has a cluster.
  ClusterRef cluster = b.Cluster(product, "Assembly");
  // The same sort of container gives two answers: a cluster's TTRS container reads as cluster,
  // while a part's reads as no known kind.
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
  // Attach takes over the reference that new gave, so the handle owns the feature and the raw
  // pointer stays usable as long as the handle holds it.
  free.Attach(light);
  EXPECT_EQ(Kind(free), KVRQDMDocCtxNone);
  // The marker is the one thing that changes between the two calls. It alone turns the answer for
  // an element outside any container from none into product.
  light->AddMarker(kLightSet);
  EXPECT_EQ(Kind(free), KVRQDMDocCtxProduct);
  EXPECT_EQ(Kind(nullptr, E_FAIL), KVRQDMDocCtxNone);
}

TEST_F(ClusterServices, KindOfContextOfProducts) {
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxPart);
  EXPECT_EQ(Context(product.product, S_OK), KVRQDMDocCtxProduct);
  // The applicative container is added after the first check, so the same product moves from part
  // to assembly part.
  b.QylOKB(part.document);
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxAssemblyPart);
  b.Cluster(product, "Assembly");
  EXPECT_EQ(Context(product.product, S_OK), KVRQDMDocCtxCluster);
  EXPECT_EQ(Context(nullptr, E_FAIL), KVRQDMDocCtxNone);
  ProductRef other = b.Product("Catalog");
  other.product->SetOwnerDocument(b.OtherDocument("catalog", "Parts.catalog"));
  // For a document of another kind this call fails, whereas InWhichDoc returns S_OK with the same
  // KVRQDMDocCtxNone. A caller that looks at the kind alone cannot tell the two apart.
  EXPECT_EQ(Context(other.product, E_FAIL), KVRQDMDocCtxNone);
}

// Products of process and light "model" documents have the kind of their document, cluster
// or not, and only a process context may be in cluster mode.
TEST_F(ClusterServices, KindOfContextOfProcessAndModelDocuments) {
  ProductRef process = b.Product("Line");
  process.product->SetOwnerDocument(b.OtherDocument("KVRProcess", "Line.KVRProcess"));
  ProductRef model = b.Product("Old");
  model.product->SetOwnerDocument(b.OtherDocument("model", "Old.model"));
  EXPECT_EQ(Context(process.product, S_OK), KVRQDMDocCtxProcess);
  EXPECT_EQ(Context(model.product, S_OK), KVRQDMDocCtxModel);

  b.Cluster(process, "Line");
  b.Cluster(model, "Old");
  EXPECT_EQ(Context(process.product, S_OK), KVRQDMDocCtxProcess);
  EXPECT_EQ(Context(model.product, S_OK), KVRQDMDocCtxModel);
  unsigned char mode = 0;
  EXPECT_EQ(ClusterMode(process.product, mode), S_OK);
  EXPECT_EQ(mode, 1);
  // The model's product has a cluster as well, yet the mode call fails and the flag goes back to
  // 0: the kind of context is judged before the cluster counts.
  EXPECT_EQ(ClusterMode(model.product, mode), E_FAIL);
  EXPECT_EQ(mode, 0);
}

TEST_F(ClusterServices, QylAndOkbPartsFollowTheApplicativeContainer) {
  unsigned char flag = 7;
  KVRUnicodeString text("kept");
  // Without the container the two queries differ: this one fails, while IsAnQYLPart succeeds with
  // the flag at 0. The flag is 0 in both cases, so the result code carries the difference.
  EXPECT_EQ(services->IsAnOKBPart(static_cast<KVRISpecObject*>(part.part), flag, text), E_FAIL);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(services->IsAnQYLPart(part.product, flag), S_OK);
  EXPECT_EQ(flag, 0);
  QylOKBContainer* okb = b.QylOKB(part.document);
  EXPECT_EQ(services->IsAnOKBPart(static_cast<KVRISpecObject*>(part.part), flag, text), S_OK);
  EXPECT_EQ(flag, 1);
  // The text argument keeps what the caller had in it, even when the call succeeds.
  EXPECT_TRUE(text == KVRUnicodeString("kept"));
  // The container now reports a failure together with a flag of 1. That flag must not reach the
  // caller: one query passes the failure on, the other turns it into a plain no, and both write 0.
  okb->SetAnswer(E_FAIL, 1);
  EXPECT_EQ(services->IsAnOKBPart(static_cast<KVRISpecObject*>(part.part), flag, text), E_FAIL);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(services->IsAnQYLPart(part.product, flag), S_OK);
  EXPECT_EQ(flag, 0);
}

TEST_F(ClusterServices, ClusterModeChain) {
  unsigned char mode = 0;
  // A part's product is refused outright; the chain below applies to the assembly.
  EXPECT_EQ(ClusterMode(part.product, mode), E_FAIL);
  EXPECT_EQ(mode, 0);
  // Without cluster or stored set, the persistency of the document decides.
  EXPECT_EQ(ClusterMode(product.product, mode), S_OK);
  EXPECT_EQ(mode, 0);
  // With persistency 2 the file mode is ignored: 2/0 and 2/1 both give 0. With persistency 1 it is
  // the answer: 1/1 gives 1 and 1/0 gives 0. The session switch raises 2/0 and 1/0 to 1, but it
  // does not rescue a file mode query that fails, as the last row shows.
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
    // Set anew for every row, since the setting stays in the session and would carry over to the
    // next one.
    Session::Current()->Project("KVRClusterFileMode", 0, c.fileSwitch);
    EXPECT_EQ(ClusterMode(product.product, mode), c.result);
    EXPECT_EQ(mode, c.flag);
  }
  // The switch and the persistency go back to values that gave 0 in the first row, so the 1
  // expected next can come from the cluster alone.
  Session::Current()->Project("KVRClusterFileMode", 0, false);
  product.document->SetPersistency(2, 0);
  b.Cluster(product, "Assembly");
  EXPECT_EQ(ClusterMode(product.product, mode), S_OK);
  EXPECT_EQ(mode, 1);
  // This setting outranks the cluster: the product that has just answered 1 now fails with 0.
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
  // The null is skipped and the part feature is the entry that counts. As it is no annotation set,
  // the real set behind it is not looked at and the cluster gives 1.
  EXPECT_EQ(ClusterMode(product.product, mode), S_OK);
  EXPECT_EQ(mode, 1);
  ProductRef second = b.Product("Second");
  b.Cluster(second, "Second");
  // Here the first entry after the null is a set, so the answer is 0 although this product has a
  // cluster too. The set was made for the other product; being stored here is what matters.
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
  // The answer has to be the very set that the cluster lists first, compared as an object and not
  // by name.
  EXPECT_TRUE(KVRComCmp(set, static_cast<KVRIOmiSet*>(cluster.cluster->Sets()[0].get())));
  unsigned char has = 0;
  KVRIOmiCluster_var ofProduct;
  EXPECT_EQ(services->ProdHasACluster(product.product, has, ofProduct.OutTyped()), S_OK);
  EXPECT_EQ(has, 1);
  EXPECT_TRUE(KVRComCmp(ofProduct, found));
  // A product without a cluster is a normal answer here, S_OK with 0, and the out cluster may be
  // null. GetClusterFromElement reports the same situation as a failure.
  EXPECT_EQ(services->ProdHasACluster(part.product, has, nullptr), S_OK);
  EXPECT_EQ(has, 0);
  EXPECT_EQ(
      services->GetClusterFromElement(static_cast<KVRISpecObject*>(part.part), found.OutTyped()),
      E_FAIL);
  // The handle held a cluster from the successful call above; the failing one must leave it empty,
  // so that no stale cluster is used.
  EXPECT_FALSE(found);
}

TEST_F(ClusterServices, TwoTolerancingSetsAreNoClusterSet) {
  // The last argument gives the cluster two tolerancing sets. With one set the same query
  // succeeds; with two there is no single answer, so it fails and leaves the handle empty.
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
  // The element lives in the cluster, but its root is the document of the product that owns the
  // cluster.
  EXPECT_EQ(document, static_cast<KVRDocument*>(product.document));
  EXPECT_EQ(services->GetRootDoc(static_cast<KVRISpecObject*>(part.part), document), S_OK);
  EXPECT_EQ(document, static_cast<KVRDocument*>(part.document));
  KVRISpecObject_var free;
  free.Attach(new Feature("KVRFree", "Free"));
  EXPECT_EQ(services->GetRootDoc(free, document), E_FAIL);
  // The pointer still held the part's document from the call before, so null shows that a failure
  // resets it.
  EXPECT_EQ(document, nullptr);
}

TEST_F(ClusterServices, FailingClusterQueriesAreClearedAndReadAsNotFound) {
  ClusterRef cluster = b.Cluster(product, "Assembly");
  // From here on the host's cluster calls fail, although the cluster exists, until the fault is
  // cleared at the end of the test.
  Session::Current()->Faults().Fail(FaultPoint::ClusterCall);
  KVRBaseUnknown* element = static_cast<KVRIQDMSet*>(cluster.set);
  // The cluster document is a product document: without its cluster that is what shows.
  EXPECT_EQ(Kind(element), KVRQDMDocCtxProduct);
  // The error raised by the host must not stay behind as the last error, where a later caller
  // could take it for its own. The check is repeated after the queries that follow.
  EXPECT_EQ(KVRError::GetLastError(), nullptr);
  unsigned char has = 7;
  // The failed query looks like a product without a cluster: S_OK with the flag at 0.
  // GetClusterFromElement below answers E_FAIL instead, just as it does for an element outside a
  // cluster.
  EXPECT_EQ(services->ProdHasACluster(product.product, has, nullptr), S_OK);
  EXPECT_EQ(has, 0);
  EXPECT_EQ(KVRError::GetLastError(), nullptr);
  KVRIOmiCluster_var found;
  EXPECT_EQ(services->GetClusterFromElement(element, found.OutTyped()), E_FAIL);
  EXPECT_EQ(KVRError::GetLastError(), nullptr);
  EXPECT_EQ(Context(product.product, S_OK), KVRQDMDocCtxProduct);
  Session::Current()->Faults().Clear(FaultPoint::ClusterCall);
  // The same element reads as cluster again, so the wrong answer was not remembered anywhere.
  EXPECT_EQ(Kind(element), KVRQDMDocCtxCluster);
}

TEST_F(ClusterServices, TPSSetOfAnElement) {
  kvrhost::AnnotationSet* first = b.AnnotationSet(part, "ISO");
  // A second set in the part's document makes the first row meaningful: the earlier set must be
  // taken, and two sets are no failure for a part as they are for a cluster.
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
    // A null set in the table stands for an expected failure, after which the handle must be
    // empty.
    EXPECT_TRUE(c.set ? KVRComCmp(set, static_cast<KVRIQDMSet*>(c.set)) : !set);
  }
  KVRIQDMSet_var set;
  EXPECT_EQ(services->GetTPSSetFromElement(nullptr, set.OutTyped()), E_FAIL);
  // The part has a set, as the table showed, so the null out argument alone makes this call fail.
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
  // The holder takes over the first reference of the new set and gives it back when the test ends.
  KVRBaseUnknown_var holder;
  auto* extra = new kvrhost::AnnotationSet("Annotation Set.2", "ISO");
  holder.Attach(static_cast<KVRIQDMSet*>(extra));
  // This cluster has a single tolerancing set, so the second annotation set in its container is
  // what makes the query fail. The two halves of the test thus check the two conditions apart.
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
  // The set stays the same and only its assembly mark changes; both the element query and the
  // product query follow it.
  assembly->SetAssembly(true);
  EXPECT_EQ(Kind(feature), KVRQDMDocCtxAssemblyPart);
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxAssemblyPart);
  // With two sets the product's sets no longer tell; the applicative container does.
  b.AnnotationSet(part, "ASME");
  // The first set is still marked as an assembly set, yet the answer falls back to part, because
  // two sets no longer decide and the document has no applicative container yet.
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxPart);
  b.QylOKB(part.document);
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxAssemblyPart);
}

TEST_F(ClusterServices, OneRegularSetOfAPartDecidesAlone) {
  b.AnnotationSet(part, "ISO");
  b.QylOKB(part.document);
  // The container alone would make this an assembly part, as it does for a part with no set or
  // with two. One set without the assembly mark comes first and settles it as a part.
  EXPECT_EQ(Context(part.product, S_OK), KVRQDMDocCtxPart);
}

TEST_F(ClusterServices, AnnotationContainerOfAnElement) {
  kvrhost::Document* process = b.OtherDocument("KVRProcess", "Line.KVRProcess");
  kvrhost::Document* model = b.OtherDocument("model", "Old.model");
  ClusterRef cluster = b.Cluster(product, "Assembly");
  kvrhost::AnnotationSet* assembly = b.AnnotationSet(part, "ISO");
  // Marked before the table runs, so the first row covers an assembly part; the mark is taken off
  // after the loop to cover a regular part with the same container.
  assembly->SetAssembly(true);
  const struct {
    const char* what;
    KVRBaseUnknown* element;
    // Null means that the call must fail and leave the handle empty. A model document is such a
    // case even though it has an annotation set.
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
  // The element and the out argument are both null, so the call must refuse without writing
  // through the out pointer.
  EXPECT_EQ(services->GetClusterSetFromElement(nullptr, nullptr), E_FAIL);
  KVRDocument* document = nullptr;
  EXPECT_EQ(services->GetRootDoc(nullptr, document), E_FAIL);
  // The out flag or kind is reset before the argument check.
  flag = 7;
  EXPECT_EQ(services->IsAnQYLPart(nullptr, flag), E_FAIL);
  EXPECT_EQ(flag, 0);
  flag = 7;
  KVRUnicodeString text;
  EXPECT_EQ(services->IsAnOKBPart(nullptr, flag, text), E_FAIL);
  EXPECT_EQ(flag, 0);
  KVRQDMDocCtxType kind = KVRQDMDocCtxCluster;
  EXPECT_EQ(services->KindOfContext(nullptr, kind), E_FAIL);
  EXPECT_EQ(kind, KVRQDMDocCtxNone);
  // The kind is set to a real value again, since the call before left it at the value expected
  // here and an unwritten result would pass.
  kind = KVRQDMDocCtxCluster;
  EXPECT_EQ(services->InWhichDoc(nullptr, kind), E_FAIL);
  EXPECT_EQ(kind, KVRQDMDocCtxNone);
  KVRIOmiCluster_var cluster;
  EXPECT_EQ(services->GetClusterFromElement(nullptr, cluster.OutTyped()), E_FAIL);
  EXPECT_FALSE(cluster);
  KVRIContainer_var container;
  EXPECT_EQ(services->GetTolContFromElement(nullptr, container.OutTyped()), E_FAIL);
  EXPECT_FALSE(container);
}

// A pick path in the assembly, root product down to a face's surface, and the out arguments
// of AddLinkInClusterCtx.
class LinkInClusterCtx : public ClusterServices {
protected:
  LinkInClusterCtx() {
    // The part needs real geometry before the path is built, since the last path element is the
    // surface under the face named "Top".
    Body* body = TTRSBuilder::Geometry(part).PrismaticBracket({40, 20, 10}, KVRMathPoint());
    surface = body->FindFace("Top")->Support();
    instance = product.product->Instances().front();
    path.Attach(new KVRPathElement);
    // The inner cast names the interface through which the object is passed, and the outer one
    // brings the entries to a single type, as a braced list in a range loop requires. The path has
    // four elements, at indexes 0 to 3.
    for (KVRBaseUnknown* element :
         {static_cast<KVRBaseUnknown*>(static_cast<KVRIProduct*>(product.product)),
          static_cast<KVRBaseUnknown*>(static_cast<KVRIProduct*>(instance)),
          static_cast<KVRBaseUnknown*>(static_cast<KVRISpecObject*>(part.part)),
          static_cast<KVRBaseUnknown*>(surface)})
      path->AddChildElement(element);
  }
  // Both raw pointers own a reference when they are set. They are released here, before the base
  // class destroys the component and the builder.
  ~LinkInClusterCtx() override {
    ReleaseInterfacePtr(pointing);
    ReleaseInterfacePtr(link);
  }

  // The call, with the returned path held.
  KVRPathElement_var Call(KVRPathElement* iPath, KVRIProduct* iProduct) {
    KVRPathElement_var answer;
    // The call returns the path with a reference added for the caller. Attach takes that one over
    // without adding another, so the count falls back when the answer goes away.
    answer.Attach(services->AddLinkInClusterCtx(iPath, pointing, iProduct, link));
    return answer;
  }
  // Joins the late types from root to leaf with slashes, so one string comparison checks both the
  // length and the order of a path.
  static std::string Types(KVRPathElement* iPath) {
    std::string types;
    for (int i = 0; i < iPath->GetSize(); ++i)
      types += std::string(i ? "/" : "") + (*iPath)[i]->IsA();
    return types;
  }

  Geometry* surface = nullptr;
  ProductInstance* instance = nullptr;
  KVRPathElement_var path;
  // In and out argument: the call may release what it finds here and put a new object in its
  // place, so whatever a test stores must come with a reference of its own.
  KVRIPrdPointing* pointing = nullptr;
  KVRBaseUnknown* link = nullptr;
};

TEST_F(LinkInClusterCtx, NullPathIsReportedAndAnswersNull) {
  // The log is emptied first, so that the entry found afterwards comes from this call.
  kvrhost::ClearLog();
  EXPECT_FALSE(Call(nullptr, product.product));
  ASSERT_FALSE(kvrhost::LogEntries().empty());
  EXPECT_NE(kvrhost::LogEntries().back().text.find("ON POINTER :  [File"), std::string::npos);
  EXPECT_EQ(pointing, nullptr);
  EXPECT_EQ(link, nullptr);
}

TEST_F(LinkInClusterCtx, PointingOnTheClusterAnnotationObjectReplacesTheLeafsFather) {
  ClusterRef cluster = b.Cluster(product, "Assembly");
  // Taken before the call, because the answer is the same path object with one more reference. A
  // copy, or a missing reference, would show in the two checks below.
  const unsigned long held = path.get()->RefCount();
  KVRPathElement_var answer = Call(path, product.product);
  ASSERT_EQ(answer.get(), path.get());
  EXPECT_EQ(path.get()->RefCount(), held + 1);
  ASSERT_NE(pointing, nullptr);
  KVRBaseUnknown_var pointed;
  ASSERT_EQ(pointing->GetPointedObject(pointed.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(pointed, static_cast<KVRIQDMSet*>(cluster.set)));
  // The part feature and the surface below it gave way to the pointing object.
  EXPECT_EQ(Types(path), "KVRPrdProduct/KVRPrdInstance/KVRPrdPointing");
  EXPECT_TRUE(KVRComCmp((*path)[2], pointing));
  // A surface is geometry but no linkable object, so no link object is made.
  EXPECT_EQ(link, nullptr);
}

TEST_F(LinkInClusterCtx, APreviousPointingIsReleasedForTheNewOne) {
  ClusterRef cluster = b.Cluster(product, "Assembly");
  KVRBaseUnknown_var factoryObject;
  // The factory interface is reached through a bare object that carries the factory's late type,
  // so no document is needed to get at it.
  factoryObject.Attach(new KVRObject("KVRPrdAppFactory"));
  KVRIPrdAppFactory_var factory(factoryObject.get());
  KVRBaseUnknown_var previous;
  ASSERT_EQ(
      factory->CreatePointingObject(static_cast<KVRISpecObject*>(part.part), previous.OutTyped()),
      S_OK);
  // Detach hands the temporary handle's reference to the member without releasing it. The old
  // object then has two owners, the member and the local handle, and the call has to give up the
  // member's share.
  pointing = KVRIPrdPointing_var(previous.get()).Detach();
  KVRBaseUnknown_var pointed;
  Call(path, product.product);
  ASSERT_EQ(pointing->GetPointedObject(pointed.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(pointed, static_cast<KVRIQDMSet*>(cluster.set)));
  // The test's own handler is the last reference of the previous pointing object.
  EXPECT_EQ(previous.get()->RefCount(), 1u);
}

TEST_F(LinkInClusterCtx, FailedStepsStillChangeThePathWhenThereIsAPointing) {
  b.Cluster(product, "Assembly");
  // A path without product and geometry elements: the link steps fail at once.
  KVRPathElement_var bare;
  bare.Attach(new KVRPathElement);
  bare->AddChildElement(static_cast<KVRISpecObject*>(part.part));
  // The leaf is an annotation set and its father the part feature. Replacing the father drops the
  // leaf with it, so the two elements become the single pointing object.
  bare->AddChildElement(static_cast<KVRIQDMSet*>(b.AnnotationSet(part, "ISO")));
  KVRPathElement_var answer = Call(bare, product.product);
  ASSERT_EQ(answer.get(), bare.get());
  ASSERT_NE(pointing, nullptr);
  EXPECT_EQ(Types(bare), "KVRPrdPointing");
  EXPECT_EQ(link, nullptr);
}

TEST_F(LinkInClusterCtx, WithoutPointingThePathStaysAsItWas) {
  // A null product has no annotation object, so no pointing object.
  KVRPathElement_var answer = Call(path, nullptr);
  ASSERT_EQ(answer.get(), path.get());
  EXPECT_EQ(pointing, nullptr);
  EXPECT_EQ(Types(path), "KVRPrdProduct/KVRPrdInstance/KVRPrtPart/" + std::string(surface->IsA()));
  // A one-element path has no father to replace.
  KVRPathElement_var single;
  single.Attach(new KVRPathElement);
  single->AddChildElement(static_cast<KVRIProduct*>(product.product));
  b.Cluster(product, "Assembly");
  answer = Call(single, product.product);
  // The cluster exists now, so a pointing object is made and handed out, but with a path size of 1
  // there is no father's place to put it in.
  EXPECT_NE(pointing, nullptr);
  EXPECT_EQ(Types(single), "KVRPrdProduct");
}

// A pick path down to a face of the part (root product, instance, part feature, face) and the
// link object that AddLinkInClusterCtx makes of it.
class LinkOfAFace : public LinkInClusterCtx {
protected:
  LinkOfAFace() {
    // The base constructor has already built the body, so the part's first body has the face.
    // Unlike the surface that ends the inherited path, the face itself can be linked.
    face = TTRSBuilder::Container(part)->Geometry().Bodies().front()->FindFace("Top");
  }

  // Puts together a fresh path for each call, because AddLinkInClusterCtx changes the path it is
  // given. The instance comes from the caller, as its name and its reference decide which instance
  // the link goes through.
  KVRPathElement_var FacePath(kvrhost::Product* iRoot, ProductInstance* iInstance) {
    KVRPathElement_var facePath;
    facePath.Attach(new KVRPathElement);
    facePath->AddChildElement(static_cast<KVRIProduct*>(iRoot));
    facePath->AddChildElement(static_cast<KVRIProduct*>(iInstance));
    facePath->AddChildElement(static_cast<KVRISpecObject*>(part.part));
    facePath->AddChildElement(static_cast<KVRFace*>(face));
    return facePath;
  }
  // The link object written out, or null when there is none.
  LinkObject* Made() const { return link ? dynamic_cast<LinkObject*>(link->GetImpl()) : nullptr; }
  // A link object of the factory's own, given to the call as the previous out link object.
  KVRBaseUnknown_var PreviousLink() {
    KVRBaseUnknown_var factoryObject;
    factoryObject.Attach(new KVRObject("KVRPrdAppFactory"));
    KVRIPrdAppFactory_var factory(factoryObject.get());
    KVRBaseUnknown_var previous;
    EXPECT_EQ(factory->CreateLinkObject(instance, static_cast<KVRILinkableObject*>(part.part),
                                        previous.OutTyped()),
              S_OK);
    link = previous.get();
    // The member needs its own reference beside the one in the returned handle, so the count is 2.
    // It drops to 1 if the call replaces the link object and stays at 2 if it keeps it.
    link->AddRef();
    return previous;
  }

  Face* face = nullptr;
};

TEST_F(LinkOfAFace, LinkIsMadeThroughTheOwnersInstanceNamedLikeThePathProduct) {
  // The cluster's owner holds two instances of the part; the path passes through an instance
  // of the owner that bears the second one's name.
  ProductRef sub = b.Product("Sub");
  b.Instance(sub, part, "Bracket.1");
  ProductInstance* named = b.Instance(sub, part, "Bracket.2");
  // This instance refers to the sub-assembly, not to the part; it shares just the name "Bracket.2"
  // with an instance inside it.
  ProductInstance* through = b.Instance(product, sub, "Bracket.2");
  b.Cluster(sub, "Sub");
  KVRBaseUnknown_var previous = PreviousLink();
  KVRPathElement_var facePath = FacePath(product.product, through);
  KVRPathElement_var answer = Call(facePath, sub.product);
  ASSERT_EQ(answer.get(), facePath.get());
  ASSERT_NE(Made(), nullptr);
  EXPECT_NE(link, previous.get());
  // Both instances in the sub-assembly refer to the same part, so the reference cannot choose
  // between them. The name can: "Bracket.2" on the path selects the second one, not "Bracket.1".
  EXPECT_TRUE(KVRComCmp(Made()->Instance(), static_cast<KVRIProduct*>(named)));
  EXPECT_TRUE(KVRComCmp(Made()->Pointed(), static_cast<KVRFace*>(face)));
  // The call released the previous link object: the test's handler is its last reference.
  EXPECT_EQ(previous.get()->RefCount(), 1u);
}

TEST_F(LinkOfAFace, WithoutAnInstanceOfThatNameTheOwnersInstanceOfTheReferenceIsTaken) {
  // The face is picked through an instance of another assembly; the cluster's owner holds the
  // part as "Bracket.1".
  ProductRef other = b.Product("Other");
  ProductInstance* elsewhere = b.Instance(other, part, "Bracket.7");
  b.Cluster(product, "Assembly");
  KVRPathElement_var facePath = FacePath(other.product, elsewhere);
  Call(facePath, product.product);
  ASSERT_NE(Made(), nullptr);
  // "Bracket.7" is unknown to the cluster's owner, so the search by name finds nothing. The
  // reference of that instance is the part, which the owner holds as "Bracket.1", and this is the
  // instance the link goes through.
  EXPECT_TRUE(KVRComCmp(Made()->Instance(), static_cast<KVRIProduct*>(instance)));
  EXPECT_TRUE(KVRComCmp(Made()->Pointed(), static_cast<KVRFace*>(face)));
  EXPECT_NE(pointing, nullptr);
}

TEST_F(LinkOfAFace, NoInstanceOfTheOwnerKeepsThePreviousLinkObject) {
  // The owner holds no instance of the path product's name, nor of its reference.
  ProductRef sub = b.Product("Sub");
  b.Instance(sub, part, "Bracket.1");
  // Neither search can succeed: the sub-assembly has "Bracket.1" but no "Sub.1", and the reference
  // of this instance is the sub-assembly itself, which it does not hold.
  ProductInstance* through = b.Instance(product, sub, "Sub.1");
  b.Cluster(sub, "Sub");
  KVRBaseUnknown_var previous = PreviousLink();
  KVRPathElement_var facePath = FacePath(product.product, through);
  Call(facePath, sub.product);
  EXPECT_EQ(link, previous.get());
  // One reference belongs to the local handle and one to the member, so the call neither released
  // the old link object nor added to its count.
  EXPECT_EQ(previous.get()->RefCount(), 2u);
  // The path still takes the pointing object in place of the leaf's father.
  EXPECT_EQ(Types(facePath), "KVRPrdProduct/KVRPrdInstance/KVRPrdPointing");
}

} // namespace
