/*
 * Builds an orthonormal right-handed frame for a plane and uses it to evaluate, project and
 * intersect. Every constructor that takes arguments ends in Complete, which makes the three
 * directions unit and mutually orthogonal. Distances and projections rely on that, as they use the
 * normal without dividing by its length.
 */
#include "math/KVRMathPlane.h"

#include <cmath>

namespace {

// A unit vector orthogonal to a unit vector: the cross product with the axis it is least
// aligned with, so the result is never degenerate.
KVRMathVector AnyOrthogonal(const KVRMathVector& iUnit) {
  // The smallest component marks the axis farthest from the vector: (0.6, 0, 0.8) picks y, and y ×
  // u gives (0.8, 0, -0.6).
  Eigen::Index least = 0;
  iUnit.AsEigen().cwiseAbs().minCoeff(&least);
  const Eigen::Vector3d axis = Eigen::Vector3d::Unit(least);
  const Eigen::Vector3d& u = iUnit.AsEigen();
  KVRMathVector result(Eigen::Vector3d(axis.cross(u)));
  result.Normalize();
  return result;
}

} // namespace

KVRMathPlane::KVRMathPlane()
    : _first(1.0, 0.0, 0.0), _second(0.0, 1.0, 0.0), _normal(0.0, 0.0, 1.0) {}

KVRMathPlane::KVRMathPlane(const KVRMathPoint& iOrigin, const KVRMathVector& iNormal)
    : _origin(iOrigin) {
  KVRMathVector normal = iNormal;
  normal.Normalize();
  const KVRMathVector first = AnyOrthogonal(normal);
  // With normal × first as the second direction, the cross product in Complete gives back the
  // requested normal.
  Complete(first, normal ^ first);
}

KVRMathPlane::KVRMathPlane(const KVRMathPoint& iOrigin, const KVRMathVector& iFirst,
                           const KVRMathVector& iSecond)
    : _origin(iOrigin) {
  Complete(iFirst, iSecond);
}

KVRMathPlane::KVRMathPlane(const KVRMathPoint& iA, const KVRMathPoint& iB, const KVRMathPoint& iC)
    : KVRMathPlane(iA, iB - iA, iC - iA) {}

// The second direction is recomputed from the normal, so iSecond only chooses the side and need
// not be orthogonal. Directions (2, 0, 0) and (1, 1, 0) give first (1, 0, 0), normal (0, 0, 1) and
// second (0, 1, 0).
void KVRMathPlane::Complete(const KVRMathVector& iFirst, const KVRMathVector& iSecond) {
  _first = iFirst;
  _first.Normalize();
  _normal = _first ^ iSecond;
  // The null test must come before Normalize, which would turn a zero vector into a unit one that
  // need not be orthogonal to _first.
  if (_normal.IsNull())
    _normal = AnyOrthogonal(_first);
  _normal.Normalize();
  _second = _normal ^ _first;
}

void KVRMathPlane::GetDirections(KVRMathVector& oFirst, KVRMathVector& oSecond) const {
  oFirst = _first;
  oSecond = _second;
}

KVRMathPoint KVRMathPlane::EvalPoint(double iU, double iV) const {
  return _origin + iU * _first + iV * _second;
}

double KVRMathPlane::DistanceTo(const KVRMathPoint& iPoint) const {
  return std::abs((iPoint - _origin) * _normal);
}

KVRMathPoint KVRMathPlane::Project(const KVRMathPoint& iPoint) const {
  return iPoint - ((iPoint - _origin) * _normal) * _normal;
}

int KVRMathPlane::Intersect(const KVRMathLine& iLine, KVRMathPoint& oPoint,
                            const KVRTolerance& iTolerance) const {
  const KVRMathVector& direction = iLine.GetDirection();
  // A parallel line would make the divisor below vanish. The distance of its origin then tells a
  // line in the plane from one beside it.
  if (direction.IsOrthogonal(_normal, iTolerance.GetAngleTolerance()))
    return DistanceTo(iLine.GetOrigin()) <= iTolerance.GetResolution() ? 2 : 0;
  // The plane z = 0 and a line from (0, 0, 4) along (0, 0, -2) give -4 / -2 = 2.
  const double parameter = ((_origin - iLine.GetOrigin()) * _normal) / (direction * _normal);
  oPoint = iLine.EvalPoint(parameter);
  return 1;
}

int KVRMathPlane::Intersect(const KVRMathPlane& iOther, KVRMathLine& oLine,
                            const KVRTolerance& iTolerance) const {
  if (_normal.IsParallel(iOther._normal, iTolerance.GetAngleTolerance()))
    return iOther.DistanceTo(_origin) <= iTolerance.GetResolution() ? 2 : 0;
  KVRMathVector direction = _normal ^ iOther._normal;
  direction.Normalize();
  // The point of the line nearest to this plane's origin: on both planes and on the plane
  // through this origin orthogonal to the line.
  Eigen::Matrix3d rows;
  rows.row(0) = _normal.AsEigen();
  rows.row(1) = iOther._normal.AsEigen();
  rows.row(2) = direction.AsEigen();
  // Each level is the dot product of a row with a point known to lie on that plane. This plane z =
  // 0 with origin (0, 5, 0) and the other plane x = 3 give the direction (0, 1, 0) and levels 0, 3
  // and 5, so the point is (3, 5, 0).
  const Eigen::Vector3d levels(_normal * KVRMathVector(_origin.AsEigen()),
                               iOther._normal * KVRMathVector(iOther._origin.AsEigen()),
                               direction * KVRMathVector(_origin.AsEigen()));
  oLine = KVRMathLine(KVRMathPoint(Eigen::Vector3d(rows.colPivHouseholderQr().solve(levels))),
                      direction);
  return 1;
}
