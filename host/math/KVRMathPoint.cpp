/*
 * Reads and writes point coordinates and does the arithmetic between points and vectors. The types
 * keep the two apart: a point plus or minus a vector is a point, while the difference of two
 * points is a vector.
 */
#include "math/KVRMathPoint.h"

void KVRMathPoint::GetCoord(double& oX, double& oY, double& oZ) const {
  oX = _p.x();
  oY = _p.y();
  oZ = _p.z();
}

void KVRMathPoint::GetCoord(double oCoord[3]) const {
  // The array form passes its elements by reference, so the other overload writes straight into
  // oCoord.
  GetCoord(oCoord[0], oCoord[1], oCoord[2]);
}

void KVRMathPoint::SetCoord(double iX, double iY, double iZ) {
  _p = Eigen::Vector3d(iX, iY, iZ);
}

KVRMathPoint operator+(const KVRMathPoint& iP, const KVRMathVector& iV) {
  return KVRMathPoint(Eigen::Vector3d(iP.AsEigen() + iV.AsEigen()));
}

KVRMathPoint operator-(const KVRMathPoint& iP, const KVRMathVector& iV) {
  return KVRMathPoint(Eigen::Vector3d(iP.AsEigen() - iV.AsEigen()));
}

KVRMathVector operator-(const KVRMathPoint& iA, const KVRMathPoint& iB) {
  return KVRMathVector(Eigen::Vector3d(iA.AsEigen() - iB.AsEigen()));
}

KVRMathPoint KVRMidPoint(const KVRMathPoint& iA, const KVRMathPoint& iB) {
  return KVRMathPoint(Eigen::Vector3d(0.5 * (iA.AsEigen() + iB.AsEigen())));
}
