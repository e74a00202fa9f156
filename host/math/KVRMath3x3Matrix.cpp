/*
 * Converts 3×3 coefficients between flat arrays, column vectors and Eigen storage, and multiplies
 * matrices with each other and with vectors. The flat arrays go through _m(row, column), so their
 * row-by-row order does not depend on how Eigen lays out memory.
 */
#include "math/KVRMath3x3Matrix.h"

KVRMath3x3Matrix::KVRMath3x3Matrix(const double iCoef[9]) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      _m(row, column) = iCoef[3 * row + column];
}

KVRMath3x3Matrix::KVRMath3x3Matrix(const KVRMathVector& iFirstColumn,
                                   const KVRMathVector& iSecondColumn,
                                   const KVRMathVector& iThirdColumn) {
  _m.col(0) = iFirstColumn.AsEigen();
  _m.col(1) = iSecondColumn.AsEigen();
  _m.col(2) = iThirdColumn.AsEigen();
}

void KVRMath3x3Matrix::GetCoef(double oCoef[9]) const {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      oCoef[3 * row + column] = _m(row, column);
}

// Tests the largest absolute deviation of a single coefficient, not a sum over the nine.
int KVRMath3x3Matrix::IsIdentity(double iTolerance) const {
  return (_m - Eigen::Matrix3d::Identity()).cwiseAbs().maxCoeff() <= iTolerance;
}

// The product applies iB first, then iA.
KVRMath3x3Matrix operator*(const KVRMath3x3Matrix& iA, const KVRMath3x3Matrix& iB) {
  return KVRMath3x3Matrix(Eigen::Matrix3d(iA.AsEigen() * iB.AsEigen()));
}

KVRMathVector operator*(const KVRMath3x3Matrix& iM, const KVRMathVector& iV) {
  return KVRMathVector(Eigen::Vector3d(iM.AsEigen() * iV.AsEigen()));
}
