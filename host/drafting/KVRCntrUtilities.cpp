/*
 * Reads a connector in two ways. The pointed feature is reached through the KVRIDrwConnector
 * interface, while type and context come from the host's own DraftingConnector behind GetImpl, so
 * any other implementation gets E_FAIL there.
 */
#include "drafting/KVRCntrUtilities.h"

#include "drafting/DraftingConnector.h"
#include "drafting/KVRIDrwConnector.h"
#include "feature/KVRISpecObject.h"
#include "math/KVRMathTransformation.h"

HRESULT KVRCntrUtilities::GetPointedSpecFeat(KVRBaseUnknown* iConnector, KVRBaseUnknown** oFeature,
                                             int, int) {
  if (!oFeature)
    return E_INVALIDARG;
  *oFeature = nullptr;
  KVRIDrwConnector_var connector(iConnector);
  if (!connector)
    return E_FAIL;
  KVRBaseUnknown_var pointed;
  if (FAILED(connector->GetPointedObject(pointed.OutTyped())) || !pointed)
    return E_FAIL;
  // The pointed object may be something other than a feature; the query for KVRISpecObject filters
  // that out while *oFeature is still null.
  KVRISpecObject_var feature(pointed);
  if (!feature)
    return E_FAIL;
  *oFeature = feature.get();
  (*oFeature)->AddRef();
  return S_OK;
}

HRESULT KVRCntrUtilities::GetCntrType(KVRBaseUnknown* iConnector, int& oType) {
  oType = 0;
  auto* connector =
      dynamic_cast<kvrhost::DraftingConnector*>(iConnector ? iConnector->GetImpl() : nullptr);
  // A null iConnector also ends here, because the cast of a null pointer gives null.
  if (!connector || connector->IsNull())
    return E_FAIL;
  oType = connector->Type();
  return S_OK;
}

HRESULT KVRCntrUtilities::GiveContext(KVRBaseUnknown* iConnector, KVRMathTransformation& oContext) {
  auto* connector =
      dynamic_cast<kvrhost::DraftingConnector*>(iConnector ? iConnector->GetImpl() : nullptr);
  // On failure oContext keeps the caller's value, unlike oType in GetCntrType, which is zeroed
  // first.
  if (!connector || connector->IsNull())
    return E_FAIL;
  oContext = connector->Context();
  return S_OK;
}
