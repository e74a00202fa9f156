/*
 * Finds out in which kind of context an element or a product lives, and from that its annotation
 * set, its container and its root document. The cluster lookups share one chain: element,
 * container, cluster set, cluster, and for some answers the plug and the product that owns it.
 * InWhichDoc classifies elements for GetTolContFromElement and GetRootDoc, while KindOfContext
 * classifies products for AreWeInClusterMode. AddLinkInClusterCtx uses the same chain to build
 * pointing and link objects and then changes the caller's path in place.
 */
#include "services/KVRTPSClusterServices.h"

#include "common/KVRAssertionReport.h"
#include "feature/ApplicativeContainer.h"
#include "feature/KVRIContainer.h"
#include "feature/KVRILinkableObject.h"
#include "feature/KVRIOmiCluster.h"
#include "feature/KVRIOsmExtendable.h"
#include "feature/KVRIPrdPLMPersistency.h"
#include "feature/KVRISpecAttrAccess.h"
#include "feature/KVRISpecObject.h"
#include "feature/KVRIZqmQylInformation.h"
#include "feature/KVROmbClusterPublicService.h"
#include "geometry/KVRGeometry.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRObject.h"
#include "om/KVRRegistration.h"
#include "product/KVRIPrdAppFactory.h"
#include "product/KVRIPrdPointing.h"
#include "product/KVRIProduct.h"
#include "product/KVRPrdServices.h"
#include "system/KVRError.h"
#include "system/KVRTPSCheckProject.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMDocument.h"
#include "tolerancing/KVRIQDMServicesContainers.h"
#include "tolerancing/KVRIQDMSet.h"
#include "vis/KVRPathElement.h"

#include <memory>

namespace {

// These names are matched by their spelling. A changed one raises no error at build time; the
// lookup simply finds nothing.
constexpr const char* kToleranceSetName = "Tolerancing";
constexpr const char* kTTRSContainerType = "KVRTTRSCont";
constexpr const char* kQylOKBContainer = "KVRQylOKBCont";
constexpr const char* kProductExtension = "KVRTPSExtension#1@TTRSCont.feat";
constexpr const char* kStoredSets = "TPSSets";
constexpr const char* kNoClusterCapability = "No_QDM_TP_Q3J_Capability";
constexpr const char* kClusterFileMode = "KVRClusterFileMode";
constexpr const char* kPrivateSet = "KVRITPSPrivateSet";
constexpr int kAnnotationModelManager = 23;
constexpr const char* kAppFactoryType = "KVRPrdAppFactory";
// A light annotation set outside any container.
constexpr IID kITPSLightSet = KVR_IID("{66664499-6EA0-41CF-9582-10E11DE95351}");

// A failure of the host's cluster services means "not found": its error is not kept.
HRESULT Cleared(HRESULT iResult) {
  // The result passes through unchanged, so a call can be wrapped here and still be tested with
  // FAILED or SUCCEEDED.
  if (FAILED(iResult))
    KVRError::KVRCleanLastError();
  return iResult;
}

// The document of an element through its linkable object, or null.
KVRDocument* DocumentOf(KVRBaseUnknown* iElement) {
  KVRILinkableObject_var linkable(iElement);
  return linkable ? linkable->GetLinkDocument() : nullptr;
}

// The kind of a document among the four the services tell apart; None for any other.
KVRQDMDocCtxType DocumentKind(KVRDocument* iDocument) {
  if (!iDocument)
    return KVRQDMDocCtxNone;
  // The tests run in order and the first match wins, so a type derived from two of these kinds
  // would take the earlier one.
  if (iDocument->IsAKindOf("KVRPart"))
    return KVRQDMDocCtxPart;
  if (iDocument->IsAKindOf("KVRProduct"))
    return KVRQDMDocCtxProduct;
  if (iDocument->IsAKindOf("KVRProcess"))
    return KVRQDMDocCtxProcess;
  if (iDocument->IsAKindOf("model"))
    return KVRQDMDocCtxModel;
  return KVRQDMDocCtxNone;
}

// The cluster set of a TTRS container; null for any other container or when the container
// belongs to no cluster.
KVRIOmiSet_var ClusterSetOfContainer(KVRIContainer* iContainer) {
  KVRIOmiSet_var set;
  // The type test is made on the implementation object, as a container of another type has no
  // cluster set to offer here.
  if (!iContainer || !iContainer->GetImpl() ||
      !iContainer->GetImpl()->IsAKindOf(kTTRSContainerType))
    return set;
  // The result is dropped on purpose: after a failure the set is still null, and null is the
  // answer for "no cluster".
  Cleared(KVROmbClusterPublicService::GetSet(iContainer, set.OutTyped()));
  return set;
}

// The cluster that owns a set, or null.
KVRIOmiCluster_var ClusterOfSet(KVRIOmiSet* iSet) {
  KVRIOmiCluster_var cluster;
  if (iSet)
    Cleared(iSet->GetCluster(cluster.OutTyped()));
  return cluster;
}

// The owner of a cluster's plug as a product, or null.
KVRIProduct_var PlugOwnerOf(KVRIOmiCluster* iCluster) {
  KVRIOmiClusterPlug_var plug;
  // No cluster, a failed call and a missing plug all end in the same null product.
  if (!iCluster || FAILED(Cleared(iCluster->GetPlug(plug.OutTyped()))) || !plug)
    return KVRIProduct_var();
  KVRBaseUnknown_var owner;
  Cleared(KVROmbClusterPublicService::GetOwnerForPlug(plug, owner.OutTyped()));
  return KVRIProduct_var(owner.get());
}

// The flag of the "KVRQylOKBCont" container of the element's document.
HRESULT QylInformation(KVRBaseUnknown* iElement, unsigned char& oFlag, KVRUnicodeString& ioText) {
  KVRIContainer_var container;
  HRESULT result = KVRGetApplicativeContainer(DocumentOf(iElement), kQylOKBContainer,
                                              KVRIContainer::ClassIID, container.Out());
  // These failures leave oFlag untouched, so callers must set it to 0 beforehand, as both callers
  // here do.
  if (FAILED(result) || !container)
    return E_FAIL;
  KVRIZqmQylInformation_var information(container.get());
  if (!information)
    return E_FAIL;
  unsigned char answer = 0;
  result = information->GetQylInformation(answer, ioText);
  // The flag is only ever raised, and any nonzero answer becomes exactly 1.
  if (SUCCEEDED(result) && answer)
    oFlag = 1;
  return result;
}

// The regular sets of a list as the first method of a set lister gives them: the list, or
// null when the lister fails.
template <class List, class Lister> KVRHandler<List> RegularSets(Lister* iLister) {
  KVRHandler<List> sets;
  // Whatever a failing lister left in the handler is dropped, so callers need test only for null.
  if (iLister && FAILED(iLister->GetSetList(sets.OutTyped(), 0, 0, 0, 0)))
    sets = KVRHandler<List>();
  return sets;
}

// Item iIndex of a list asked for KVRIQDMSet into oSet.
template <class List> HRESULT SetAt(List* iList, int iIndex, KVRIQDMSet** oSet) {
  KVRHandler<typename List::Element> item;
  // Covers a null list and an index past the end alike, so callers may pass the result of
  // RegularSets without a test.
  if (!iList || FAILED(iList->Item(iIndex, item.OutTyped())) || !item)
    return E_FAIL;
  // The query adds the reference that the caller receives; the local handler releases its own.
  return KVROmxQI(item.get(), KVRIQDMSet::ClassIID, reinterpret_cast<void**>(oSet));
}

// Whether a set is an assembly annotation set; the answer is that of the set's query.
HRESULT AssemblySet(KVRIQDMSet* iSet, bool& oAssembly) {
  KVRBoolean assembly = 0;
  HRESULT result = iSet->IsAssemblySet(&assembly);
  oAssembly = assembly != 0;
  return result;
}

// The container of a cluster set asked for KVRIContainer.
HRESULT ContainerOfSet(KVRIOmiSet* iSet, KVRIContainer** oContainer) {
  KVRBaseUnknown_var container;
  if (!iSet || FAILED(Cleared(iSet->GetSetContainer(container.OutTyped()))) || !container)
    return E_FAIL;
  return KVROmxQI(container, KVRIContainer::ClassIID, reinterpret_cast<void**>(oContainer));
}

} // namespace

KVRTPSClusterServices::KVRTPSClusterServices() = default;

KVRTPSClusterServices::~KVRTPSClusterServices() = default;

HRESULT KVRTPSClusterServices::GetCont(KVRBaseUnknown* iElement, KVRIContainer** oContainer) {
  if (!iElement || !oContainer)
    return E_FAIL;
  *oContainer = nullptr;
  // The element may itself be a container; only if it is not does the search go on to the
  // container of the feature.
  HRESULT result =
      KVROmxQI(iElement, KVRIContainer::ClassIID, reinterpret_cast<void**>(oContainer));
  if (SUCCEEDED(result))
    return result;
  KVRISpecObject_var feature(iElement);
  // An element that is neither container nor feature gives the failure of the first query.
  if (!feature)
    return result;
  KVRBaseUnknown_var container;
  if (FAILED(feature->GetFeatContainer(container.OutTyped())) || !container)
    return E_FAIL;
  return KVROmxQI(container, KVRIContainer::ClassIID, reinterpret_cast<void**>(oContainer));
}

bool KVRTPSClusterServices::IsHeMyAncestor(KVRISpecObject* iFeature, KVRISpecObject* iCandidate) {
  if (!iFeature || !iCandidate)
    return false;
  // The walk starts at the father, so a feature does not count as its own ancestor. For C under B
  // under A, asking about A compares B, then A, and answers true.
  KVRISpecObject_var father;
  iFeature->GetFather(father.OutTyped());
  while (father) {
    if (KVRComCmp(father, iCandidate))
      return true;
    // A fresh handler for each step: if GetFather fails or there is no father, it stays null and
    // ends the loop.
    KVRISpecObject_var next;
    father->GetFather(next.OutTyped());
    father = next;
  }
  return false;
}

HRESULT KVRTPSClusterServices::GetClusterFromElement(KVRBaseUnknown* iElement,
                                                     KVRIOmiCluster** oCluster) {
  if (!iElement || !oCluster)
    return E_FAIL;
  *oCluster = nullptr;
  KVRIContainer_var container;
  if (FAILED(GetCont(iElement, container.OutTyped())) || !container)
    return E_FAIL;
  // Null runs through both steps, so the one test below covers a container of another type, a
  // container outside any cluster and a set without one.
  KVRIOmiCluster_var cluster = ClusterOfSet(ClusterSetOfContainer(container));
  if (!cluster)
    return E_FAIL;
  *oCluster = cluster.Detach();
  return S_OK;
}

HRESULT KVRTPSClusterServices::GetClusterSetFromElement(KVRBaseUnknown* iElement,
                                                        KVRIOmiSet** oSet) {
  if (!iElement || !oSet)
    return E_FAIL;
  *oSet = nullptr;
  KVRIOmiCluster_var cluster;
  if (FAILED(GetClusterFromElement(iElement, cluster.OutTyped())) || !cluster)
    return E_FAIL;
  KVRListPtrKVRIOmiSet sets;
  // Exactly one set of that name is accepted; with none or with two there is no clear answer. This
  // list counts from 1. The set is given its own reference for the caller, since the list releases
  // its references on return.
  if (FAILED(Cleared(cluster->GetSetsByName(kToleranceSetName, nullptr, sets))) ||
      sets.Size() != 1 || !sets[1])
    return E_FAIL;
  *oSet = sets[1].get();
  (*oSet)->AddRef();
  return S_OK;
}

HRESULT KVRTPSClusterServices::ProdHasACluster(KVRIProduct* iProduct, unsigned char& oHasCluster,
                                               KVRIOmiCluster** oCluster) {
  oHasCluster = 0;
  if (oCluster)
    *oCluster = nullptr;
  KVRBaseUnknown_var product(iProduct);
  // Only a null product is an error. A product without a cluster gives S_OK with oHasCluster 0, so
  // callers must read the flag and not the result.
  if (!product)
    return E_FAIL;
  KVRIOmiClusterPlug_var plug;
  KVRIOmiCluster_var cluster;
  if (SUCCEEDED(Cleared(KVROmbClusterPublicService::GetClusterPlug(product, plug.OutTyped()))) &&
      plug)
    Cleared(plug->GetCluster(cluster.OutTyped()));
  if (cluster) {
    oHasCluster = 1;
    // The cluster is optional: KindOfContext passes null because it needs only the flag.
    if (oCluster) {
      *oCluster = cluster.Detach();
    }
  }
  return S_OK;
}

HRESULT KVRTPSClusterServices::KindOfContext(KVRIProduct* iProduct, KVRQDMDocCtxType& oKind) {
  oKind = KVRQDMDocCtxNone;
  KVRILinkableObject_var linkable(iProduct);
  if (!linkable)
    return E_FAIL;
  switch (DocumentKind(linkable->GetLinkDocument())) {
  case KVRQDMDocCtxPart: {
    oKind = KVRQDMDocCtxPart;
    // A part with one set is an assembly part when that set is an assembly set; with any other
    // count the part's applicative container tells.
    KVRIQDMAnnotationSetAccess_var access(iProduct);
    KVRIUnknownList_var sets = RegularSets<KVRIUnknownList>(access.get());
    int count = 0;
    // The count of 1 makes index 0 valid in the SetAt call below.
    if (sets && SUCCEEDED(sets->Count(&count)) && count == 1) {
      KVRIQDMSet_var set;
      bool assembly = false;
      if (SUCCEEDED(SetAt(sets.get(), 0, set.OutTyped())) && set &&
          SUCCEEDED(AssemblySet(set, assembly)) && assembly)
        oKind = KVRQDMDocCtxAssemblyPart;
      // A single set settles the matter even when it is no assembly set or its query fails; the
      // applicative container is then not asked.
      return S_OK;
    }
    unsigned char qyl = 0;
    // The result can be ignored because the method sets the flag to 0 before anything can fail.
    IsAnQYLPart(iProduct, qyl);
    if (qyl)
      oKind = KVRQDMDocCtxAssemblyPart;
    return S_OK;
  }
  case KVRQDMDocCtxProduct: {
    oKind = KVRQDMDocCtxProduct;
    unsigned char hasCluster = 0;
    HRESULT result = ProdHasACluster(iProduct, hasCluster, nullptr);
    // A cluster outranks the plain product kind, although the document itself is a product.
    if (hasCluster)
      oKind = KVRQDMDocCtxCluster;
    return result;
  }
  case KVRQDMDocCtxProcess:
    oKind = KVRQDMDocCtxProcess;
    return S_OK;
  case KVRQDMDocCtxModel:
    oKind = KVRQDMDocCtxModel;
    return S_OK;
  default:
    return E_FAIL;
  }
}

HRESULT KVRTPSClusterServices::InWhichDoc(KVRBaseUnknown* iElement, KVRQDMDocCtxType& oKind) {
  oKind = KVRQDMDocCtxNone;
  if (!iElement)
    return E_FAIL;
  KVRIContainer_var container;
  // The result is not needed: a null container already says that none was found.
  GetCont(iElement, container.OutTyped());
  if (!container) {
    KVRBaseUnknown_var lightSet;
    if (SUCCEEDED(KVROmxQI(iElement, kITPSLightSet, lightSet.Out())) && lightSet)
      oKind = KVRQDMDocCtxProduct;
    // S_OK does not promise a known kind. An element with neither container nor light set leaves
    // with None, so callers have to look at oKind as well.
    return S_OK;
  }
  // Tested before the document type, which would otherwise classify a cluster element by the
  // document that holds it.
  if (KVRIOmiSet_var set = ClusterSetOfContainer(container)) {
    // The owner is looked up as the host does; the kind is a cluster's whatever it gives.
    KVRIProduct_var owner = PlugOwnerOf(ClusterOfSet(set));
    oKind = KVRQDMDocCtxCluster;
    return S_OK;
  }
  KVRILinkableObject_var linkable(iElement);
  if (!linkable)
    return S_OK;
  oKind = DocumentKind(linkable->GetLinkDocument());
  // Only a part can be refined further, into an assembly part.
  if (oKind != KVRQDMDocCtxPart)
    return S_OK;
  KVRIQDMSet_var set;
  // GetTPSSetFromElement must not call back into this method, or the two would recurse without
  // end. A part without a set stays a plain part.
  if (FAILED(GetTPSSetFromElement(iElement, set.OutTyped())) || !set)
    return S_OK;
  bool assembly = false;
  HRESULT result = AssemblySet(set, assembly);
  if (assembly)
    oKind = KVRQDMDocCtxAssemblyPart;
  // A failed query is returned although oKind already holds the part kind; GetTolContFromElement
  // stops on it, GetRootDoc goes by the kind.
  return result;
}

HRESULT KVRTPSClusterServices::AreWeInClusterMode(KVRIProduct* iProduct,
                                                  unsigned char& oClusterMode) {
  oClusterMode = 0;
  if (!iProduct)
    return E_FAIL;
  // The project setting rules cluster mode out before the product is examined.
  if (KVRTPSCheckProject(kNoClusterCapability, 500))
    return E_FAIL;
  KVRQDMDocCtxType kind = KVRQDMDocCtxNone;
  // A context that cannot be determined counts as "not in cluster mode" with S_OK, whereas a known
  // but unsuitable kind, such as a part or a model, is an error below.
  if (FAILED(KindOfContext(iProduct, kind)))
    return S_OK;
  if (kind != KVRQDMDocCtxProduct && kind != KVRQDMDocCtxProcess && kind != KVRQDMDocCtxCluster &&
      kind != KVRQDMDocCtxProcessOther)
    return E_FAIL;

  // A product whose first stored set is an annotation set keeps its annotations itself.
  KVRIOsmExtendable_var extendable(iProduct);
  KVRBaseUnknown_var extension;
  if (extendable &&
      SUCCEEDED(extendable->QueryExtension(kProductExtension, extension.OutTyped()))) {
    KVRISpecAttrAccess_var attributes(extension.get());
    KVRISpecAttrKey_var key;
    if (attributes)
      key.Attach(attributes->GetAttrKey(kStoredSets));
    KVRListValKVRBaseUnknown_var stored;
    // The first entry that is not null decides. With null, set, other, position 1 is skipped and
    // position 2 ends the method with mode 0. With null, other, set, position 2 ends the loop and
    // the set at position 3 is never looked at.
    if (key && SUCCEEDED(attributes->GetListFeature(key, stored)))
      for (int position = 1; position <= stored.Size(); ++position) {
        if (!stored[position])
          continue;
        if (KVRIQDMSet_var(stored[position].get()))
          return S_OK;
        break;
      }
  }

  unsigned char hasCluster = 0;
  KVRIOmiCluster_var cluster;
  ProdHasACluster(iProduct, hasCluster, cluster.OutTyped());
  // An existing cluster proves the mode, so the persistency settings are not consulted.
  if (hasCluster) {
    oClusterMode = 1;
    return S_OK;
  }

  KVRIPrdPLMPersistency_var persistency(DocumentOf(iProduct));
  if (!persistency)
    return E_FAIL;
  int mode = 2;
  if (FAILED(persistency->GetPersistencyMode(mode)))
    return E_FAIL;
  // Outside persistency mode 1 the project setting alone decides. In mode 1 either the document's
  // own file mode or the project setting is enough.
  if (mode != 1) {
    oClusterMode = KVRTPSCheckProject(kClusterFileMode, 0) ? 1 : 0;
    return S_OK;
  }
  int fileMode = 0;
  HRESULT result = persistency->GetClusterFileMode(fileMode);
  if (fileMode == 1 || KVRTPSCheckProject(kClusterFileMode, 0))
    oClusterMode = 1;
  // The result is that of reading the file mode, so it can be a failure while the project setting
  // has already raised oClusterMode to 1.
  return result;
}

HRESULT KVRTPSClusterServices::GetTPSSetFromElement(KVRBaseUnknown* iElement, KVRIQDMSet** oSet) {
  if (!iElement || !oSet)
    return E_FAIL;
  *oSet = nullptr;
  // The element may be a cluster already; otherwise its container leads to one. The failure of
  // that second search is ignored, since a null cluster selects the document branch.
  KVRIOmiCluster_var cluster(iElement);
  if (!cluster)
    GetClusterFromElement(iElement, cluster.OutTyped());
  if (!cluster) {
    // Outside a cluster: the first regular set of the element's document.
    KVRIQDMDocument_var document(DocumentOf(iElement));
    KVRITPSList_var sets = RegularSets<KVRITPSList>(document.get());
    // A null document or a failed lister gives a null list, which SetAt answers with E_FAIL.
    return SetAt(sets.get(), 0, oSet);
  }
  // In a cluster: the one private set of the container of its one "Tolerancing" set.
  KVRListPtrKVRIOmiSet clusterSets;
  if (FAILED(Cleared(cluster->GetSetsByName(kToleranceSetName, nullptr, clusterSets))) ||
      clusterSets.Size() != 1)
    return E_FAIL;
  KVRIContainer_var container;
  // ContainerOfSet also rejects a null first entry, which the size test above does not notice.
  if (FAILED(ContainerOfSet(clusterSets[1], container.OutTyped())) || !container)
    return E_FAIL;
  KVRIUnknownList_var members;
  int count = 0;
  if (FAILED(container->ListMembersHere(kPrivateSet, members.OutTyped())) || !members ||
      FAILED(members->Count(&count)) || count != 1)
    return E_FAIL;
  // The member list counts from 0, unlike the cluster's list of sets above, whose first item is 1.
  return SetAt(members.get(), 0, oSet);
}

HRESULT KVRTPSClusterServices::GetTolContFromElement(KVRBaseUnknown* iElement,
                                                     KVRIContainer** oContainer) {
  if (!iElement || !oContainer)
    return E_FAIL;
  *oContainer = nullptr;
  KVRQDMDocCtxType kind = KVRQDMDocCtxNone;
  if (FAILED(InWhichDoc(iElement, kind)))
    return E_FAIL;
  // Each context keeps its annotations elsewhere: a part in its document, a product or process
  // behind the annotation model manager, a cluster in its tolerancing set. A model or an unknown
  // kind ends in the default failure.
  switch (kind) {
  case KVRQDMDocCtxPart:
  case KVRQDMDocCtxAssemblyPart: {
    KVRIQDMDocument_var document(DocumentOf(iElement));
    if (!document)
      return E_FAIL;
    return document->GetAnnotationContainer(oContainer);
  }
  case KVRQDMDocCtxProduct:
  case KVRQDMDocCtxProcess: {
    KVRIQDMServicesContainers_var manager;
    KVRDocument* document = DocumentOf(iElement);
    if (!document || FAILED(KVRQDMInstantiateComponent(kAnnotationModelManager, manager.Out())) ||
        !manager)
      return E_FAIL;
    KVRBaseUnknown_var container;
    KVRBoolean found = 0;
    HRESULT result = manager->GetAnnotationContainer(document, container.OutTyped(), &found);
    // Success without a container becomes E_FAIL, so the caller never gets S_OK with a null
    // pointer from this test.
    if (FAILED(result) || !container)
      return FAILED(result) ? result : E_FAIL;
    return KVROmxQI(container, KVRIContainer::ClassIID, reinterpret_cast<void**>(oContainer));
  }
  case KVRQDMDocCtxCluster: {
    KVRIOmiSet_var set;
    if (FAILED(GetClusterSetFromElement(iElement, set.OutTyped())) || !set)
      return E_FAIL;
    return ContainerOfSet(set, oContainer);
  }
  default:
    return E_FAIL;
  }
}

HRESULT KVRTPSClusterServices::GetRootDoc(KVRBaseUnknown* iElement, KVRDocument*& oDocument) {
  oDocument = nullptr;
  if (!iElement)
    return E_FAIL;
  KVRQDMDocCtxType kind = KVRQDMDocCtxNone;
  // The result is ignored because the kind is set before each return; a failed assembly query on a
  // part still lets its document be found.
  InWhichDoc(iElement, kind);
  switch (kind) {
  // None is listed too: an element of unknown kind still has a root document if it is linkable.
  case KVRQDMDocCtxNone:
  case KVRQDMDocCtxPart:
  case KVRQDMDocCtxProduct:
  case KVRQDMDocCtxProcess:
  case KVRQDMDocCtxModel:
  case KVRQDMDocCtxAssemblyPart:
    oDocument = DocumentOf(iElement);
    break;
  case KVRQDMDocCtxCluster: {
    // The document of the product that owns the cluster's plug, not the cluster document.
    KVRIOmiCluster_var cluster;
    // If any link to the owner is missing, oDocument stays null and the method ends in E_FAIL.
    if (SUCCEEDED(GetClusterFromElement(iElement, cluster.OutTyped())))
      if (KVRIProduct_var owner = PlugOwnerOf(cluster))
        oDocument = DocumentOf(owner);
    break;
  }
  default:
    break;
  }
  return oDocument ? S_OK : E_FAIL;
}

HRESULT KVRTPSClusterServices::IsAnQYLPart(KVRIProduct* iProduct, unsigned char& oIsQYL) {
  oIsQYL = 0;
  KVRBaseUnknown_var product(iProduct);
  if (!product)
    return E_FAIL;
  KVRUnicodeString text;
  // A missing container or a failed query means "no" here, with S_OK. IsAnOKBPart reads the same
  // flag but returns the failure and the text to its caller.
  QylInformation(product, oIsQYL, text);
  return S_OK;
}

HRESULT KVRTPSClusterServices::IsAnOKBPart(KVRBaseUnknown* iElement, unsigned char& oIsOKB,
                                           KVRUnicodeString& ioText) {
  oIsOKB = 0;
  if (!iElement)
    return E_FAIL;
  return QylInformation(iElement, oIsOKB, ioText);
}

HRESULT KVRTPSClusterServices::SearchInstance(KVRIProduct* iRoot, KVRIProduct* iOwner,
                                              const KVRUnicodeString& iName,
                                              KVRIProduct_var& oInstance) {
  oInstance = nullptr;
  KVRISpecObject_var root(iRoot);
  KVRISpecObject_var owner(iOwner);
  if (!root || !owner)
    return E_FAIL;
  KVRPrdInstanceIterator* made = nullptr;
  HRESULT hr = Cleared(KVRPrdServices::GetAllInstances(root, made));
  // Owned here so that the iterator goes on every way out of the walk.
  std::unique_ptr<KVRPrdInstanceIterator> instances(made);
  if (FAILED(hr) || !instances)
    return E_FAIL;
  HRESULT result = E_FAIL;
  for (KVRISpecObject_var instance = instances->Next(); instance; instance = instances->Next()) {
    // Instances elsewhere in the tree may bear the same name, so only those below the owner are
    // compared. The owner itself is not below itself and is skipped.
    if (!IsHeMyAncestor(instance, owner))
      continue;
    oInstance = KVRIProduct_var(instance.get());
    KVRUnicodeString name;
    // The first match in iteration order wins. An instance that is no product or whose name cannot
    // be read is passed over.
    if (oInstance && SUCCEEDED(oInstance->GetProductName(name)) && name == iName) {
      result = S_OK;
      break;
    }
  }
  // A walk without a match hands out nothing, not the last instance it looked at.
  if (FAILED(result))
    oInstance = nullptr;
  return result;
}

KVRPathElement* KVRTPSClusterServices::AddLinkInClusterCtx(KVRPathElement* iPath,
                                                           KVRIPrdPointing*& oPointing,
                                                           KVRIProduct*& ioProduct,
                                                           KVRBaseUnknown*& oLinkObject) {
  if (!iPath) {
    KVR_ASSERT_NULL_POINTER();
    return nullptr;
  }
  KVRBaseUnknown_var factoryObject;
  // Attach takes over the reference the new object is born with; a plain assignment would add a
  // second one.
  factoryObject.Attach(new KVRObject(kAppFactoryType));
  KVRIPrdAppFactory_var factory(factoryObject.get());
  if (!factory) {
    KVR_ASSERT_NULL_HANDLER();
    return nullptr;
  }

  // The product's annotation object and a pointing object on it for the caller.
  KVRBaseUnknown_var annotationObject;
  KVRIQDMServicesContainers_var manager;
  // A failure here does not end the method. The annotation object stays null, so no new pointing
  // object is made, and GetCont refuses the null further down, so no new link object either.
  if (SUCCEEDED(KVRQDMInstantiateComponent(kAnnotationModelManager, manager.Out())) && manager)
    Cleared(manager->GetAnnotationContainer(ioProduct, annotationObject.OutTyped(), nullptr));
  KVRBaseUnknown_var pointingObject;
  if (annotationObject && SUCCEEDED(Cleared(factory->CreatePointingObject(
                              annotationObject, pointingObject.OutTyped()))))
    if (KVRIPrdPointing_var pointing = KVRIPrdPointing_var(pointingObject.get())) {
      // The old pointer is released before it is replaced, so the caller must pass null or a
      // reference it owns, never an uninitialized pointer. The same holds for oLinkObject.
      ReleaseInterfacePtr(oPointing);
      oPointing = pointing.Detach();
    }

  // The link object of the path's geometry seen through the instance of the path's product
  // under the cluster's owner.
  [&] {
    // The lambda lets a missing piece end only the search for the link object; the path is still
    // changed afterwards.
    KVRBaseUnknown_var geometry;
    geometry.Attach(iPath->FindElement(KVRGeometry::ClassIID));
    KVRILinkableObject_var linkable(geometry.get());
    KVRBaseUnknown_var productElement;
    productElement.Attach(iPath->FindElement(KVRIProduct::ClassIID));
    KVRIProduct_var pathProduct(productElement.get());
    if (!linkable || !pathProduct)
      return;
    KVRUnicodeString name;
    if (FAILED(pathProduct->GetProductName(name)))
      return;
    KVRIProduct_var reference = pathProduct->GetReferenceProductHandler();
    KVRIContainer_var container;
    if (!reference || FAILED(GetCont(annotationObject, container.OutTyped())) || !container)
      return;
    // The handlers returned by the inner calls live until the whole expression ends, so the set
    // and the cluster stay valid throughout the chain.
    KVRIProduct_var owner = PlugOwnerOf(ClusterOfSet(ClusterSetOfContainer(container)));
    if (!owner)
      return;
    KVRIProduct_var instance;
    // The search by name comes first; if it finds nothing, the reference product is asked for an
    // instance under the owner.
    if (FAILED(SearchInstance(reference, owner, name, instance)) || !instance)
      instance = reference->FindInstance(owner);
    KVRBaseUnknown_var link;
    if (!instance ||
        FAILED(Cleared(factory->CreateLinkObject(instance, linkable, link.OutTyped()))) || !link)
      return;
    ReleaseInterfacePtr(oLinkObject);
    oLinkObject = link.Detach();
  }();

  // The pointing object takes the place of the leaf's father.
  if (oPointing) {
    // Puts the walk back at the leaf, whatever position earlier use of the path left: the first
    // step then gives the leaf, the second its father.
    iPath->InitToLeafElement();
    KVRBaseUnknown* leaf = iPath->NextFatherElement();
    KVRBaseUnknown* father = leaf ? iPath->NextFatherElement() : nullptr;
    // The pointing object is added only once the father is out, so the path never holds both. A
    // path with a single element stays as it is.
    if (father && SUCCEEDED(iPath->RemoveElement(father)))
      iPath->AddChildElement(oPointing);
  }
  // The caller gets its own path back, changed in place, with one more reference to release.
  iPath->AddRef();
  return iPath;
}

// The class factory of the component: a new object, which has no state.
class TIEKVRICreateInstanceKVRTPSClusterServices
    : public KVRTie<KVRICreateInstance, KVRTPSClusterServices> {
public:
  using KVRTie::KVRTie;
  // The pointer is stored as KVRBaseUnknown, a virtual base whose address can differ from that of
  // the object, so the receiver must cast the void pointer back to that same type.
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_INVALIDARG;
    *oPPV = static_cast<KVRBaseUnknown*>(new KVRTPSClusterServices);
    return S_OK;
  }
};

// Creation goes through the tie above, while KVRIQDMClusterServices is answered by the
// implementation class itself.
KVR_IMPLEMENT_CLASS(KVRTPSClusterServices, Implementation, "KVRTPSClusterServices")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSClusterServices,
                        TIEKVRICreateInstanceKVRTPSClusterServices)
KVR_BOA_ENTRY(KVRIQDMClusterServices, KVRTPSClusterServices)
