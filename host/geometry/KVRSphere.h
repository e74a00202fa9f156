// A spherical surface.
#pragma once

#include "geometry/KVRSurface.h"
#include "math/KVRMathLine.h"

class KVR_EXPORT KVRSphere : public KVRSurface {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRSphere, KVRSurface)
public:
  virtual double GetRadius() = 0;
  virtual KVRMathPoint GetCenter() = 0;
  // The axis line through the centre (origin: the centre).
  virtual KVRMathLine GetAxis() = 0;
};
KVR_DECLARE_HANDLER(KVRSphere);
