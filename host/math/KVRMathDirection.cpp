/*
 * Keeps the vector at unit length by normalizing after each construction from given values and
 * after each change of coordinates through SetCoord.
 */
#include "math/KVRMathDirection.h"

KVRMathDirection::KVRMathDirection() : KVRMathVector(1.0, 0.0, 0.0) {}

KVRMathDirection::KVRMathDirection(double iX, double iY, double iZ) : KVRMathVector(iX, iY, iZ) {
  Normalize();
}

KVRMathDirection::KVRMathDirection(const KVRMathVector& iVector) : KVRMathVector(iVector) {
  Normalize();
}

void KVRMathDirection::SetCoord(double iX, double iY, double iZ) {
  KVRMathVector::SetCoord(iX, iY, iZ);
  Normalize();
}
