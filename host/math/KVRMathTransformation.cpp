/*
 * Represents the map x ↦ _m x + _t, builds it from matrices, translations, mirrors, axis systems
 * or coefficients, and applies it to geometry. Points receive the translation while vectors
 * receive only the linear part, and the operators for lines, planes and circles are built on those
 * two cases.
 */
#include "math/KVRMathTransformation.h"

#include "system/KVRError.h"

#include <cmath>

KVRMathTransformation::KVRMathTransformation()
    : _m(Eigen::Matrix3d::Identity()), _t(Eigen::Vector3d::Zero()) {}

KVRMathTransformation::KVRMathTransformation(const KVRMath3x3Matrix& iMatrix,
                                             const KVRMathVector& iTranslation)
    : _m(iMatrix.AsEigen()), _t(iTranslation.AsEigen()) {}

KVRMathTransformation::KVRMathTransformation(const KVRMathVector& iTranslation)
    : _m(Eigen::Matrix3d::Identity()), _t(iTranslation.AsEigen()) {}

KVRMathTransformation::KVRMathTransformation(const KVRMathPlane& iMirror) {
  // x ↦ x − 2 ((x − o)·n) n
  const Eigen::Vector3d& n = iMirror.GetNormal().AsEigen();
  // The formula needs a unit normal, which the plane guarantees. For the mirror z = 5, the z
  // coefficient is -1 and the translation is 10, so z = 2 goes to 8.
  _m = Eigen::Matrix3d::Identity() - 2.0 * n * n.transpose();
  _t = 2.0 * n.dot(iMirror.GetOrigin().AsEigen()) * n;
}

KVRMathTransformation::KVRMathTransformation(const KVRMathAxis& iFrom, const KVRMathAxis& iTo) {
  const KVRMath3x3Matrix from(iFrom.GetFirstDirection(), iFrom.GetSecondDirection(),
                              iFrom.GetThirdDirection());
  const KVRMath3x3Matrix to(iTo.GetFirstDirection(), iTo.GetSecondDirection(),
                            iTo.GetThirdDirection());
  // The inverse below exists only when the three directions of iFrom are independent. iTo is not
  // inverted and so is not tested.
  if (std::abs(from.Determinant()) <= KVREpsg)
    throw KVRError("SingularAxisSystem", "KVRMath", E_FAIL);
  // The inverse turns a vector into its components along the iFrom directions, and the iTo matrix
  // rebuilds it from the same components.
  _m = to.AsEigen() * from.AsEigen().inverse();
  // Uses the finished _m and so must follow it; this translation makes the origin of iFrom land on
  // that of iTo.
  _t = iTo.GetOrigin().AsEigen() - _m * iFrom.GetOrigin().AsEigen();
}

KVRMathTransformation::KVRMathTransformation(const double iCoef[12]) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column)
      _m(row, column) = iCoef[3 * row + column];
    // The translation follows the nine matrix coefficients, at indices 9 to 11.
    _t[row] = iCoef[9 + row];
  }
}

int KVRMathTransformation::IsIdentity(double iTolerance) const {
  return (_m - Eigen::Matrix3d::Identity()).cwiseAbs().maxCoeff() <= iTolerance &&
         _t.cwiseAbs().maxCoeff() <= iTolerance;
}

// A negative determinant means that the map turns right-handed frames into left-handed ones.
int KVRMathTransformation::IsReflection() const {
  return _m.determinant() < 0.0;
}

void KVRMathTransformation::GetCoef(double oCoef[12]) const {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column)
      oCoef[3 * row + column] = _m(row, column);
    oCoef[9 + row] = _t[row];
  }
}

KVRMathPoint KVRMathTransformation::Apply(const KVRMathPoint& iPoint) const {
  return KVRMathPoint(Eigen::Vector3d(_m * iPoint.AsEigen() + _t));
}

KVRMathVector KVRMathTransformation::Apply(const KVRMathVector& iVector) const {
  return KVRMathVector(Eigen::Vector3d(_m * iVector.AsEigen()));
}

// The result applies iB first, so the translation of iB goes through the matrix of iA. If iA
// doubles lengths and iB translates by (1, 0, 0), the combined translation starts from (2, 0, 0).
KVRMathTransformation operator*(const KVRMathTransformation& iA, const KVRMathTransformation& iB) {
  KVRMath3x3Matrix a, b;
  iA.GetMatrix(a);
  iB.GetMatrix(b);
  return KVRMathTransformation(a * b, a * iB.GetVectorTranslation() + iA.GetVectorTranslation());
}

KVRMathPoint operator*(const KVRMathTransformation& iT, const KVRMathPoint& iPoint) {
  return iT.Apply(iPoint);
}

KVRMathVector operator*(const KVRMathTransformation& iT, const KVRMathVector& iVector) {
  return iT.Apply(iVector);
}

// The image is made unit again, so any scaling in the matrix is lost.
KVRMathDirection operator*(const KVRMathTransformation& iT, const KVRMathDirection& iDirection) {
  return KVRMathDirection(iT.Apply(static_cast<const KVRMathVector&>(iDirection)));
}

// The direction is not normalized, so the point at parameter t maps to the point at the same t on
// the new line.
KVRMathLine operator*(const KVRMathTransformation& iT, const KVRMathLine& iLine) {
  return KVRMathLine(iT.Apply(iLine.GetOrigin()), iT.Apply(iLine.GetDirection()));
}

KVRMathPlane operator*(const KVRMathTransformation& iT, const KVRMathPlane& iPlane) {
  const KVRMathVector first = iT.Apply(iPlane.GetFirstDirection());
  const KVRMathVector second = iT.Apply(iPlane.GetSecondDirection());
  const KVRMathPoint origin = iT.Apply(iPlane.GetOrigin());
  // A reflection reverses the cross product, and swapping the directions makes the new normal the
  // image of the old one. Mirroring the plane z = 0 in itself leaves x and y unchanged, and y × x
  // gives (0, 0, -1).
  if (iT.IsReflection())
    return KVRMathPlane(origin, second, first);
  return KVRMathPlane(origin, first, second);
}

KVRMathCircle operator*(const KVRMathTransformation& iT, const KVRMathCircle& iCircle) {
  // The radius is carried over unscaled, which suits transformations that keep lengths. After a
  // reflection the swapped directions make angle a on the result the image of angle π/2 − a.
  return KVRMathCircle(iT * iCircle.GetPlane(), iCircle.GetRadius());
}
