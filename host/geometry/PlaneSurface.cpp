/*
 * Keeps a plane together with the outline that bounds it. The plane has no limits of its own, so
 * the box comes from the outline.
 */
#include "geometry/PlaneSurface.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

PlaneSurface::PlaneSurface(const KVRMathPlane& iPlane, std::vector<KVRMathPoint> iOutline)
    : Surface("KVRPlane"), _plane(iPlane), _outline(std::move(iOutline)) {}

KVRMathBox PlaneSurface::Box() const {
  KVRMathBox box;
  for (const KVRMathPoint& point : _outline)
    box.AddPoint(point);
  return box;
}

KVRHandler<Geometry> PlaneSurface::Transformed(const KVRMathTransformation& iT) const {
  std::vector<KVRMathPoint> outline;
  outline.reserve(_outline.size());
  for (const KVRMathPoint& point : _outline)
    outline.push_back(iT * point);
  // Plane and outline go through the same transformation, so that the points keep their place on
  // the plane.
  return MakeGeometry<PlaneSurface>(iT * _plane, std::move(outline));
}

void PlaneSurface::GetDirections(KVRMathVector& oFirst, KVRMathVector& oSecond) {
  _plane.GetDirections(oFirst, oSecond);
}

} // namespace kvrhost

using kvrhost::PlaneSurface;
KVR_IMPLEMENT_CLASS(PlaneSurface, Implementation, "KVRPlane")
