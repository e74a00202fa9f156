/*
 * Answers questions about products, annotation sets and containers by walking the live model and
 * keeps no state of its own. Incoming interface pointers are first turned into model objects
 * through ModelOf, then followed to a document, its root product or its annotation container.
 * Results leave through HandOut, after the out pointer has been checked and cleared.
 * GetSetOfProduct is the method here that may change the model, by adding a set to a product's
 * document.
 */
#include "tolerancing/AnnotationModelManager.h"

#include "feature/HandOut.h"
#include "feature/Cluster.h"
#include "feature/Container.h"
#include "feature/Document.h"
#include "fixture/Session.h"
#include "product/Product.h"
#include "product/ProductInstance.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/AnnotationContainer.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/CGManager.h"
#include "fixture/FaultPlan.h"

#include <set>

namespace kvrhost {

namespace {

HRESULT HandOut(KVRBaseUnknown* iObject, KVRBaseUnknown** oOut) {
  return HandOutHeld<KVRBaseUnknown>(iObject, oOut);
}

// Goes through GetImpl because the caller may hold a pointer to one of several interfaces of an
// object. Null input and an object of another class both give null, so callers can try one class
// after another.
template <class T> T* ModelOf(KVRBaseUnknown* iObject) {
  return iObject ? dynamic_cast<T*>(iObject->GetImpl()) : nullptr;
}

// The product an object belongs to: a product is its own; an instance belongs to its father
// product; a set (or an annotation, through its set) to the product it was made for; any
// other feature, or a document, to its document's root product.
KVRBaseUnknown* ProductOf(KVRBaseUnknown* iObject) {
  // A deleted product ends the search with null here; it does not fall through to the document
  // rules below.
  if (auto* product = ModelOf<Product>(iObject))
    return product->IsNull() ? nullptr : product;
  if (auto* instance = ModelOf<ProductInstance>(iObject))
    return instance->FatherProduct();
  if (auto* document = ModelOf<Document>(iObject))
    return document->RootProduct();
  AnnotationSet* set = ModelOf<AnnotationSet>(iObject);
  // An annotation is tried just when the object is not itself a set; its set then stands in for
  // it.
  if (!set)
    if (auto* annotation = ModelOf<Annotation>(iObject))
      set = annotation->Set();
  // This must come before the general feature rule: a set is a feature too, and would otherwise be
  // answered with its document's root product. A set without a product does go on to that rule.
  if (set && set->Product())
    return set->Product();
  auto* feature = ModelOf<Feature>(iObject);
  if (!feature || feature->IsNull())
    return nullptr;
  Document* document = feature->GetDocument();
  return document ? document->RootProduct() : nullptr;
}

// The annotation object that a product with a cluster keeps in the TTRS container of its
// cluster: the set made for it there; null for a product without a cluster.
KVRBaseUnknown* ClusterAnnotationObject(Product* iProduct) {
  ClusterPlug* plug = iProduct->ClusterPlugObject();
  KVRIOmiCluster_var cluster;
  if (!plug || FAILED(plug->GetCluster(cluster.OutTyped())))
    return nullptr;
  auto* model = ModelOf<Cluster>(cluster);
  if (!model)
    return nullptr;
  // Searches the containers of the cluster's sets in order and returns the first live annotation
  // set made for this product. Both sides are compared as KVRBaseUnknown pointers, so object
  // identity decides and not the name.
  for (const KVRHandler<ClusterSet>& clusterSet : model->Sets())
    if (Container* container = clusterSet->GetContainer())
      for (Feature* member : container->Members())
        if (auto* set = dynamic_cast<AnnotationSet*>(member);
            set && !set->IsNull() && set->Product() == static_cast<KVRBaseUnknown*>(iProduct))
          return set;
  return nullptr;
}

} // namespace

HRESULT AnnotationModelManager::GetCurrentProduct(KVRBaseUnknown** oProduct, int) {
  if (!oProduct)
    return E_INVALIDARG;
  *oProduct = nullptr;
  Session* session = Session::Current();
  // A missing session, document or root product makes the chain end in null, which goes to HandOut
  // like a found product.
  Document* document = session ? session->CurrentEditor().GetDocument() : nullptr;
  return HandOut(document ? document->RootProduct() : nullptr, oProduct);
}

// Both kinds find the product's first regular set; kind 0 makes one for a product that has
// none.
HRESULT AnnotationModelManager::GetSetOfProduct(KVRBaseUnknown* iProduct, int iKind,
                                                KVRBaseUnknown** oSet, KVRBoolean* oFlag) {
  if (!oSet)
    return E_INVALIDARG;
  *oSet = nullptr;
  if (oFlag)
    *oFlag = 0;
  // A live set passed in place of a product is its own answer, and the flag stays 0.
  if (auto* given = ModelOf<AnnotationSet>(iProduct); given && !given->IsNull())
    return HandOut(given, oSet);
  auto* product = ModelOf<Product>(iProduct);
  if (!product) {
    // An instance is resolved to the product it refers to, so all instances of one product share
    // its set.
    auto* instance = ModelOf<ProductInstance>(iProduct);
    product = instance ? instance->Reference() : nullptr;
  }
  if (!product || product->IsNull())
    return E_FAIL;
  AnnotationContainer* container = AnnotationContainer::Of(product->OwnerDocument());
  if (!container)
    return E_FAIL;
  for (AnnotationSet* set : container->Sets())
    if (set->Product() == static_cast<KVRBaseUnknown*>(product))
      return HandOut(set, oSet);
  // From here on the product has no set. Kinds other than 0 just look, so they fail without
  // touching the model.
  if (iKind != 0 || FaultPlan::IsFailing(FaultPoint::SetCreation))
    return E_FAIL;
  // The number is one more than the count of live sets: with two in the container the new one is
  // "Annotation Set.3".
  const std::string name = "Annotation Set." + std::to_string(container->Sets().size() + 1);
  KVRBaseUnknown_var holder;
  auto* set = new AnnotationSet(name, "ISO");
  // The holder takes over the reference from new and gives it up on return. The cast through
  // Feature settles which KVRBaseUnknown base is meant.
  holder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(set)));
  set->SetProduct(product);
  // GetIntFlag leaves its output untouched while no flag is stored, so storing 0 gives readers of
  // the new set a definite value.
  set->SetIntFlag(0);
  container->AddSet(set);
  // The flag tells the caller that the set was made by this call; a set that was found leaves it
  // at 0.
  if (oFlag)
    *oFlag = 1;
  return HandOut(set, oSet);
}

HRESULT AnnotationModelManager::GetCGManager(KVRBaseUnknown* iContext, int iMode,
                                             KVRBaseUnknown** oManager, unsigned char*) {
  if (!oManager)
    return E_INVALIDARG;
  *oManager = nullptr;
  // Mode 0 alone passes true to OfContext. The trailing byte parameter is neither read nor
  // written.
  CGManager* manager = CGManager::OfContext(iContext, iMode == 0);
  return HandOut(manager ? static_cast<KVRBaseUnknown*>(static_cast<Feature*>(manager)) : nullptr,
                 oManager);
}

HRESULT AnnotationModelManager::GetAnnotationContainer(KVRBaseUnknown* iDocumentOrProduct,
                                                       KVRBaseUnknown** oContainer,
                                                       KVRBoolean* oFlag) {
  if (!oContainer)
    return E_INVALIDARG;
  *oContainer = nullptr;
  Document* document = ModelOf<Document>(iDocumentOrProduct);
  KVRBaseUnknown* kept = nullptr;
  if (!document)
    if (auto* product = ModelOf<Product>(iDocumentOrProduct)) {
      // For a product with a cluster the set kept there wins over the document's container. The
      // caller may therefore receive an annotation set and must query for what it needs instead of
      // assuming a container.
      kept = ClusterAnnotationObject(product);
      document = product->OwnerDocument();
    }
  HRESULT hr = HandOut(kept ? kept : AnnotationContainer::Of(document), oContainer);
  if (oFlag)
    *oFlag = SUCCEEDED(hr) ? 1 : 0;
  return hr;
}

HRESULT AnnotationModelManager::GetProductOfObject(KVRBaseUnknown* iObject,
                                                   KVRBaseUnknown** oProduct) {
  if (!oProduct)
    return E_INVALIDARG;
  *oProduct = nullptr;
  // A null object is a caller error, unlike an object that belongs to no product, whose null
  // result goes through HandOut.
  if (!iObject)
    return E_INVALIDARG;
  return HandOut(ProductOf(iObject), oProduct);
}

HRESULT AnnotationModelManager::CompareCellLists(const KVRListValKVRBaseUnknown_var* iFirst,
                                                 const KVRListValKVRBaseUnknown_var* iSecond,
                                                 KVRBoolean& oSame) {
  oSame = 0;
  if (!iFirst || !iSecond)
    return E_INVALIDARG;
  // Reduces a list, indexed from 1, to the set of objects behind its entries, so neither order nor
  // the interface held matters. Empty entries count as one null object.
  auto cells = [](const KVRListValKVRBaseUnknown_var& iList) {
    std::set<KVRBaseUnknown*> impls;
    for (int i = 1; i <= iList.Size(); ++i)
      impls.insert(iList[i] ? iList[i]->GetImpl() : nullptr);
    return impls;
  };
  // The sizes are compared as well because the sets drop repeats: {A, B} matches {B, A}, but {A,
  // A, B} does not match {A, B}.
  oSame = iFirst->Size() == iSecond->Size() && cells(*iFirst) == cells(*iSecond);
  return S_OK;
}

} // namespace kvrhost

using kvrhost::AnnotationModelManager;
KVR_IMPLEMENT_CLASS(AnnotationModelManager, Implementation, "KVRTPSAnnotationModelManager")
