// A unit of a knowledge magnitude.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIVuyUnit : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIVuyUnit, KVRBaseUnknown)
public:
  // position 1: the unit's symbol text ("mm", "deg", ...).
  virtual HRESULT GetText(KVRUnicodeString& oText) = 0;
  // position 2: a value in this unit converted to MKS units (metres, radians).
  virtual double ConvertToMKS(double iValue) = 0;
};
KVR_DECLARE_HANDLER(KVRIVuyUnit);
