#include "ttrs/KVRRGEGeometryServices.h"

#include "geometry/KVRIMmiGeometryAccess.h"

HRESULT KVRRGEGeometryServices::Get_GeomAccess_Cells(KVRBaseUnknown* iGeometryAccess,
                                                     KVRListPtrKVRCell& oCells) {
  KVRIMmiGeometryAccess_var access = iGeometryAccess;
  return access ? access->GetAccessedCells(oCells) : E_FAIL;
}
