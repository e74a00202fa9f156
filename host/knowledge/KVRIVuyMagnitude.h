// A magnitude of the knowledge dictionary ("LENGTH", "ANGLE").
#pragma once

#include "feature/KVRISpecObject.h"

class KVR_EXPORT KVRIVuyMagnitude : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIVuyMagnitude, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT GetName(KVRUnicodeString& oName) = 0;
  // position 2: the current unit of the magnitude, a feature answering KVRIVuyUnit, with a
  // reference; E_FAIL and null when the magnitude has none.
  virtual HRESULT GetCurrentUnit(KVRISpecObject** oUnit) = 0;
};
KVR_DECLARE_HANDLER(KVRIVuyMagnitude);
