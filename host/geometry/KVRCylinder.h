// A cylindrical surface: its radius and its axis.
#pragma once

#include "geometry/KVRSurface.h"
#include "math/KVRMathLine.h"

class KVR_EXPORT KVRCylinder : public KVRSurface {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRCylinder, KVRSurface)
public:
  virtual double GetRadius() = 0;
  // The axis line: origin on the axis at one end, unit direction towards the other end.
  virtual KVRMathLine GetAxis() = 0;
};
KVR_DECLARE_HANDLER(KVRCylinder);
