// An affine transformation x ↦ M x + t, on Eigen. Points are mapped with the translation,
// vectors without it.
#pragma once

#include "math/KVRMath3x3Matrix.h"
#include "math/KVRMathAxis.h"
#include "math/KVRMathCircle.h"
#include "math/KVRMathDirection.h"
#include "math/KVRMathPlane.h"

class KVR_EXPORT KVRMathTransformation {
public:
  // The identity.
  KVRMathTransformation();
  KVRMathTransformation(const KVRMath3x3Matrix& iMatrix, const KVRMathVector& iTranslation);
  // A translation.
  explicit KVRMathTransformation(const KVRMathVector& iTranslation);
  // The reflection about a plane.
  explicit KVRMathTransformation(const KVRMathPlane& iMirror);
  // The mapping that takes iFrom onto iTo: a point with coordinates (a, b, c) in iFrom goes to
  // the point with the same coordinates in iTo. With iTo the default axis system it gives the
  // coordinates of a point in iFrom. Raises KVRError when iFrom's directions are not
  // independent.
  KVRMathTransformation(const KVRMathAxis& iFrom, const KVRMathAxis& iTo);
  // Twelve coefficients in the order of GetCoef.
  explicit KVRMathTransformation(const double iCoef[12]);

  int IsIdentity(double iTolerance = KVREpsg) const;
  // True when the transformation turns the orientation over (determinant < 0).
  int IsReflection() const;
  void GetMatrix(KVRMath3x3Matrix& oMatrix) const { oMatrix = KVRMath3x3Matrix(_m); }
  KVRMathVector GetVectorTranslation() const { return KVRMathVector(_t); }
  // The 3×3 matrix row by row, then the translation.
  void GetCoef(double oCoef[12]) const;

  KVRMathPoint Apply(const KVRMathPoint& iPoint) const;
  KVRMathVector Apply(const KVRMathVector& iVector) const;

private:
  Eigen::Matrix3d _m;
  Eigen::Vector3d _t;
};

// Composition: (iA × iB) applies iB first.
KVR_EXPORT KVRMathTransformation operator*(const KVRMathTransformation& iA,
                                           const KVRMathTransformation& iB);
KVR_EXPORT KVRMathPoint operator*(const KVRMathTransformation& iT, const KVRMathPoint& iPoint);
KVR_EXPORT KVRMathVector operator*(const KVRMathTransformation& iT, const KVRMathVector& iVector);
// The mapped direction, made unit again.
KVR_EXPORT KVRMathDirection operator*(const KVRMathTransformation& iT,
                                      const KVRMathDirection& iDirection);
// The origin as a point, the direction as a vector.
KVR_EXPORT KVRMathLine operator*(const KVRMathTransformation& iT, const KVRMathLine& iLine);
// The origin as a point and the normal as a vector, so that a mirrored plane keeps its normal
// on the mapped side; a reflection exchanges the two mapped directions so that d1 × d2 stays
// the normal.
KVR_EXPORT KVRMathPlane operator*(const KVRMathTransformation& iT, const KVRMathPlane& iPlane);
KVR_EXPORT KVRMathCircle operator*(const KVRMathTransformation& iT, const KVRMathCircle& iCircle);
