/*
 * Grows an axis-aligned box point by point, keeping its lowest and highest corners and a flag for
 * the empty state. The corner constructor and the merging of boxes both go through AddPoint, which
 * keeps low ≤ high on each axis.
 */
#include "math/KVRMathBox.h"

KVRMathBox::KVRMathBox(const KVRMathPoint& iCorner, const KVRMathPoint& iOpposite) {
  AddPoint(iCorner);
  AddPoint(iOpposite);
}

void KVRMathBox::AddPoint(const KVRMathPoint& iPoint) {
  // The first point replaces both corners. Taking the minimum with the initial zeros would pull
  // the origin in: a first point (5, 5, 5) would give a low corner of (0, 0, 0).
  if (_empty) {
    _low = _high = iPoint.AsEigen();
    _empty = false;
    return;
  }
  _low = _low.cwiseMin(iPoint.AsEigen());
  _high = _high.cwiseMax(iPoint.AsEigen());
}

void KVRMathBox::Add(const KVRMathBox& iBox) {
  // The zero corners of an empty box are placeholders and must not be added as points.
  if (iBox._empty)
    return;
  AddPoint(KVRMathPoint(iBox._low));
  AddPoint(KVRMathPoint(iBox._high));
}

void KVRMathBox::GetLimits(double& oXMin, double& oXMax, double& oYMin, double& oYMax,
                           double& oZMin, double& oZMax) const {
  oXMin = _low.x();
  oXMax = _high.x();
  oYMin = _low.y();
  oYMax = _high.y();
  oZMin = _low.z();
  oZMax = _high.z();
}

KVRMathPoint KVRMathBox::GetLow() const {
  return KVRMathPoint(_low);
}

KVRMathPoint KVRMathBox::GetHigh() const {
  return KVRMathPoint(_high);
}

KVRMathPoint KVRMathBox::GetCenter() const {
  return KVRMathPoint(Eigen::Vector3d(0.5 * (_low + _high)));
}

KVRMathVector KVRMathBox::GetExtents() const {
  return KVRMathVector(Eigen::Vector3d(_high - _low));
}

double KVRMathBox::GetVolume() const {
  return (_high - _low).prod();
}

int KVRMathBox::IsEqual(const KVRMathBox& iOther, double iTolerance) const {
  if (_empty || iOther._empty)
    return _empty == iOther._empty;
  return (_low - iOther._low).cwiseAbs().maxCoeff() <= iTolerance &&
         (_high - iOther._high).cwiseAbs().maxCoeff() <= iTolerance;
}
