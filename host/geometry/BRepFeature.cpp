/*
 * Presents one cell as a feature and makes accesses to it on request. The overload that takes a
 * feature calls the one that takes a selector and copies its result into a general list. Each
 * request makes a new access, with the support feature as its owner. Lists are appended to, and a
 * missing cell adds nothing but still returns S_OK.
 */
#include "geometry/BRepFeature.h"

#include "feature/HandOut.h"
#include "fixture/FaultPlan.h"
#include "geometry/BRepAccess.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

BRepFeature::BRepFeature(Cell* iCell, KVRBaseUnknown* iSupport, bool iDynamic)
    : Feature("KVRBRepFeature", "BRep"), _cell(iCell ? iCell->AsCell() : nullptr),
      _support(iSupport) {
  // A dynamic feature carries both markers, a fixed one just KVRIMmiContract.
  AddMarker(KVRIMmiContract::ClassIID);
  if (iDynamic)
    AddMarker(KVRIMmiContractDynamic::ClassIID);
}

HRESULT BRepFeature::GetSupportFeature(KVRBaseUnknown** oFeature) {
  if (!oFeature)
    return E_INVALIDARG;
  *oFeature = nullptr;
  // A cell taken from no feature has no support, so the caller gets E_FAIL and a null pointer.
  if (!_support)
    return E_FAIL;
  *oFeature = _support.get();
  (*oFeature)->AddRef();
  return S_OK;
}

HRESULT BRepFeature::GetBRepAccesses(KVRBaseUnknown* iFeature,
                                     KVRListValKVRBaseUnknown_var& oAccesses) {
  FaultPlan::RaiseIfSet(FaultPoint::BRepCells);
  // The stand-in keeps one result per cell: the cell is the same in any feature's result.
  (void)iFeature;
  KVRListPtrKVRIBRepAccess accesses;
  // The other overload fills the list for selector 3 alone. It also passes the BRepCells fault
  // point again.
  GetBRepAccesses(accesses, 3);
  for (int i = 1; i <= accesses.Size(); ++i)
    oAccesses.Append(KVRBaseUnknown_var(accesses[i]));
  return S_OK;
}

HRESULT BRepFeature::GetBRepAccesses(KVRListPtrKVRIBRepAccess& oAccesses, int iSelector) {
  FaultPlan::RaiseIfSet(FaultPoint::BRepCells);
  Cell* cell = FeaturizedCell();
  if (iSelector != 3 || !cell)
    return S_OK;
  KVRIBRepAccess_var access;
  access.Attach(new BRepAccess(cell, _support.get()));
  oAccesses.Append(access);
  return S_OK;
}

HRESULT BRepFeature::GetContract(KVRBaseUnknown** oContract) {
  if (!oContract)
    return E_INVALIDARG;
  return HandOutHeld<KVRBaseUnknown>(static_cast<Feature*>(this), oContract);
}

HRESULT BRepFeature::GetAccessedCells(KVRListPtrKVRCell& ioCells) {
  if (_cell)
    ioCells.Append(_cell);
  return S_OK;
}

} // namespace kvrhost

using kvrhost::BRepFeature;
KVR_IMPLEMENT_CLASS(BRepFeature, Implementation, "KVRBRepFeature")
