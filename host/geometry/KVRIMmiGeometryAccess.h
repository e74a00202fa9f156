// A geometry access: the cells of a part's result that a feature stands on, read through
// KVRRGEGeometryServices::Get_GeomAccess_Cells.
#pragma once

#include "geometry/KVRListPtrKVRCell.h"

class KVR_EXPORT KVRIMmiGeometryAccess : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMmiGeometryAccess, KVRBaseUnknown)
public:
  // position 1: the contract query comes with the Part that uses it.
  virtual HRESULT Reserved1() = 0;
  // position 2 (ours): appends the cells the access stands on, in order.
  virtual HRESULT GetAccessedCells(KVRListPtrKVRCell& ioCells) = 0;
};
KVR_DECLARE_HANDLER(KVRIMmiGeometryAccess);
