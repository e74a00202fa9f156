// A point of the geometric modeler.
#pragma once

#include "geometry/KVRGeometry.h"
#include "math/KVRMathPoint.h"

class KVR_EXPORT KVRPoint : public KVRGeometry {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRPoint, KVRGeometry)
public:
  // The position as one value; GetCoord gives the same position as three separate coordinates.
  virtual KVRMathPoint GetMathPoint() = 0;
  virtual void GetCoord(double& oX, double& oY, double& oZ) = 0;
};
KVR_DECLARE_HANDLER(KVRPoint);
