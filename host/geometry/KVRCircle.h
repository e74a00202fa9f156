// A circular curve: centre, plane and radius.
#pragma once

#include "geometry/KVRCurve.h"
#include "math/KVRMathCircle.h"

class KVR_EXPORT KVRCircle : public KVRCurve {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRCircle, KVRCurve)
public:
  virtual KVRMathCircle GetMathCircle() = 0;
  virtual KVRMathPoint GetCenter() = 0;
  virtual double GetRadius() = 0;
  // The plane of the circle, through its centre.
  virtual KVRMathPlane GetPlane() = 0;
};
KVR_DECLARE_HANDLER(KVRCircle);
