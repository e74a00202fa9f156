#include "ttrs/KVRRGEGeometryServices.h"

#include "geometry/KVRIMfGeometryAccess.h"

HRESULT KVRRGEGeometryServices::Get_GeomAccess_Cells(KVRBaseUnknown* iGeometryAccess,
                                                     KVRListPtrKVRCell& oCells) {
  KVRIMmiGeometryAccess_var access = iGeometryAccess;
  return access ? access->GetAccessedCells(oCells) : E_FAIL;
}

HRESULT KVRRGEGeometryServices::GetCorrespondingBRepAccess(KVRIMmiGeometryAccess* iAccess,
                                                           KVRIBRepAccess** oAccess) {
  if (!oAccess)
    return E_INVALIDARG;
  *oAccess = nullptr;
  KVRIMfGeometryAccess_var geometry = iAccess;
  KVRListPtrKVRIBRepAccess accesses;
  if (!geometry || FAILED(geometry->GetBRepAccesses(accesses, 3)) || accesses.Size() == 0 ||
      !accesses[1])
    return E_FAIL;
  *oAccess = accesses[1].get();
  (*oAccess)->AddRef();
  return S_OK;
}
