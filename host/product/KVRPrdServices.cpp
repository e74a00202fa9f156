/*
 * Walks the instances below a product and answers questions about root products. An instance is
 * first replaced by its reference, so both kinds of argument follow one path. The walk is
 * collected in full before the iterator is returned.
 */
#include "product/KVRPrdServices.h"

#include "feature/Document.h"

#include "product/Product.h"
#include "product/ProductInstance.h"

KVRPrdInstanceIterator::KVRPrdInstanceIterator(std::vector<KVRISpecObject_var> iInstances)
    : _instances(std::move(iInstances)) {}

// _next stops at the size, so calls after the last instance keep giving null; there is no way back
// to the start.
KVRISpecObject_var KVRPrdInstanceIterator::Next() {
  return _next < _instances.size() ? _instances[_next++] : KVRISpecObject_var();
}

HRESULT KVRPrdServices::GetAllInstances(KVRISpecObject* iFeature,
                                        KVRPrdInstanceIterator*& oIterator) {
  oIterator = nullptr;
  KVRBaseUnknown* object = iFeature ? iFeature->GetImpl() : nullptr;
  auto* product = dynamic_cast<kvrhost::Product*>(object);
  if (auto* instance = dynamic_cast<kvrhost::ProductInstance*>(object))
    product = instance->Reference();
  // Also catches an instance whose Reference() is null, because the line above has then
  // overwritten product with null.
  if (!product || product->IsNull())
    return E_FAIL;
  std::vector<KVRISpecObject_var> instances;
  for (kvrhost::ProductInstance* instance : product->InstancesBelow(true))
    if (!instance->IsNull())
      instances.emplace_back(static_cast<KVRISpecObject*>(instance));
  // A product without instances still gives S_OK, with an iterator whose first Next is null.
  oIterator = new KVRPrdInstanceIterator(std::move(instances));
  return S_OK;
}

KVRIProduct_var PrdGiveDocRootProduct(KVRDocument* iDocument) {
  auto* document = dynamic_cast<kvrhost::Document*>(iDocument);
  if (!document || document->IsNull())
    return KVRIProduct_var();
  return KVRIProduct_var(document->RootProduct());
}

bool KVRPrdIsAProductFromKVRPart(KVRBaseUnknown* iProduct) {
  KVRBaseUnknown* object = iProduct ? iProduct->GetImpl() : nullptr;
  if (auto* instance = dynamic_cast<kvrhost::ProductInstance*>(object))
    object = instance->Reference();
  auto* product = dynamic_cast<kvrhost::Product*>(object);
  kvrhost::Document* document = product ? product->OwnerDocument() : nullptr;
  // Belonging to a part document is not enough: the product must be that document's root. An
  // instance without a reference ends here as false, since object, product and document are all
  // null.
  return document && document->IsPart() && document->RootProduct() == object;
}
