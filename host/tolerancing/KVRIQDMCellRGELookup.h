// The cell-to-RGE lookup of an annotation set: the RGE that stands on a cell of the set's
// geometry.
#pragma once

#include "geometry/KVRCell.h"

class KVR_EXPORT KVRIQDMCellRGELookup : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMCellRGELookup, KVRBaseUnknown)
public:
  // position 1: the RGE on the cell, with a reference; E_FAIL and null when there is none.
  // iMode is 0 (find only).
  virtual HRESULT GetRGEOfCell(KVRCell* iCell, KVRBaseUnknown** oRGE, int iMode) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMCellRGELookup);
