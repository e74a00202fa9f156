/*
 * Supplies the tree labels and child nodes for products and instances alike. The label comes from
 * the object itself, so an instance shows its own name, while the children come from the product
 * it refers to. Both methods return a new list that may be empty but is not null.
 */
#include "product/ProductNavigation.h"

#include "om/KVRRegistration.h"
#include "product/Product.h"
#include "product/ProductInstance.h"
#include "tolerancing/KVRIQDMDocument.h"

namespace kvrhost {

namespace {

// Null when an instance has lost its reference or the object is neither kind.
Product* ShownProduct(KVRBaseUnknown* iObject) {
  if (auto* instance = dynamic_cast<ProductInstance*>(iObject))
    return instance->Reference();
  return dynamic_cast<Product*>(iObject);
}

} // namespace

KVRListValKVRUnicodeString* ProductNavigation::GetIdentificators() {
  auto* labels = new KVRListValKVRUnicodeString;
  KVRIProduct_var product(GetImpl());
  KVRUnicodeString name;
  if (product && SUCCEEDED(product->GetProductName(name)))
    labels->Append(name);
  return labels;
}

KVRListValKVRBaseUnknown_var* ProductNavigation::GetChildren() {
  auto* children = new KVRListValKVRBaseUnknown_var;
  Product* product = ShownProduct(GetImpl());
  if (!product || product->IsNull())
    return children;
  // Direct instances only, as each node is asked for its own children in turn.
  for (ProductInstance* instance : product->Instances())
    if (instance && !instance->IsNull())
      children->Append(KVRBaseUnknown_var(static_cast<KVRIProduct*>(instance)));
  // If the product offers no set access or the request fails, the list simply ends with the
  // instances.
  KVRIQDMAnnotationSetAccess_var sets(static_cast<KVRIProduct*>(product));
  KVRIUnknownList_var list;
  if (sets && SUCCEEDED(sets->GetSetList(list.OutTyped(), KVRQDMAllSets, 0, 0, 0)) && list)
    for (int i = 0, count = list->Size(); i < count; ++i)
      children->Append(KVRBaseUnknown_var(list->At(i)));
  return children;
}

} // namespace kvrhost

using kvrhost::ProductNavigation;
KVR_IMPLEMENT_CLASS(ProductNavigation, DataExtension, "KVRPrdProduct")
KVR_EXTENSION_OF(ProductNavigation, "KVRPrdInstance")
KVR_BOA_ENTRY(KVRINavigateObject, ProductNavigation)
