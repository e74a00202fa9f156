// A B-rep feature: a cell of a body taken as a feature of its own, standing for the feature
// whose result holds the cell.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRIMfBRep : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMfBRep, KVRBaseUnknown)
public:
  // position 1: the feature the cell was taken from, with a reference for the caller; E_FAIL
  // and null when it has none.
  virtual HRESULT GetSupportFeature(KVRBaseUnknown** oFeature) = 0;
  // position 2: the B-rep accesses of its cells in the result of iFeature (its own cells for a
  // null feature), appended. May raise (fault point BRepCells).
  virtual HRESULT GetBRepAccesses(KVRBaseUnknown* iFeature,
                                  KVRListValKVRBaseUnknown_var& oAccesses) = 0;
};
KVR_DECLARE_HANDLER(KVRIMfBRep);
