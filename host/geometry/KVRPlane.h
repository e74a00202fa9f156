// A planar surface.
#pragma once

#include "geometry/KVRSurface.h"
#include "math/KVRMathPlane.h"

class KVR_EXPORT KVRPlane : public KVRSurface {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRPlane, KVRSurface)
public:
  virtual KVRMathPlane GetMathPlane() = 0;
  virtual KVRMathPoint GetOrigin() = 0;
  // Unit normal, d1 × d2.
  virtual KVRMathVector GetNormal() = 0;
  // Two orthonormal directions.
  virtual void GetDirections(KVRMathVector& oFirst, KVRMathVector& oSecond) = 0;
};
KVR_DECLARE_HANDLER(KVRPlane);
