// Geometry of the part modeler reached through its B-rep accesses.
#pragma once

#include "geometry/KVRListPtrKVRIBRepAccess.h"

class KVR_EXPORT KVRIMfGeometryAccess : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMfGeometryAccess, KVRBaseUnknown)
public:
  // position 1: appends the B-rep accesses of the geometry's cells of the selector's kind (3:
  // its faces), each a new access.
  virtual HRESULT GetBRepAccesses(KVRListPtrKVRIBRepAccess& oAccesses, int iSelector) = 0;
};
KVR_DECLARE_HANDLER(KVRIMfGeometryAccess);
