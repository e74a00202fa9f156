/*
 * Builds a segment from its two end points. A transformation maps both ends into a new segment,
 * and the math line starts at the start point with the unit direction.
 */
#include "geometry/LineCurve.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

LineCurve::LineCurve(const KVRMathPoint& iStart, const KVRMathPoint& iEnd)
    : Curve("KVRLine"), _start(iStart), _end(iEnd) {}

KVRHandler<Geometry> LineCurve::Transformed(const KVRMathTransformation& iT) const {
  return MakeGeometry<LineCurve>(iT * _start, iT * _end);
}

KVRMathLine LineCurve::GetMathLine() {
  return KVRMathLine(_start, GetDirection());
}

} // namespace kvrhost

using kvrhost::LineCurve;
KVR_IMPLEMENT_CLASS(LineCurve, Implementation, "KVRLine")
