/*
 * Implements the out-of-line part of the vector class on the Eigen vector it wraps. The tests and
 * angles compare cross or dot products with the product of the two norms, so the lengths of the
 * vectors cancel out. Where that product is at most KVREpsg there is no usable direction, and each
 * of them returns a fixed answer instead of dividing or calling atan2.
 */
#include "math/KVRMathVector.h"

#include <algorithm>
#include <cmath>

void KVRMathVector::GetCoord(double& oX, double& oY, double& oZ) const {
  oX = _v.x();
  oY = _v.y();
  oZ = _v.z();
}

void KVRMathVector::GetCoord(double oCoord[3]) const {
  GetCoord(oCoord[0], oCoord[1], oCoord[2]);
}

void KVRMathVector::SetCoord(double iX, double iY, double iZ) {
  _v = Eigen::Vector3d(iX, iY, iZ);
}

void KVRMathVector::Normalize() {
  const double norm = _v.norm();
  // Near-zero vectors take this path as well as exact zero, so the division below never sees a
  // tiny norm and callers get a unit vector.
  if (norm <= KVREpsg) {
    _v = Eigen::Vector3d::UnitX();
    return;
  }
  _v /= norm;
}

int KVRMathVector::IsNull(double iTolerance) const {
  return _v.norm() <= iTolerance;
}

int KVRMathVector::IsParallel(const KVRMathVector& iOther, double iAngle) const {
  const double norms = _v.norm() * iOther._v.norm();
  if (norms <= KVREpsg)
    return 1;
  // The cross product's norm is norms × sin(angle), which is small near 0 and near π alike, so
  // opposite vectors pass too.
  return _v.cross(iOther._v).norm() <= std::sin(iAngle) * norms;
}

int KVRMathVector::IsOrthogonal(const KVRMathVector& iOther, double iAngle) const {
  const double norms = _v.norm() * iOther._v.norm();
  if (norms <= KVREpsg)
    return 1;
  return std::abs(_v.dot(iOther._v)) <= std::sin(iAngle) * norms;
}

double KVRMathVector::GetAngleTo(const KVRMathVector& iOther) const {
  const double norms = _v.norm() * iOther._v.norm();
  if (norms <= KVREpsg)
    return 0.0;
  // atan2 of the cross and dot products stays accurate near 0 and π, where acos does not.
  return std::atan2(_v.cross(iOther._v).norm(), _v.dot(iOther._v));
}

double KVRMathVector::GetAngleTo(const KVRMathVector& iOther, const KVRMathVector& iAxis) const {
  const double norms = _v.norm() * iOther._v.norm();
  if (norms <= KVREpsg)
    return 0.0;
  const Eigen::Vector3d cross = _v.cross(iOther._v);
  double angle = std::atan2(cross.norm(), _v.dot(iOther._v));
  // The cross product against the axis tells the side of the turn; only its sign counts, so iAxis
  // need not be unit. From (1, 0, 0) to (0, 1, 0) about (0, 0, 1) gives π/2, about (0, 0, -1)
  // gives 3π/2. Opposite vectors have a zero cross product and stay at π.
  if (cross.dot(iAxis._v) < 0.0)
    angle = KVR2PI - angle;
  // A turn that rounds to the full circle is no turn, so the result stays below 2π.
  if (angle >= KVR2PI)
    angle = 0.0;
  return angle;
}

KVRMathVector operator+(const KVRMathVector& iA, const KVRMathVector& iB) {
  return KVRMathVector(Eigen::Vector3d(iA.AsEigen() + iB.AsEigen()));
}

KVRMathVector operator-(const KVRMathVector& iA, const KVRMathVector& iB) {
  return KVRMathVector(Eigen::Vector3d(iA.AsEigen() - iB.AsEigen()));
}

KVRMathVector operator*(double iScale, const KVRMathVector& iV) {
  return KVRMathVector(Eigen::Vector3d(iScale * iV.AsEigen()));
}

KVRMathVector operator*(const KVRMathVector& iV, double iScale) {
  return iScale * iV;
}

// iScale must not be zero: it is not tested here.
KVRMathVector operator/(const KVRMathVector& iV, double iScale) {
  return KVRMathVector(Eigen::Vector3d(iV.AsEigen() / iScale));
}

double operator*(const KVRMathVector& iA, const KVRMathVector& iB) {
  return iA.AsEigen().dot(iB.AsEigen());
}

// In C++ ^ binds more loosely than + and *, so a ^ b + c means a ^ (b + c); put the cross product
// in parentheses.
KVRMathVector operator^(const KVRMathVector& iA, const KVRMathVector& iB) {
  return KVRMathVector(Eigen::Vector3d(iA.AsEigen().cross(iB.AsEigen())));
}
