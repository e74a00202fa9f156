/*
 * Stores one position; a transformation leaves this object unchanged and gives a new point object
 * at the mapped position.
 */
#include "geometry/PointGeometry.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

PointGeometry::PointGeometry(const KVRMathPoint& iPoint) : Geometry("KVRPoint"), _point(iPoint) {}

KVRHandler<Geometry> PointGeometry::Transformed(const KVRMathTransformation& iT) const {
  return MakeGeometry<PointGeometry>(iT * _point);
}

} // namespace kvrhost

using kvrhost::PointGeometry;
KVR_IMPLEMENT_CLASS(PointGeometry, Implementation, "KVRPoint")
