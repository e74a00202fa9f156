#include "ttrs/KVRRGEGeometryServices.h"

#include "geometry/KVRIMfGeometryAccess.h"

namespace {

bool FaceAccesses(KVRIMmiGeometryAccess* iAccess, KVRListPtrKVRIBRepAccess& oAccesses) {
  KVRIMfGeometryAccess_var geometry = iAccess;
  return geometry && SUCCEEDED(geometry->GetBRepAccesses(oAccesses, 3));
}

} // namespace

HRESULT KVRRGEGeometryServices::Get_GeomAccess_Cells(KVRIMmiGeometryAccess* iAccess,
                                                     KVRListValKVRBaseUnknown_var& oCells) {
  KVRListPtrKVRIBRepAccess accesses;
  if (!FaceAccesses(iAccess, accesses))
    return E_FAIL;
  for (int i = 1; i <= accesses.Size(); ++i)
    if (KVRCell_var cell = accesses[i] ? accesses[i]->GetCell() : nullptr; cell)
      oCells.Append(KVRBaseUnknown_var(cell.get()));
  return S_OK;
}

HRESULT KVRRGEGeometryServices::GetCorrespondingBRepAccess(KVRIMmiGeometryAccess* iAccess,
                                                           KVRIBRepAccess** oAccess) {
  if (!oAccess)
    return E_INVALIDARG;
  *oAccess = nullptr;
  KVRListPtrKVRIBRepAccess accesses;
  if (!FaceAccesses(iAccess, accesses) || accesses.Size() == 0 || !accesses[1])
    return E_FAIL;
  *oAccess = accesses[1].get();
  (*oAccess)->AddRef();
  return S_OK;
}
