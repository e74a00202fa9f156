// A curve: a line segment, a circle or a free-form curve.
#pragma once

#include "geometry/KVRGeometry.h"
#include "math/KVRMathCurve.h"

class KVR_EXPORT KVRCurve : public KVRGeometry {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRCurve, KVRGeometry)
public:
  // The mathematical form ("KVRMathLine", "KVRMathCircle"), new for the caller to delete;
  // null for a curve without one.
  virtual KVRMathCurve* GetMathForm() = 0;
};
KVR_DECLARE_HANDLER(KVRCurve);
