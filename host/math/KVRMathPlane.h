// An infinite plane: an origin and two orthonormal directions with d1 × d2 = normal.
#pragma once

#include "math/KVRMathLine.h"
#include "math/KVRTolerance.h"

class KVR_EXPORT KVRMathPlane {
public:
  // The plane z = 0: origin (0, 0, 0), directions (1, 0, 0) and (0, 1, 0).
  KVRMathPlane();
  // Through iOrigin with normal iNormal; the directions complete it right-handed.
  KVRMathPlane(const KVRMathPoint& iOrigin, const KVRMathVector& iNormal);
  // Through iOrigin, first direction along iFirst, second in the plane of iFirst and iSecond
  // on iSecond's side. Degenerate directions still give a plane: a zero first direction
  // counts as (1, 0, 0), a second one parallel to it gives any plane holding the first.
  KVRMathPlane(const KVRMathPoint& iOrigin, const KVRMathVector& iFirst,
               const KVRMathVector& iSecond);
  // Through three points, right-handed in their order (origin iA).
  KVRMathPlane(const KVRMathPoint& iA, const KVRMathPoint& iB, const KVRMathPoint& iC);

  const KVRMathPoint& GetOrigin() const { return _origin; }
  const KVRMathVector& GetNormal() const { return _normal; }
  const KVRMathVector& GetFirstDirection() const { return _first; }
  const KVRMathVector& GetSecondDirection() const { return _second; }
  void GetDirections(KVRMathVector& oFirst, KVRMathVector& oSecond) const;
  void SetOrigin(const KVRMathPoint& iOrigin) { _origin = iOrigin; }

  // The point origin + iU × d1 + iV × d2.
  KVRMathPoint EvalPoint(double iU, double iV) const;
  // Unsigned distance of a point to the plane.
  double DistanceTo(const KVRMathPoint& iPoint) const;
  KVRMathPoint Project(const KVRMathPoint& iPoint) const;

  // Where a line meets the plane: 1 one point (written to oPoint); 0 the line is parallel and
  // off the plane; 2 the line lies in the plane. oPoint is left unchanged unless the answer
  // is 1.
  int Intersect(const KVRMathLine& iLine, KVRMathPoint& oPoint,
                const KVRTolerance& iTolerance = KVRGetDefaultTolerance()) const;
  // Where two planes meet: 1 a line (written to oLine, unit direction n1 × n2); 0 parallel
  // planes; 2 coincident planes. oLine is left unchanged unless the answer is 1.
  int Intersect(const KVRMathPlane& iOther, KVRMathLine& oLine,
                const KVRTolerance& iTolerance = KVRGetDefaultTolerance()) const;

private:
  void Complete(const KVRMathVector& iFirst, const KVRMathVector& iSecond);

  KVRMathPoint _origin;
  KVRMathVector _first;
  KVRMathVector _second;
  KVRMathVector _normal;
};
