// The B-rep elements a feature made.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRListVal.h"

class KVRIBRepAccess;
using KVRListPtrKVRIBRepAccess = KVRListVal<KVRHandler<KVRIBRepAccess>>;

class KVR_EXPORT KVRIMfGeometryAccess : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMfGeometryAccess, KVRBaseUnknown)
public:
  // position 1: appends a B-rep access of each face the feature made; iSelector 3 gives the
  // faces. Raises when the feature's faces cannot be read (fault point "BRepCells").
  virtual HRESULT GetBReps(KVRListPtrKVRIBRepAccess& ioAccesses, int iSelector) = 0;
};
KVR_DECLARE_HANDLER(KVRIMfGeometryAccess);
