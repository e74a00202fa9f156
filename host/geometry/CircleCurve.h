// A whole circle.
#pragma once

#include "geometry/Curve.h"
#include "geometry/KVRCircle.h"

namespace kvrhost {

// Every answer here is derived from the one held circle, so box, centre, radius and plane always
// agree with each other.
class KVR_EXPORT CircleCurve : public Curve, public KVRCircle {
  KVR_DECLARE_CLASS(CircleCurve, Curve, KVRCircle)
public:
  explicit CircleCurve(const KVRMathCircle& iCircle);

  KVRMathBox Box() const override { return _circle.GetBox(); }
  KVRHandler<Geometry> Transformed(const KVRMathTransformation& iT) const override;
  KVRMathPoint Centre() const override { return _circle.GetCenter(); }

  KVRMathBox GetBoundingBox() override { return Box(); }
  // Each call allocates a separate copy and keeps no pointer to it, so the caller has to release
  // it and may change it without touching this curve.
  KVRMathCurve* GetMathForm() override { return new KVRMathCircle(_circle); }
  KVRMathCircle GetMathCircle() override { return _circle; }
  KVRMathPoint GetCenter() override { return _circle.GetCenter(); }
  double GetRadius() override { return _circle.GetRadius(); }
  KVRMathPlane GetPlane() override { return _circle.GetPlane(); }

private:
  KVRMathCircle _circle;
};

} // namespace kvrhost
