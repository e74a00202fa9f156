/*
 * Answers questions about one cell and the feature it was reached through. Type, body and document
 * come from the cell; generating and related features come from its history, which is followed
 * from father to father. A feature handed out through a pointer carries a reference that the
 * caller must release. The decode functions at the end make an access after checking that the cell
 * belongs to the expected body.
 */
#include "geometry/BRepAccess.h"

#include "feature/HandOut.h"
#include "fixture/FaultPlan.h"
#include "geometry/KVRBRepDecode.h"
#include "geometry/KVRIGeometricalElement.h"
#include "om/KVRRegistration.h"

#include <algorithm>
#include <vector>

namespace kvrhost {

BRepAccess::BRepAccess(Cell* iCell, KVRBaseUnknown* iFeature)
    : ModelObject("KVRBRepAccess"), _cell(iCell ? iCell->AsCell() : nullptr),
      _feature(iFeature) {}

int BRepAccess::GetTypeCode() {
  const Cell* cell = AccessedCell();
  if (!cell)
    return -1;
  // A face (2) gives 0, an edge (1) gives 1 and a vertex (0) gives 2, so the code runs opposite to
  // the dimension.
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
  // The feature is null for an access made by KVRBRepDecodeCellInBody.
  if (!_feature)
    return E_FAIL;
  *oFeature = _feature.get();
  (*oFeature)->AddRef();
  return S_OK;
}

HRESULT BRepAccess::GetGeneratingFeature(KVRBaseUnknown** oFeature) {
  if (!oFeature)
    return E_INVALIDARG;
  *oFeature = nullptr;
  Cell* cell = AccessedCell();
  KVRBaseUnknown* feature = cell ? cell->InitialFeature() : nullptr;
  if (!feature)
    return E_FAIL;
  *oFeature = feature;
  feature->AddRef();
  return S_OK;
}

HRESULT BRepAccess::GetGeometryFeature(KVRBaseUnknown** oFeature) {
  return GetOwningFeature(oFeature);
}

// Finds this cell's counterparts in the result of iFeature. The cell and its ancestors are tried
// first; the result's own cells are searched for descendants if none of those lies in it. Without
// a result, or without a cell, the list comes back empty with S_OK.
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
  auto append = [&](Cell* iCell) {
    KVRBaseUnknown_var access;
    access.Attach(static_cast<KVRIBRepAccess*>(new BRepAccess(iCell, iFeature)));
    (*oList)->Append(access.get());
  };
  // Bodies are compared by GetImpl because two interface pointers to one object can differ.
  // OwnerBody is tested first, since a cell that outlived its body has none.
  auto inResult = [&](const Cell* iCell) {
    return iCell->OwnerBody() && iCell->BodyHandler()->GetImpl() == result->GetImpl();
  };
  Cell* accessed = AccessedCell();
  for (Cell* cell = accessed; cell; cell = cell->FirstFather())
    if (inResult(cell))
      append(cell);
  if ((*oList)->Size() > 0 || !accessed)
    return S_OK;
  // A later result: the cells it holds that were made from this one.
  KVRListPtrKVRCell cells;
  // Dimension -1 asks for faces, edges and vertices together.
  result->GetCells(-1, cells);
  for (int i = 1; i <= cells.Size(); ++i) {
    Cell* cell = Cell::Of(cells[i].get());
    if (!cell || !inResult(cell))
      continue;
    // Example: A is accessed, B was made from A and C from B, and the result holds C. The walk
    // from C passes B, meets A and appends C. The break ends the walk once the cell is in.
    for (Cell* father = cell->FirstFather(); father; father = father->FirstFather())
      if (father == accessed) {
        append(cell);
        break;
      }
  }
  return S_OK;
}

// Goes from the cell back to its oldest ancestor, so the nearest feature comes first and each is
// added at most once. The list is appended to, not cleared.
HRESULT BRepAccess::GetRelatedFeatures(KVRListValKVRISpecObject_var& ioFeatures) {
  std::vector<KVRBaseUnknown*> seen;
  for (Cell* cell = AccessedCell(); cell; cell = cell->FirstFather()) {
    KVRBaseUnknown* feature = cell->InitialFeature();
    if (!feature || std::find(seen.begin(), seen.end(), feature) != seen.end())
      continue;
    seen.push_back(feature);
    if (KVRISpecObject_var spec = feature)
      ioFeatures.Append(spec);
  }
  return S_OK;
}

} // namespace kvrhost

using kvrhost::BRepAccess;

namespace {

// The raise comes before the checks, so it happens for any input. A null cell or body, a planned
// failure, or a cell of another body gives an empty access.
KVRIBRepAccess_var DecodeIn(KVRCell* iCell, KVRBody* iBody, KVRBaseUnknown* iFeature) {
  kvrhost::FaultPlan::RaiseIfSet(kvrhost::FaultPoint::BRepDecode);
  kvrhost::Cell* cell = kvrhost::Cell::Of(iCell);
  if (!cell || !iBody || kvrhost::FaultPlan::IsFailing(kvrhost::FaultPoint::BRepDecode) ||
      !cell->OwnerBody() || cell->BodyHandler()->GetImpl() != iBody->GetImpl())
    return KVRIBRepAccess_var();
  KVRIBRepAccess_var access;
  access.Attach(new BRepAccess(cell, iFeature));
  return access;
}

} // namespace

KVRIBRepAccess_var KVRBRepDecode(KVRCell* iCell, KVRIGeometricalElement* iFeature) {
  // The handler keeps the body alive during the call. A null feature gives a null body, which
  // DecodeIn answers with an empty access.
  KVRBody_var body = iFeature ? iFeature->GetBodyResult() : KVRBody_var();
  return DecodeIn(iCell, body.get(), iFeature);
}

KVRIBRepAccess_var KVRBRepDecodeCellInBody(KVRCell* iCell, KVRBody* iBody) {
  return DecodeIn(iCell, iBody, nullptr);
}
KVR_IMPLEMENT_CLASS(BRepAccess, Implementation, "KVRBRepAccess")
