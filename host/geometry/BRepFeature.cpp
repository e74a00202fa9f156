#include "geometry/BRepFeature.h"

#include "geometry/BRepAccess.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

BRepFeature::BRepFeature(const std::vector<Cell*>& iCells, KVRBaseUnknown* iFeature)
    : ModelObject("MfBRepFeature"), _feature(iFeature) {
  for (Cell* cell : iCells)
    if (cell)
      _cells.emplace_back(cell->AsCell());
}

HRESULT BRepFeature::GetBRepAccesses(KVRBaseUnknown* iFeature,
                                     KVRListValKVRBaseUnknown_var& ioAccesses) {
  KVRBaseUnknown* feature = iFeature ? iFeature : _feature.get();
  for (const KVRCell_var& cell : _cells) {
    KVRBaseUnknown_var access;
    access.Attach(static_cast<ModelObject*>(new BRepAccess(Cell::Of(cell.get()), feature)));
    ioAccesses.Append(access);
  }
  return S_OK;
}

HRESULT BRepFeature::GetAccessedCells(KVRListPtrKVRCell& ioCells) {
  for (const KVRCell_var& cell : _cells)
    ioCells.Append(cell);
  return S_OK;
}

} // namespace kvrhost

using kvrhost::BRepFeature;
KVR_IMPLEMENT_CLASS(BRepFeature, Implementation, "MfBRepFeature")
