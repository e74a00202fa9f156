/*
 * Finds or makes the connector that ties an element, reached through an instance, to a reference
 * product. GetProductConnector searches the connectors the product holds and makes a new one when
 * none matches. A connector holds its element but points weakly to the instance and the product;
 * as the product holds the connector, a strong pointer back would keep both alive for good.
 */
#include "product/ProductConnector.h"

#include "fixture/FaultPlan.h"
#include "geometry/BRepAccess.h"
#include "om/KVRRegistration.h"
#include "product/KVRIProduct.h"
#include "product/Product.h"

#include <string>

namespace kvrhost {

// The instance is stored as its GetImpl object, because GetProductConnector compares it by pointer
// with another GetImpl result.
ProductConnector::ProductConnector(KVRBaseUnknown* iElement, KVRBaseUnknown* iInstance,
                                   Product* iProduct, const std::string& iName)
    : Feature("KVRPrdConnector", iName), _element(MakeBaseUnknownVar(iElement)),
      _instance(iInstance ? iInstance->GetImpl() : nullptr),
      _product(iProduct ? static_cast<KVRBaseUnknown*>(static_cast<Feature*>(iProduct)) : nullptr) {}

// Fails once the element answers IsNull, while GetReferencedObject still hands out that same held
// object. Both add a reference that the caller releases.
HRESULT ProductConnector::GiveElement(KVRBaseUnknown** oElement) {
  if (!oElement)
    return E_INVALIDARG;
  *oElement = nullptr;
  if (!_element || _element->IsNull())
    return E_FAIL;
  *oElement = _element.get();
  (*oElement)->AddRef();
  return S_OK;
}

HRESULT ProductConnector::GetReferencedObject(KVRBaseUnknown** oObject) {
  if (!oObject)
    return E_INVALIDARG;
  *oObject = _element.get();
  if (!*oObject)
    return E_FAIL;
  (*oObject)->AddRef();
  return S_OK;
}

HRESULT ProductConnector::GiveProduct(KVRBaseUnknown** oProduct) {
  if (!oProduct)
    return E_INVALIDARG;
  *oProduct = nullptr;
  // The weak pointer may already be null here, which gives the same E_FAIL as a product that
  // answers IsNull.
  KVRBaseUnknown* product = _product.Get();
  if (!product || product->IsNull())
    return E_FAIL;
  *oProduct = product;
  product->AddRef();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::ProductConnector;
KVR_IMPLEMENT_CLASS(ProductConnector, Implementation, "KVRPrdConnector")

namespace {

// One element: the same object, or two accesses to one cell (each pick makes its own access).
bool SameElement(KVRBaseUnknown* iA, KVRBaseUnknown* iB) {
  if (!iA || !iB)
    return false;
  if (iA->GetImpl() == iB->GetImpl())
    return true;
  auto* a = dynamic_cast<kvrhost::BRepAccess*>(iA->GetImpl());
  auto* b = dynamic_cast<kvrhost::BRepAccess*>(iB->GetImpl());
  // The test for a cell keeps two accesses that both lack one from counting as the same element.
  return a && b && a->AccessedCell() && a->AccessedCell() == b->AccessedCell();
}

} // namespace

// The status is 0 when an existing connector is returned and 1 when one was made. It is also 0 on
// the early failures, so read it together with the result.
HRESULT GetProductConnector(KVRBaseUnknown* iElement, KVRIProduct* iInstance,
                            KVRIProduct* iProduct, int iBRepFlag, KVRIConnector** oConnector,
                            int* oStatus, int) {
  if (oStatus)
    *oStatus = 0;
  if (!oConnector)
    return E_INVALIDARG;
  *oConnector = nullptr;
  KVRIProduct_var reference;
  if (!iElement || !iInstance || !iProduct ||
      FAILED(iProduct->GetReferenceProduct(reference.OutTyped())) || !reference)
    return E_FAIL;
  auto* product = dynamic_cast<kvrhost::Product*>(reference->GetImpl());
  if (!product)
    return E_FAIL;
  KVRBaseUnknown* element = iElement->GetImpl();
  KVRBaseUnknown* instance = iInstance->GetImpl();
  // Both element and instance must match: the same element reached through another instance gets
  // its own connector.
  for (kvrhost::Feature* held : product->Connectors()) {
    auto* connector = dynamic_cast<ProductConnector*>(held);
    if (connector && SameElement(connector->Element(), element) &&
        connector->Instance() == instance)
      return connector->QueryInterface(KVRIConnector::ClassIID,
                                       reinterpret_cast<void**>(oConnector));
  }
  // This comes after the search, so a planned fault stops a new connector from being made but not
  // an existing one from being found.
  if (iBRepFlag == 1 && kvrhost::FaultPlan::IsFailing(kvrhost::FaultPoint::BRepConnector))
    return E_FAIL;
  KVRBaseUnknown_var holder;
  // The number is one more than the connectors now listed: with two of them the new name is
  // "Connector.3".
  auto* made = new ProductConnector(element, instance, product,
                                    "Connector." + std::to_string(product->Connectors().size() + 1));
  holder.Attach(static_cast<KVRBaseUnknown*>(static_cast<kvrhost::Feature*>(made)));
  product->AddConnector(made);
  if (oStatus)
    *oStatus = 1;
  return made->QueryInterface(KVRIConnector::ClassIID, reinterpret_cast<void**>(oConnector));
}
