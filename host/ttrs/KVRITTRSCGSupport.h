// The axis of a TTRS as the support of constructed geometry.
#pragma once

#include "math/KVRMathPoint.h"
#include "math/KVRMathVector.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRITTRSCGSupport : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITTRSCGSupport, KVRBaseUnknown,
                             "{44AE7B4B-45D8-11D4-906B-0004AC96DF1D}")
public:
  // positions 1 and 2 come with the constructed-geometry code that uses them.
  virtual HRESULT CGSupportReserved1() = 0;
  virtual HRESULT CGSupportReserved2() = 0;
  // position 3: the axis of the TTRS: its origin and its first two directions (unit). For a
  // TTRS on an axis system the system's own; otherwise the plane of its reference elements.
  // E_FAIL for a TTRS without a class.
  virtual HRESULT GetAxis(KVRMathPoint& oOrigin, KVRMathVector& oFirst, KVRMathVector& oSecond) = 0;
};
KVR_DECLARE_HANDLER(KVRITTRSCGSupport);
