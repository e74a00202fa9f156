/*
 * Answers queries on geometry accesses and features by asking the given object for the interface
 * needed, with E_FAIL when it has none. A single object handed out carries its own reference,
 * because the local handles release theirs on return.
 */
#include "ttrs/KVRRGEGeometryServices.h"

#include "feature/KVRIDescendants.h"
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
  // List positions start at 1, so the size is tested before the first access is read.
  if (!geometry || FAILED(geometry->GetBRepAccesses(accesses, 3)) || accesses.Size() == 0 ||
      !accesses[1])
    return E_FAIL;
  *oAccess = accesses[1].get();
  (*oAccess)->AddRef();
  return S_OK;
}

HRESULT KVRRGEGeometryServices::GetLastSingleChildren(KVRBaseUnknown* iFeature,
                                                      KVRBaseUnknown** oChild) {
  if (!oChild)
    return E_INVALIDARG;
  *oChild = nullptr;
  KVRIDescendants_var feature = iFeature;
  if (!feature)
    return E_FAIL;
  // The feature itself is the answer when no child qualifies.
  KVRBaseUnknown_var last = iFeature;
  // Walks backwards to the last child that has no children; one without KVRIDescendants counts as
  // childless. With a childless first child and a second that has children, the first is returned.
  for (int i = feature->GetNumberOfChildren(); i >= 1; --i) {
    KVRBaseUnknown_var child = feature->GetChildAtPosition(i);
    KVRIDescendants_var children = child;
    if (child && (!children || children->GetNumberOfChildren() == 0)) {
      last = child;
      break;
    }
  }
  *oChild = last.get();
  (*oChild)->AddRef();
  return S_OK;
}
