// The limits of a dimension's value: its value type, its two limit values and its single limit.
#pragma once

#include "om/KVRHandler.h"
#include "tolerancing/KVRTPSDimensionTypes.h"

class KVR_EXPORT KVRITPSDimLimits : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSDimLimits, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT Reserved1() = 0;
  // position 2: the value type plus one (readers subtract one).
  virtual HRESULT GetValueType(int* oValueTypePlusOne) = 0;
  // position 3: writes the upper and the lower limit value.
  virtual HRESULT SetLimits(double iUpper, double iLower) = 0;
  // position 4: reads them.
  virtual HRESULT GetLimits(double* oUpper, double* oLower) = 0;
  // position 5
  virtual HRESULT Reserved5() = 0;
  // position 6: the single limit (1 lower, 2 upper; 0 none).
  virtual HRESULT GetSingleLimit(KVRTPSSingleLimit* oLimit) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSDimLimits);
