// A feature whose geometry is shown through another feature's result (a hole through its part).
#pragma once

#include "geometry/KVRIMfGeometryAccess.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRISpecVisible : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRISpecVisible, KVRBaseUnknown)
public:
  // position 1: appends the B-rep accesses that stand for iAccess's cell in the visible
  // feature's result: one while the cell is in it, none for a deleted cell. E_FAIL for a null
  // access. Raises when the result cannot be read (fault point "BRepCells").
  virtual HRESULT ResolveInVisibleFeature(KVRIBRepAccess* iAccess,
                                          KVRListPtrKVRIBRepAccess& ioResolved) = 0;
};
KVR_DECLARE_HANDLER(KVRISpecVisible);
