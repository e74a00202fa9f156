// An axis system: an origin and three directions, as given.
#pragma once

#include "math/KVRMathPoint.h"

class KVR_EXPORT KVRMathAxis {
public:
  // The default axis system: origin (0, 0, 0), directions (1, 0, 0), (0, 1, 0), (0, 0, 1).
  KVRMathAxis();
  KVRMathAxis(const KVRMathPoint& iOrigin, const KVRMathVector& iFirst,
              const KVRMathVector& iSecond, const KVRMathVector& iThird);

  const KVRMathPoint& GetOrigin() const { return _origin; }
  void SetOrigin(const KVRMathPoint& iOrigin) { _origin = iOrigin; }
  void GetVectors(KVRMathVector& oFirst, KVRMathVector& oSecond, KVRMathVector& oThird) const;
  void SetVectors(const KVRMathVector& iFirst, const KVRMathVector& iSecond,
                  const KVRMathVector& iThird);
  const KVRMathVector& GetFirstDirection() const { return _directions[0]; }
  const KVRMathVector& GetSecondDirection() const { return _directions[1]; }
  const KVRMathVector& GetThirdDirection() const { return _directions[2]; }
  // Direction 1, 2 or 3; any other number gives the zero vector.
  KVRMathVector GetDirection(int iNumber) const;

private:
  KVRMathPoint _origin;
  KVRMathVector _directions[3];
};

// The platform names the same origin-and-three-directions object an axis system.
using KVRMathAxisSystem = KVRMathAxis;
