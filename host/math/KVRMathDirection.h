// A unit vector. It is a KVRMathVector, so it goes wherever a vector is expected.
#pragma once

#include "math/KVRMathVector.h"

class KVR_EXPORT KVRMathDirection : public KVRMathVector {
public:
  // (1, 0, 0).
  KVRMathDirection();
  // The given vector made unit; a zero vector gives (1, 0, 0).
  KVRMathDirection(double iX, double iY, double iZ);
  KVRMathDirection(const KVRMathVector& iVector);
  void SetCoord(double iX, double iY, double iZ);
};
