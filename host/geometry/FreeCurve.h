// A free-form curve given by the points it passes through, in order.
#pragma once

#include "geometry/Curve.h"
#include "geometry/KVRCurve.h"

#include <vector>

namespace kvrhost {

class KVR_EXPORT FreeCurve : public Curve, public KVRCurve {
  KVR_DECLARE_CLASS(FreeCurve, Curve, KVRCurve)
public:
  explicit FreeCurve(std::vector<KVRMathPoint> iPoints);

  KVRMathBox Box() const override;
  KVRHandler<Geometry> Transformed(const KVRMathTransformation& iT) const override;
  KVRMathPoint Centre() const override { return Box().GetCenter(); }

  KVRMathBox GetBoundingBox() override { return Box(); }
  // A free-form curve has no line or circle form.
  KVRMathCurve* GetMathForm() override { return nullptr; }

private:
  std::vector<KVRMathPoint> _points;
};

} // namespace kvrhost
