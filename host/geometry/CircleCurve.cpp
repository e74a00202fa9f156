/*
 * Builds whole circles as curves; a transformation makes a new curve from the transformed circle
 * and leaves this one unchanged.
 */
#include "geometry/CircleCurve.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

CircleCurve::CircleCurve(const KVRMathCircle& iCircle) : Curve("KVRCircle"), _circle(iCircle) {}

KVRHandler<Geometry> CircleCurve::Transformed(const KVRMathTransformation& iT) const {
  return MakeGeometry<CircleCurve>(iT * _circle);
}

} // namespace kvrhost

using kvrhost::CircleCurve;
KVR_IMPLEMENT_CLASS(CircleCurve, Implementation, "KVRCircle")
