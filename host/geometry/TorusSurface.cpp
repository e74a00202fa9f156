#include "geometry/TorusSurface.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

TorusSurface::TorusSurface(const KVRMathLine& iAxis, double iMajorRadius, double iMinorRadius)
    : Surface("KVRTorus"), _axis(UnitAxis(iAxis)), _major(iMajorRadius), _minor(iMinorRadius) {}

KVRMathBox TorusSurface::Box() const {
  // The box of the circle of tube centres, grown by the tube radius on every side.
  const KVRMathBox centres =
      KVRMathCircle(KVRMathPlane(_axis.GetOrigin(), _axis.GetDirection()), _major).GetBox();
  const KVRMathVector tube(_minor, _minor, _minor);
  return KVRMathBox(centres.GetLow() - tube, centres.GetHigh() + tube);
}

KVRHandler<Geometry> TorusSurface::Transformed(const KVRMathTransformation& iT) const {
  return MakeGeometry<TorusSurface>(iT * _axis, _major, _minor);
}

} // namespace kvrhost

using kvrhost::TorusSurface;
KVR_IMPLEMENT_CLASS(TorusSurface, Implementation, "KVRTorus")
