/*
 * Stores an origin and three directions exactly as given, without making them unit, orthogonal or
 * right-handed. Code that inverts the axis system has to check that the directions are
 * independent.
 */
#include "math/KVRMathAxis.h"

KVRMathAxis::KVRMathAxis()
    : _directions{KVRMathVector(1.0, 0.0, 0.0), KVRMathVector(0.0, 1.0, 0.0),
                  KVRMathVector(0.0, 0.0, 1.0)} {}

KVRMathAxis::KVRMathAxis(const KVRMathPoint& iOrigin, const KVRMathVector& iFirst,
                         const KVRMathVector& iSecond, const KVRMathVector& iThird)
    : _origin(iOrigin), _directions{iFirst, iSecond, iThird} {}

void KVRMathAxis::GetVectors(KVRMathVector& oFirst, KVRMathVector& oSecond,
                             KVRMathVector& oThird) const {
  oFirst = _directions[0];
  oSecond = _directions[1];
  oThird = _directions[2];
}

void KVRMathAxis::SetVectors(const KVRMathVector& iFirst, const KVRMathVector& iSecond,
                             const KVRMathVector& iThird) {
  _directions[0] = iFirst;
  _directions[1] = iSecond;
  _directions[2] = iThird;
}

// Numbers count from 1, so 3 reads _directions[2]; the range test keeps 0 or 4 from indexing
// outside the array.
KVRMathVector KVRMathAxis::GetDirection(int iNumber) const {
  if (iNumber < 1 || iNumber > 3)
    return KVRMathVector();
  return _directions[iNumber - 1];
}
