/*
 * Builds a connector from the feature alone; the container and product must be present but are not
 * passed on.
 */
#include "drafting/KVRDrwConnectorFactory.h"

#include "drafting/DraftingConnector.h"

HRESULT KVRDrwConnectorFactory::CreateDrwConnector(
    const KVRIContainer_var& iContainer, const KVRISpecObject_var& iProduct,
    const KVRISpecObject_var& iFeature, const KVRISpecObject_var&, KVRBaseUnknown*, int,
    KVRIDrwConnector** oConnector, int, int, int, KVRBaseUnknown*, KVRBaseUnknown*) {
  if (!oConnector)
    return E_FAIL;
  *oConnector = nullptr;
  // *oConnector is already null here, so a failure leaves the caller no stale pointer.
  if (!iContainer || !iProduct || !iFeature)
    return E_FAIL;
  // A new object carries the caller's reference.
  *oConnector = new kvrhost::DraftingConnector(iFeature.get());
  return S_OK;
}
