// The mathematical RGE of a TTRS: its invariance class and the point, line and plane that
// carry it; and the association of two of them.
#pragma once

#include "math/KVRMathLine.h"
#include "math/KVRMathPlane.h"
#include "om/KVRTypes.h"

class KVR_EXPORT KVRMathRGE {
public:
  KVRMathRGE(int iClass, const KVRMathPoint& iPoint, const KVRMathLine& iLine,
             const KVRMathPlane& iPlane)
      : _class(iClass), _point(iPoint), _line(iLine), _plane(iPlane) {}

  // The invariance class (0 spherical to 5 complex).
  int GetClass() const { return _class; }
  const KVRMathPoint& GetPoint() const { return _point; }
  const KVRMathLine& GetLine() const { return _line; }
  const KVRMathPlane& GetPlane() const { return _plane; }

private:
  int _class;
  KVRMathPoint _point;
  KVRMathLine _line;
  KVRMathPlane _plane;
};

class KVR_EXPORT KVRMathComputeRGE {
public:
  // The association of two RGE: a new RGE that the caller deletes (null when either is
  // missing or has no class), with its association code XYR in oCode, its class in oClass,
  // the class digits X and Y and the relation R in the three last outputs (0 without a result).
  static KVRMathRGE* ComputeRGE(const KVRMathRGE* iFirst, const KVRMathRGE* iSecond, int& oCode,
                                int& oClass, int& oFirstDigit, int& oSecondDigit, int& oRelation);
  // The same association without its codes.
  static KVRMathRGE* ComputeRGE(const KVRMathRGE* iFirst, const KVRMathRGE* iSecond) {
    int code = 0, cls = 0, first = 0, second = 0, relation = 0;
    return ComputeRGE(iFirst, iSecond, code, cls, first, second, relation);
  }
};
