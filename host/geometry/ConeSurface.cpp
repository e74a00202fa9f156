/*
 * Describes a cone by a unit axis, the radius at the axis origin, a half angle and a height, and
 * derives its box, apex and other radii from them.
 */
#include "geometry/ConeSurface.h"

#include "om/KVRRegistration.h"

#include <cmath>

namespace kvrhost {

ConeSurface::ConeSurface(const KVRMathLine& iAxis, double iRadius, double iHalfAngle,
                         double iHeight)
    : Surface("KVRCone"), _axis(UnitAxis(iAxis)), _radius(iRadius), _halfAngle(iHalfAngle),
      _height(iHeight) {}

// The angle is in radians. With radius 10, a half angle of 45 degrees and height 5, the result is
// 10 + 5 * 1 = 15.
double ConeSurface::RadiusAt(double iHeight) const {
  return _radius + iHeight * std::tan(_halfAngle);
}

KVRMathBox ConeSurface::Box() const {
  // The two end circles are enough, because straight segments between them make up the side.
  KVRMathBox box =
      KVRMathCircle(KVRMathPlane(_axis.GetOrigin(), _axis.GetDirection()), _radius).GetBox();
  box.Add(
      KVRMathCircle(KVRMathPlane(_axis.EvalPoint(_height), _axis.GetDirection()), RadiusAt(_height))
          .GetBox());
  return box;
}

KVRHandler<Geometry> ConeSurface::Transformed(const KVRMathTransformation& iT) const {
  return MakeGeometry<ConeSurface>(iT * _axis, _radius, _halfAngle, _height);
}

KVRMathPoint ConeSurface::GetApex() {
  // The radius falls to zero at this height: radius 10 at 45 degrees puts the apex 10 behind the
  // origin.
  return _axis.EvalPoint(-_radius / std::tan(_halfAngle));
}

} // namespace kvrhost

using kvrhost::ConeSurface;
KVR_IMPLEMENT_CLASS(ConeSurface, Implementation, "KVRCone")
