// The contract of a geometry access: what the access is bound to, and whether that binding is
// dynamic (followed as the model changes) rather than fixed.
#pragma once

#include "geometry/KVRListPtrKVRCell.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRIMmiGeometryAccess : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMmiGeometryAccess, KVRBaseUnknown)
public:
  // position 1: the contract object, with a reference for the caller; E_FAIL and null when
  // none.
  virtual HRESULT GetContract(KVRBaseUnknown** oContract) = 0;
  // position 2 (ours): appends the cells the access stands on, in order; read through
  // KVRRGEGeometryServices::Get_GeomAccess_Cells.
  virtual HRESULT GetAccessedCells(KVRListPtrKVRCell& ioCells) = 0;
};
KVR_DECLARE_HANDLER(KVRIMmiGeometryAccess);

// Marker of a contract object.
class KVR_EXPORT KVRIMmiContract : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMmiContract, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIMmiContract);

// Marker of a dynamic contract.
class KVR_EXPORT KVRIMmiContractDynamic : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMmiContractDynamic, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIMmiContractDynamic);
