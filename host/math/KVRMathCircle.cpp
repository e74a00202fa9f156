/*
 * Evaluates points of a circle in the frame of its plane and computes its bounding box from the
 * unit normal of that plane. Angles are in radians.
 */
#include "math/KVRMathCircle.h"

#include <algorithm>
#include <cmath>

KVRMathCircle::KVRMathCircle(const KVRMathPlane& iPlane, double iRadius)
    : _plane(iPlane), _radius(iRadius) {}

KVRMathPoint KVRMathCircle::EvalPoint(double iAngle) const {
  return _plane.EvalPoint(_radius * std::cos(iAngle), _radius * std::sin(iAngle));
}

KVRMathBox KVRMathCircle::GetBox() const {
  // Along each axis the circle reaches r × sqrt(1 − n_i²) from its centre.
  const Eigen::Vector3d& n = _plane.GetNormal().AsEigen();
  const Eigen::Vector3d& c = GetCenter().AsEigen();
  Eigen::Vector3d reach;
  // Rounding can bring n[i]² just above 1, and the clamp keeps the square root from giving NaN. A
  // normal (0, 0, 1) with radius 5 reaches (5, 5, 0).
  for (int i = 0; i < 3; ++i)
    reach[i] = _radius * std::sqrt(std::max(0.0, 1.0 - n[i] * n[i]));
  return KVRMathBox(KVRMathPoint(Eigen::Vector3d(c - reach)),
                    KVRMathPoint(Eigen::Vector3d(c + reach)));
}
