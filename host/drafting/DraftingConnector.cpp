#include "drafting/DraftingConnector.h"

#include "feature/KVRISpecObject.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

DraftingConnector::DraftingConnector(KVRBaseUnknown* iPointed,
                                     const KVRMathTransformation& iContext)
    : ModelObject("KVRDrwConnector"), _pointed(MakeBaseUnknownVar(iPointed)), _context(iContext) {}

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
  KVRISpecObject_var feature(pointed);
  if (!feature)
    return E_FAIL;
  *oFeature = feature.get();
  (*oFeature)->AddRef();
  return S_OK;
}

HRESULT KVRCntrUtilities::GiveContext(KVRBaseUnknown* iConnector, KVRMathTransformation& oContext) {
  auto* connector =
      dynamic_cast<kvrhost::DraftingConnector*>(iConnector ? iConnector->GetImpl() : nullptr);
  if (!connector || connector->IsNull())
    return E_FAIL;
  oContext = connector->Context();
  return S_OK;
}

using kvrhost::DraftingConnector;
KVR_IMPLEMENT_CLASS(DraftingConnector, Implementation, "KVRDrwConnector")
