// An axis-aligned box, empty until a point is added. An empty box has volume 0 and answers
// zeros for its limits.
#pragma once

#include "math/KVRMathPoint.h"

class KVR_EXPORT KVRMathBox {
public:
  KVRMathBox() = default;
  // The box of two opposite corners, in any order.
  KVRMathBox(const KVRMathPoint& iCorner, const KVRMathPoint& iOpposite);

  int IsEmpty() const { return _empty; }
  void AddPoint(const KVRMathPoint& iPoint);
  void Add(const KVRMathBox& iBox);

  void GetLimits(double& oXMin, double& oXMax, double& oYMin, double& oYMax, double& oZMin,
                 double& oZMax) const;
  KVRMathPoint GetLow() const;
  KVRMathPoint GetHigh() const;
  KVRMathPoint GetCenter() const;
  // Extents along x, y and z.
  KVRMathVector GetExtents() const;
  double GetVolume() const;
  // The same limits within iTolerance; two empty boxes are equal.
  int IsEqual(const KVRMathBox& iOther, double iTolerance = kvrhost::Tolerances::Resolution) const;

private:
  Eigen::Vector3d _low = Eigen::Vector3d::Zero();
  Eigen::Vector3d _high = Eigen::Vector3d::Zero();
  bool _empty = true;
};
