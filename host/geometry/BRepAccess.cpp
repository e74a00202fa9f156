#include "geometry/BRepAccess.h"

#include "feature/HandOut.h"
#include "fixture/FaultPlan.h"
#include "geometry/KVRIGeometricalElement.h"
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

HRESULT BRepAccess::ListAccessesInFeature(KVRIUnknownList** oList, KVRBaseUnknown* iFeature, int) {
  if (!oList)
    return E_INVALIDARG;
  *oList = nullptr;
  FaultPlan::RaiseIfSet(FaultPoint::BRepCells);
  if (FAILED(KVRCreateKVRIUnknownList(oList)) || !*oList)
    return E_FAIL;
  KVRIGeometricalElement_var element(iFeature);
  KVRBody_var result = element ? element->GetBodyResult() : KVRBody_var();
  if (!result)
    return S_OK;
  for (Cell* cell = AccessedCell(); cell; cell = cell->FirstFather())
    if (cell->OwnerBody() && cell->BodyHandler()->GetImpl() == result->GetImpl()) {
      KVRBaseUnknown_var access;
      access.Attach(static_cast<KVRIBRepAccess*>(new BRepAccess(cell, iFeature)));
      (*oList)->Append(access.get());
    }
  return S_OK;
}

} // namespace kvrhost

using kvrhost::BRepAccess;
KVR_IMPLEMENT_CLASS(BRepAccess, Implementation, "KVRBRepAccess")
