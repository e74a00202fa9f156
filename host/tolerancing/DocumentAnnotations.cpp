#include "tolerancing/DocumentAnnotations.h"

#include "feature/Document.h"
#include "product/Product.h"
#include "tolerancing/AnnotationContainer.h"
#include "tolerancing/AnnotationSet.h"
#include "ttrs/TTRSContainer.h"

namespace kvrhost {

namespace {

// A light annotation set.
constexpr IID kITPSLightSet = KVR_IID("{66664499-6EA0-41CF-9582-10E11DE95351}");

// Whether a set answers the light-set interface; the reference the query added goes back
// through the set, since the answer's own type is not known here.
bool AnswersLightSet(AnnotationSet* iSet) {
  void* answer = nullptr;
  if (FAILED(iSet->QueryInterface(kITPSLightSet, &answer)) || !answer)
    return false;
  iSet->Release();
  return true;
}

// A new list of the sets of a document of the given kind; with iProduct, only the sets made
// for that product.
HRESULT ListSets(Document* iDocument, int iKind, KVRBaseUnknown* iProduct,
                 KVRIUnknownList** oSets) {
  if (!oSets)
    return E_INVALIDARG;
  *oSets = nullptr;
  if (iKind != KVRQDMRegularSets && iKind != KVRQDMAllSets)
    return E_INVALIDARG;
  if (!iDocument || iDocument->IsNull())
    return E_FAIL;
  KVRIUnknownList_var sets;
  HRESULT result = KVRCreateKVRIUnknownList(sets.OutTyped());
  if (FAILED(result))
    return result;
  if (AnnotationContainer* container = AnnotationContainer::Of(iDocument))
    for (AnnotationSet* set : container->Sets()) {
      if (!set || set->IsNull() || (iProduct && set->Product() != iProduct))
        continue;
      if (iKind == KVRQDMRegularSets && AnswersLightSet(set))
        continue;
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
  if (!iContainer || iContainer->IsNull())
    return E_FAIL;
  *oContainer = iContainer;
  iContainer->AddRef();
  return S_OK;
}

} // namespace

HRESULT DocumentAnnotations::GetSetList(KVRIUnknownList** oSets, int iKind, int, int, int) {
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
