// The geometry of a mechanical feature as B-rep accesses.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRIMfGeometryAccess : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMfGeometryAccess, KVRBaseUnknown)
public:
  // position 1: the B-rep accesses of the feature's cells, appended; the selector 3 asks for
  // all of them, another selector gives none. May raise (fault point BRepCells).
  virtual HRESULT GetBRepAccesses(int iSelector, KVRListValKVRBaseUnknown_var& oAccesses) = 0;
};
KVR_DECLARE_HANDLER(KVRIMfGeometryAccess);
