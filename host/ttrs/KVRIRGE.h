// An RGE of the TTRS modeler: a geometric element that TTRS are built on.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIRGE : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIRGE, KVRBaseUnknown)
public:
  // position 1: the invariance class of the RGE's element (6 none when the RGE has no
  // element).
  virtual HRESULT GetRGEClass(int* oClass) = 0;
  // position 2
  virtual HRESULT Reserved2() = 0;
  // position 3: the geometric element the RGE stands on; E_FAIL and null when it has none.
  virtual HRESULT GetSupport(KVRBaseUnknown_var& oSupport) = 0;
};
KVR_DECLARE_HANDLER(KVRIRGE);
