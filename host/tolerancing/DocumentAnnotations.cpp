/*
 * Answers queries for the annotation sets and containers of a document, and for the sets of one
 * product. Both set queries end in ListSets, which walks the document's annotation container and
 * collects the qualifying sets in a new list; the product query first goes to its owner document
 * and passes itself as the filter. Lists and containers leave with a reference that the caller
 * must release.
 */
#include "tolerancing/DocumentAnnotations.h"

#include "feature/Document.h"
#include "product/Product.h"
#include "tolerancing/AnnotationContainer.h"
#include "tolerancing/AnnotationSet.h"
#include "ttrs/TTRSContainer.h"
#include "fixture/CallLog.h"
#include "tolerancing/KVRIQDMResultSet.h"
#include "tolerancing/KVRITPSLightSet.h"

namespace kvrhost {

namespace {

// Whether a set is a light or a result set, which only the list of all sets holds.
bool IsLightOrResultSet(AnnotationSet* iSet) {
  return KVRITPSLightSet_var(static_cast<KVRIQDMSet*>(iSet)) ||
         KVRIQDMResultSet_var(static_cast<KVRIQDMSet*>(iSet));
}

// The two overloads let ListSets create its list by the template type L alone.
HRESULT CreateList(KVRIUnknownList** oList) {
  return KVRCreateKVRIUnknownList(oList);
}
HRESULT CreateList(KVRITPSList** oList) {
  return KVRCreateKVRITPSList(oList);
}

// A new list of the sets of a document of the given kind; with iProduct, only the sets made
// for that product.
template <class L>
HRESULT ListSets(Document* iDocument, int iKind, KVRBaseUnknown* iProduct, L** oSets) {
  if (!oSets)
    return E_INVALIDARG;
  *oSets = nullptr;
  // The output is already null here, so an unknown kind fails without leaving a stale pointer with
  // the caller.
  if (iKind != KVRQDMRegularSets && iKind != KVRQDMAllSets)
    return E_INVALIDARG;
  if (!iDocument || iDocument->IsNull())
    return E_FAIL;
  KVRHandler<L> sets;
  HRESULT result = CreateList(sets.OutTyped());
  if (FAILED(result))
    return result;
  // A document without an annotation container is no error: the caller gets S_OK and an empty
  // list.
  if (AnnotationContainer* container = AnnotationContainer::Of(iDocument))
    for (AnnotationSet* set : container->Sets()) {
      if (!set || set->IsNull() || (iProduct && set->Product() != iProduct))
        continue;
      if (iKind == KVRQDMRegularSets && IsLightOrResultSet(set))
        continue;
      // The count before insertion is passed as the index, 0 for the first set kept and 1 for the
      // second, so the list follows the container's order.
      int count = 0;
      sets->Count(&count);
      sets->Add(count, static_cast<KVRIQDMSet*>(set));
    }
  *oSets = sets.get();
  (*oSets)->AddRef();
  return S_OK;
}

HRESULT HandOutContainer(Container* iContainer, KVRIContainer** oContainer) {
  if (!oContainer)
    return E_INVALIDARG;
  *oContainer = nullptr;
  // Unlike the set query, a missing container is a failure here, and the output stays null.
  if (!iContainer || iContainer->IsNull())
    return E_FAIL;
  *oContainer = iContainer;
  iContainer->AddRef();
  return S_OK;
}

} // namespace

HRESULT DocumentAnnotations::DocumentQuery(void* iArgument) {
  CallLog::Record(std::string("DocumentQuery ") + (iArgument ? "argument" : "null"));
  return S_OK;
}

HRESULT DocumentAnnotations::GetSetList(KVRITPSList** oSets, int iKind, int, int, int) {
  // The cast gives null when the extended object is not a Document, which ListSets turns into
  // E_FAIL.
  return ListSets(dynamic_cast<Document*>(GetImpl()), iKind, nullptr, oSets);
}

HRESULT DocumentAnnotations::GetTTRSContainer(KVRIContainer** oContainer) {
  return HandOutContainer(TTRSContainer::Of(dynamic_cast<Document*>(GetImpl())), oContainer);
}

HRESULT DocumentAnnotations::GetAnnotationContainer(KVRIContainer** oContainer) {
  return HandOutContainer(AnnotationContainer::Of(dynamic_cast<Document*>(GetImpl())), oContainer);
}

HRESULT ProductAnnotations::GetSetList(KVRIUnknownList** oSets, int iKind, int, int, int) {
  auto* product = dynamic_cast<Product*>(GetImpl());
  // Cleared here as well because the product check can return before ListSets is reached; a null
  // oSets is left for ListSets to reject.
  if (oSets)
    *oSets = nullptr;
  if (!product || product->IsNull())
    return E_FAIL;
  return ListSets(product->OwnerDocument(), iKind, static_cast<KVRBaseUnknown*>(product), oSets);
}

} // namespace kvrhost

using kvrhost::DocumentAnnotations;
using kvrhost::ProductAnnotations;
KVR_IMPLEMENT_CLASS(DocumentAnnotations, DataExtension, "KVRPart")
KVR_EXTENSION_OF(DocumentAnnotations, "KVRProduct")
KVR_EXTENSION_OF(DocumentAnnotations, "KVRProcess")
KVR_EXTENSION_OF(DocumentAnnotations, "model")
KVR_BOA_ENTRY(KVRIQDMDocument, DocumentAnnotations)
KVR_IMPLEMENT_CLASS(ProductAnnotations, DataExtension, "KVRPrdProduct")
KVR_BOA_ENTRY(KVRIQDMAnnotationSetAccess, ProductAnnotations)
