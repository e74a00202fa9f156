/*
 * Ties a connector to the feature it points at and, when given, to a product. Construction
 * registers the connector in the link index of that feature, and the queries hand out pointers
 * with a reference added, which the caller must release.
 */
#include "drafting/DraftingConnector.h"

#include "feature/KVRISpecObject.h"
#include "geometry/KVRITerTechRes.h"
#include "feature/LinkIndex.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

DraftingConnector::DraftingConnector(KVRBaseUnknown* iPointed,
                                     const KVRMathTransformation& iContext)
    : Feature("KVRDrwConnector", "DrwConnector"), _pointed(MakeBaseUnknownVar(iPointed)),
      _context(iContext) {
  // The connector is one of the objects pointing at its feature.
  if (_pointed)
    LinkIndex::Add(_pointed->GetImpl(), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(this)),
                   "Pointed", 1);
}

// Delegating keeps the link registration in one place and leaves the context at the identity.
DraftingConnector::DraftingConnector(KVRBaseUnknown* iPointed, KVRBaseUnknown* iProduct)
    : DraftingConnector(iPointed) {
  _product = iProduct ? iProduct->GetImpl() : nullptr;
}

HRESULT DraftingConnector::GiveProduct(KVRBaseUnknown** oProduct) {
  if (!oProduct)
    return E_INVALIDARG;
  *oProduct = nullptr;
  // The product is held weakly, so the lock yields nothing once it is gone, and the query fails as
  // if none had been given.
  KVRBaseUnknown_var product = _product.Lock();
  if (!product)
    return E_FAIL;
  *oProduct = product.get();
  (*oProduct)->AddRef();
  return S_OK;
}

int DraftingConnector::Type() const {
  return KVRITerTechRes_var(_pointed.get()) ? 6 : 1;
}

HRESULT DraftingConnector::GetPointedObject(KVRBaseUnknown** oObject) {
  if (!oObject)
    return E_INVALIDARG;
  *oObject = nullptr;
  if (!_pointed || _pointed->IsNull())
    return E_FAIL;
  *oObject = _pointed.get();
  (*oObject)->AddRef();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::DraftingConnector;
KVR_IMPLEMENT_CLASS(DraftingConnector, Implementation, "KVRDrwConnector")
