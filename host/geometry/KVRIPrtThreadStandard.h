// The standard a thread or a threaded hole is made to: its designation, its nominal diameter,
// its two standard values and where the feature's placement stands in the part.
#pragma once

#include "math/KVRMathTransformation.h"
#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIPrtThreadStandard : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtThreadStandard, KVRBaseUnknown)
public:
  // position 1: the transformation from the feature's placement to the part.
  virtual HRESULT GetPositioning(KVRMathTransformation& oPositioning) = 0;
  // position 2: the nominal (thread) diameter.
  virtual HRESULT GetStandardSizeValue(double* oValue) = 0;
  // position 3: the designation ("M8x1.25", ...).
  virtual HRESULT GetStandardText(KVRUnicodeString& oText) = 0;
  // position 4: the first standard value (the pitch).
  virtual HRESULT GetStandardValueA(double* oValue) = 0;
  // position 5: the second standard value (the minor diameter).
  virtual HRESULT GetStandardValueB(double* oValue) = 0;
};
KVR_DECLARE_HANDLER(KVRIPrtThreadStandard);
