// A conical surface: radius at the axis origin, axis, apex and half angle.
#pragma once

#include "geometry/KVRSurface.h"
#include "math/KVRMathLine.h"

class KVR_EXPORT KVRCone : public KVRSurface {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRCone, KVRSurface)
public:
  // Radius of the circle through the axis origin.
  virtual double GetRadius() = 0;
  // The axis line: unit direction towards growing radii.
  virtual KVRMathLine GetAxis() = 0;
  virtual KVRMathPoint GetApex() = 0;
  // Half angle at the apex (radians).
  virtual double GetAngle() = 0;
};
KVR_DECLARE_HANDLER(KVRCone);
