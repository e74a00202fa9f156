#include "drafting/DraftingConnector.h"

#include "feature/KVRISpecObject.h"
#include "geometry/KVRITerTechRes.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

DraftingConnector::DraftingConnector(KVRBaseUnknown* iPointed,
                                     const KVRMathTransformation& iContext)
    : ModelObject("KVRDrwConnector"), _pointed(MakeBaseUnknownVar(iPointed)), _context(iContext) {}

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
