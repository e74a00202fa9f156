/*
 * Describes a sphere by its unit axis and radius.
 */
#include "geometry/SphereSurface.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

SphereSurface::SphereSurface(const KVRMathLine& iAxis, double iRadius)
    : Surface("KVRSphere"), _axis(UnitAxis(iAxis)), _radius(iRadius) {}

KVRMathBox SphereSurface::Box() const {
  // Example: centre (1, 2, 3) and radius 5 give the box from (-4, -3, -2) to (6, 7, 8).
  const KVRMathVector reach(_radius, _radius, _radius);
  return KVRMathBox(_axis.GetOrigin() - reach, _axis.GetOrigin() + reach);
}

KVRHandler<Geometry> SphereSurface::Transformed(const KVRMathTransformation& iT) const {
  // The radius is carried over unchanged, as fits a rigid transformation.
  return MakeGeometry<SphereSurface>(iT * _axis, _radius);
}

} // namespace kvrhost

using kvrhost::SphereSurface;
KVR_IMPLEMENT_CLASS(SphereSurface, Implementation, "KVRSphere")
