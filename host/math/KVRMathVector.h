// A vector of 3D space, on Eigen.
#pragma once

#include "math/KVRMathConstants.h"
#include "math/Tolerances.h"
#include "om/KVRTypes.h"

#include <Eigen/Dense>

class KVR_EXPORT KVRMathVector {
public:
  KVRMathVector() : _v(Eigen::Vector3d::Zero()) {}
  KVRMathVector(double iX, double iY, double iZ) : _v(iX, iY, iZ) {}
  explicit KVRMathVector(const Eigen::Vector3d& iV) : _v(iV) {}

  double GetX() const { return _v.x(); }
  double GetY() const { return _v.y(); }
  double GetZ() const { return _v.z(); }
  void GetCoord(double& oX, double& oY, double& oZ) const;
  void GetCoord(double oCoord[3]) const;
  void SetCoord(double iX, double iY, double iZ);
  const Eigen::Vector3d& AsEigen() const { return _v; }

  double Norm() const { return _v.norm(); }
  double SquareNorm() const { return _v.squaredNorm(); }
  // Makes the vector unit; a zero vector becomes (1, 0, 0).
  void Normalize();
  // True when the norm is at most iTolerance.
  int IsNull(double iTolerance = KVREpsg) const;

  // Parallel or antiparallel within the angle tolerance; a zero vector is parallel to all.
  int IsParallel(const KVRMathVector& iOther, double iAngle = kvrhost::Tolerances::Angle) const;
  // Orthogonal within the angle tolerance; a zero vector is orthogonal to all.
  int IsOrthogonal(const KVRMathVector& iOther, double iAngle = kvrhost::Tolerances::Angle) const;
  // The unsigned angle in [0, π]; 0 when either vector is zero.
  double GetAngleTo(const KVRMathVector& iOther) const;
  // The angle from this vector to iOther turning about iAxis (right hand), in [0, 2π).
  double GetAngleTo(const KVRMathVector& iOther, const KVRMathVector& iAxis) const;

  KVRMathVector operator-() const { return KVRMathVector(Eigen::Vector3d(-_v)); }

protected:
  Eigen::Vector3d _v;
};

KVR_EXPORT KVRMathVector operator+(const KVRMathVector& iA, const KVRMathVector& iB);
KVR_EXPORT KVRMathVector operator-(const KVRMathVector& iA, const KVRMathVector& iB);
KVR_EXPORT KVRMathVector operator*(double iScale, const KVRMathVector& iV);
KVR_EXPORT KVRMathVector operator*(const KVRMathVector& iV, double iScale);
KVR_EXPORT KVRMathVector operator/(const KVRMathVector& iV, double iScale);
// Dot product.
KVR_EXPORT double operator*(const KVRMathVector& iA, const KVRMathVector& iB);
// Cross product.
KVR_EXPORT KVRMathVector operator^(const KVRMathVector& iA, const KVRMathVector& iB);
