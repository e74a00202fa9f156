// A point of 3D space, on Eigen.
#pragma once

#include "math/KVRMathVector.h"

// Holds a position as an Eigen vector and measures distances between positions. It is a type of
// its own, apart from KVRMathVector, so that overloads can treat positions and displacements
// differently.
class KVR_EXPORT KVRMathPoint {
public:
  KVRMathPoint() : _p(Eigen::Vector3d::Zero()) {}
  KVRMathPoint(double iX, double iY, double iZ) : _p(iX, iY, iZ) {}
  // Being explicit, it keeps an Eigen vector from silently turning into a point.
  explicit KVRMathPoint(const Eigen::Vector3d& iP) : _p(iP) {}

  double GetX() const { return _p.x(); }
  double GetY() const { return _p.y(); }
  double GetZ() const { return _p.z(); }
  void GetCoord(double& oX, double& oY, double& oZ) const;
  void GetCoord(double oCoord[3]) const;
  void SetCoord(double iX, double iY, double iZ);
  // The reference points into this object and must not outlive it.
  const Eigen::Vector3d& AsEigen() const { return _p; }

  double DistanceTo(const KVRMathPoint& iOther) const { return (_p - iOther._p).norm(); }
  // Saves the square root; compare it with a squared tolerance, such as 0.01 for a distance of
  // 0.1.
  double SquareDistanceTo(const KVRMathPoint& iOther) const {
    return (_p - iOther._p).squaredNorm();
  }
  // The same point within iTolerance.
  int IsEqual(const KVRMathPoint& iOther,
              double iTolerance = kvrhost::Tolerances::Resolution) const {
    // The bound is inclusive and applies to the straight-line distance, not to each coordinate.
    return DistanceTo(iOther) <= iTolerance;
  }

private:
  Eigen::Vector3d _p;
};

KVR_EXPORT KVRMathPoint operator+(const KVRMathPoint& iP, const KVRMathVector& iV);
KVR_EXPORT KVRMathPoint operator-(const KVRMathPoint& iP, const KVRMathVector& iV);
// The vector from iB to iA.
KVR_EXPORT KVRMathVector operator-(const KVRMathPoint& iA, const KVRMathPoint& iB);
// The point halfway between two points.
KVR_EXPORT KVRMathPoint KVRMidPoint(const KVRMathPoint& iA, const KVRMathPoint& iB);
