/*
 * Describes a cylinder by a unit axis, a radius and a height, and derives its box and transformed
 * copies from them.
 */
#include "geometry/CylinderSurface.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

CylinderSurface::CylinderSurface(const KVRMathLine& iAxis, double iRadius, double iHeight)
    : Surface("KVRCylinder"), _axis(UnitAxis(iAxis)), _radius(iRadius), _height(iHeight) {}

KVRMathBox CylinderSurface::Box() const {
  // The end circles enclose the straight side between them. Radius 2 and height 5 along z from the
  // origin give a box from (-2, -2, 0) to (2, 2, 5).
  KVRMathBox box =
      KVRMathCircle(KVRMathPlane(_axis.GetOrigin(), _axis.GetDirection()), _radius).GetBox();
  box.Add(KVRMathCircle(KVRMathPlane(_axis.EvalPoint(_height), _axis.GetDirection()), _radius)
              .GetBox());
  return box;
}

KVRHandler<Geometry> CylinderSurface::Transformed(const KVRMathTransformation& iT) const {
  return MakeGeometry<CylinderSurface>(iT * _axis, _radius, _height);
}

} // namespace kvrhost

using kvrhost::CylinderSurface;
KVR_IMPLEMENT_CLASS(CylinderSurface, Implementation, "KVRCylinder")
