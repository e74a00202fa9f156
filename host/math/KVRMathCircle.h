// A circle: a centre, the plane it lies in (normal = axis) and a radius.
#pragma once

#include "math/KVRMathBox.h"
#include "math/KVRMathCurve.h"
#include "math/KVRMathPlane.h"

class KVR_EXPORT KVRMathCircle : public KVRMathCurve {
public:
  KVRMathCircle(const KVRMathPlane& iPlane, double iRadius);

  const char* ClassName() const override { return "KVRMathCircle"; }
  KVRMathCurve* Clone() const override { return new KVRMathCircle(*this); }

  const KVRMathPoint& GetCenter() const { return _plane.GetOrigin(); }
  const KVRMathPlane& GetPlane() const { return _plane; }
  const KVRMathVector& GetAxis() const { return _plane.GetNormal(); }
  double GetRadius() const { return _radius; }
  // The point at an angle from the plane's first direction towards its second.
  KVRMathPoint EvalPoint(double iAngle) const;
  // The exact axis-aligned box of the circle.
  KVRMathBox GetBox() const;

private:
  KVRMathPlane _plane;
  double _radius;
};
