// Geometric helpers of the TTRS modeler.
#pragma once

#include "math/KVRMathPlane.h"
#include "ttrs/KVRITTRS.h"

class KVR_EXPORT KVRTTRSUtility {
public:
  // The local axis plane of a pin-hole TTRS: a TTRS on a plane face and a cylindrical face whose
  // axis is normal to it. The plane is the face's plane moved to where the axis meets it.
  // E_FAIL for any other TTRS (oPlane then unchanged).
  static HRESULT GetTTRSLocalAxisForPinHoleTTRS(KVRITTRS* iTTRS, KVRMathPlane& oPlane);
};
