// A 3×3 matrix, on Eigen: the linear part of a transformation.
#pragma once

#include "math/KVRMathVector.h"

class KVR_EXPORT KVRMath3x3Matrix {
public:
  // The identity.
  KVRMath3x3Matrix() : _m(Eigen::Matrix3d::Identity()) {}
  // Nine coefficients, row by row.
  explicit KVRMath3x3Matrix(const double iCoef[9]);
  // The matrix whose columns are the three vectors.
  KVRMath3x3Matrix(const KVRMathVector& iFirstColumn, const KVRMathVector& iSecondColumn,
                   const KVRMathVector& iThirdColumn);
  explicit KVRMath3x3Matrix(const Eigen::Matrix3d& iM) : _m(iM) {}

  // Nine coefficients, row by row.
  void GetCoef(double oCoef[9]) const;
  double GetCoef(int iRow, int iColumn) const { return _m(iRow, iColumn); }
  double Determinant() const { return _m.determinant(); }
  int IsIdentity(double iTolerance = KVREpsg) const;
  const Eigen::Matrix3d& AsEigen() const { return _m; }

private:
  Eigen::Matrix3d _m;
};

KVR_EXPORT KVRMath3x3Matrix operator*(const KVRMath3x3Matrix& iA, const KVRMath3x3Matrix& iB);
KVR_EXPORT KVRMathVector operator*(const KVRMath3x3Matrix& iM, const KVRMathVector& iV);
