/*
 * Represents a curve by its points alone: the box encloses them, and a transformation moves each
 * one into a new curve.
 */
#include "geometry/FreeCurve.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

FreeCurve::FreeCurve(std::vector<KVRMathPoint> iPoints)
    : Curve("KVRFreeCurve"), _points(std::move(iPoints)) {}

// Nothing is cached, so each call, and each call of Centre, walks all points. Without points the
// box stays as constructed.
KVRMathBox FreeCurve::Box() const {
  KVRMathBox box;
  for (const KVRMathPoint& point : _points)
    box.AddPoint(point);
  return box;
}

KVRHandler<Geometry> FreeCurve::Transformed(const KVRMathTransformation& iT) const {
  std::vector<KVRMathPoint> points;
  points.reserve(_points.size());
  for (const KVRMathPoint& point : _points)
    points.push_back(iT * point);
  return MakeGeometry<FreeCurve>(std::move(points));
}

} // namespace kvrhost

using kvrhost::FreeCurve;
KVR_IMPLEMENT_CLASS(FreeCurve, Implementation, "KVRFreeCurve")
