// An RGE of the TTRS modeler: a geometric element that TTRS are built on.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIRGE : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIRGE, KVRBaseUnknown)
public:
  // positions 1 and 2
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  // position 3: the geometric element the RGE stands on; E_FAIL and null when it has none.
  virtual HRESULT GetSupport(KVRBaseUnknown_var& oSupport) = 0;
};
KVR_DECLARE_HANDLER(KVRIRGE);
