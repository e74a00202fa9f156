#include "geometry/BRepAccess.h"

#include "feature/HandOut.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

BRepAccess::BRepAccess(Cell* iCell, KVRBaseUnknown* iFeature)
    : ModelObject("KVRBRepAccess"), _cell(iCell ? iCell->AsCell() : nullptr),
      _feature(iFeature) {}

int BRepAccess::GetTypeCode() {
  const Cell* cell = AccessedCell();
  if (!cell)
    return -1;
  return cell->Dimension() == 2 ? 0 : cell->Dimension() == 1 ? 1 : 2;
}

KVRBody_var BRepAccess::GetBody() {
  const Cell* cell = AccessedCell();
  return cell ? cell->BodyHandler() : KVRBody_var();
}

KVRDocument* BRepAccess::GetLinkDocument() {
  Cell* cell = AccessedCell();
  return cell ? cell->GetLinkDocument() : nullptr;
}

HRESULT BRepAccess::GetOwningFeature(KVRBaseUnknown** oFeature) {
  if (!oFeature)
    return E_INVALIDARG;
  *oFeature = nullptr;
  if (!_feature)
    return E_FAIL;
  *oFeature = _feature.get();
  (*oFeature)->AddRef();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::BRepAccess;
KVR_IMPLEMENT_CLASS(BRepAccess, Implementation, "KVRBRepAccess")
