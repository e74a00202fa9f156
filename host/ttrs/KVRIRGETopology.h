// The topology of an RGE: its cells and the body of each, as two parallel lists.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"

class KVRMathTransformation;

class KVR_EXPORT KVRIRGETopology : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIRGETopology, KVRBaseUnknown)
public:
  // position 1: two new lists of equal size, deleted by the caller: the cells and, at the
  // same position, the body of each cell. E_FAIL with null lists when a pointer is null.
  virtual HRESULT GetTopology(KVRListValKVRBaseUnknown_var** oCells,
                              KVRListValKVRBaseUnknown_var** oBodies) = 0;
  // position 2 (ours): the cell the RGE stands on and its body; E_FAIL and nulls when the RGE
  // stands on no cell.
  virtual HRESULT GetCell(KVRBaseUnknown_var& oCell, KVRBaseUnknown_var& oBody) {
    oCell = nullptr;
    oBody = nullptr;
    return E_FAIL;
  }
  // position 3 (ours): the placement of the RGE's cells in the space of its TTRS, as a new
  // transformation the caller deletes; E_FAIL and null when the RGE gives none.
  virtual HRESULT GetTransformation(KVRMathTransformation** oTransformation) {
    if (oTransformation)
      *oTransformation = nullptr;
    return E_FAIL;
  }
};
KVR_DECLARE_HANDLER(KVRIRGETopology);
