// A body imported into a part from another part of the assembly: its import state and the two
// products between which it is positioned.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIMechanicalImportInternal : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMechanicalImportInternal, KVRBaseUnknown)
public:
  // position 1: the connector to the imported source comes with the Parts that use it.
  virtual HRESULT ImportReserved1() { return E_NOTIMPL; }
  // position 2: the import state, 0 while the import is kept linked to its source.
  virtual HRESULT GetImportState(int* oState) = 0;
  // position 3: the movable of the product the source lies in and the movable of the product
  // that receives the import, each with a reference; E_FAIL and nulls when either is missing.
  virtual HRESULT GetMovables(KVRBaseUnknown** oSource, KVRBaseUnknown** oTarget) = 0;
};
KVR_DECLARE_HANDLER(KVRIMechanicalImportInternal);
