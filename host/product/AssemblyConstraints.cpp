/*
 * Finds or makes the connectors of a product and makes constraints on them. A caller normally gets
 * connectors from GetProductConnector first, then passes them as the element list to
 * CreateConstraint. Both functions store what they make in the father's extensions, and that same
 * list is searched to reuse a connector.
 */
#include "product/AssemblyConstraints.h"

#include "feature/HandOut.h"
#include "om/KVRRegistration.h"
#include "product/Product.h"

namespace kvrhost {

Connector::Connector(KVRBaseUnknown* iElement, KVRBaseUnknown* iInstance)
    : Feature("CONNECTOR", "Connector"), _element(iElement), _instance(iInstance) {}

// Type 0 gives the feature name "Fix"; another type, say 2, gives "Constraint".
Constraint::Constraint(int iType, const KVRListValKVRBaseUnknown_var& iElements)
    : Feature("KVRCstConstraint", iType == 0 ? "Fix" : "Constraint"), _type(iType),
      _elements(iElements) {}

HRESULT Constraint::SetCstAttrValue(KVRCstAttrType iAttribute, int iValue, int) {
  if (iAttribute != KVRCstAttr_Reference)
    return E_FAIL;
  _reference = iValue;
  return S_OK;
}

HRESULT Constraint::GetCstAttrValue(KVRCstAttrType iAttribute, int* oValue) {
  // A negative _reference means unset, and it starts at -1. Before a set the call fails and leaves
  // *oValue alone; after setting KVRCstVal_Reference_Relative it gives 0 with S_OK.
  if (!oValue || iAttribute != KVRCstAttr_Reference || _reference < 0)
    return E_FAIL;
  *oValue = _reference;
  return S_OK;
}

namespace {

// Goes through GetImpl so that whichever interface the caller holds leads to the Product; null,
// another kind of object and a product whose IsNull is true all give null.
Product* ProductOf(KVRBaseUnknown* iObject) {
  auto* product = iObject ? dynamic_cast<Product*>(iObject->GetImpl()) : nullptr;
  return product && !product->IsNull() ? product : nullptr;
}

} // namespace

} // namespace kvrhost

HRESULT GetProductConnector(KVRILinkableObject* iElement, KVRIProduct* iInstance,
                            KVRIProduct* iFather, int, KVRBaseUnknown** oConnector,
                            int* oStatus) {
  if (!oConnector)
    return E_FAIL;
  *oConnector = nullptr;
  // From here a failure leaves *oConnector null and does not write *oStatus.
  kvrhost::Product* father = kvrhost::ProductOf(iFather);
  if (!iElement || !iInstance || !father)
    return E_FAIL;
  // Implementation pointers are compared below, since two interface pointers to one object may
  // differ.
  KVRBaseUnknown* element = iElement->GetImpl();
  KVRBaseUnknown* instance = iInstance->GetImpl();
  // Element and instance must both match. Asking for (E, I1) twice gives status 1, then 0; (E, I2)
  // then gives 1 again, with its own connector.
  for (kvrhost::Feature* extension : father->Extensions())
    if (auto* connector = dynamic_cast<kvrhost::Connector*>(extension);
        connector && connector->Element() == element && connector->Instance() == instance) {
      if (oStatus)
        *oStatus = 0;
      return kvrhost::HandOutHeld<KVRBaseUnknown>(connector, oConnector);
    }
  // The holder takes over the creation reference and drops it on return, leaving the connector to
  // the father and the caller.
  KVRBaseUnknown_var holder;
  auto* connector = new kvrhost::Connector(element, instance);
  holder.Attach(static_cast<KVRBaseUnknown*>(static_cast<kvrhost::Feature*>(connector)));
  father->AddExtension(connector);
  if (oStatus)
    *oStatus = 1;
  return kvrhost::HandOutHeld<KVRBaseUnknown>(connector, oConnector);
}

HRESULT CreateConstraint(int iType, const KVRListValKVRBaseUnknown_var& iElements,
                         KVRBaseUnknown*, KVRIProduct* iFather, KVRBaseUnknown** oConstraint) {
  if (!oConstraint)
    return E_FAIL;
  *oConstraint = nullptr;
  kvrhost::Product* father = kvrhost::ProductOf(iFather);
  // An empty list is refused, but there is no search for an equal constraint: the same call made
  // twice adds two.
  if (!father || iElements.Size() == 0)
    return E_FAIL;
  KVRBaseUnknown_var holder;
  auto* constraint = new kvrhost::Constraint(iType, iElements);
  holder.Attach(static_cast<KVRBaseUnknown*>(static_cast<kvrhost::Feature*>(constraint)));
  father->AddExtension(constraint);
  return kvrhost::HandOutHeld<KVRBaseUnknown>(constraint, oConstraint);
}

using kvrhost::Connector;
using kvrhost::Constraint;
KVR_IMPLEMENT_CLASS(Connector, Implementation, "CONNECTOR")
KVR_IMPLEMENT_CLASS(Constraint, Implementation, "KVRCstConstraint")
