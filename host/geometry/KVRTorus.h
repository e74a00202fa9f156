// A toroidal surface: its two radii and its axis.
#pragma once

#include "geometry/KVRSurface.h"
#include "math/KVRMathLine.h"

class KVR_EXPORT KVRTorus : public KVRSurface {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRTorus, KVRSurface)
public:
  // Radius of the circle of tube centres.
  virtual double GetMajorRadius() = 0;
  // Radius of the tube.
  virtual double GetMinorRadius() = 0;
  // The axis line (origin: the centre of the torus).
  virtual KVRMathLine GetAxis() = 0;
};
KVR_DECLARE_HANDLER(KVRTorus);
