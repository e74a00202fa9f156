// An infinite line: an origin and a direction, as given (a zero direction is allowed). Its
// point at parameter t is origin + t × direction.
#pragma once

#include "math/KVRMathCurve.h"
#include "math/KVRMathPoint.h"

class KVR_EXPORT KVRMathLine : public KVRMathCurve {
public:
  // Through (0, 0, 0) along (1, 0, 0).
  KVRMathLine();
  KVRMathLine(const KVRMathPoint& iOrigin, const KVRMathVector& iDirection);
  // Through two points: origin iA, direction iB − iA.
  KVRMathLine(const KVRMathPoint& iA, const KVRMathPoint& iB);

  const char* ClassName() const override { return "KVRMathLine"; }
  KVRMathCurve* Clone() const override { return new KVRMathLine(*this); }

  const KVRMathPoint& GetOrigin() const { return _origin; }
  const KVRMathVector& GetDirection() const { return _direction; }
  void SetOrigin(const KVRMathPoint& iOrigin) { _origin = iOrigin; }
  void SetDirection(const KVRMathVector& iDirection) { _direction = iDirection; }

  KVRMathPoint EvalPoint(double iParameter) const;
  // The parameter of the foot of the perpendicular from a point; 0 on a zero direction.
  double GetParam(const KVRMathPoint& iPoint) const;
  // The foot of the perpendicular; the origin on a zero direction.
  KVRMathPoint Project(const KVRMathPoint& iPoint) const;
  double DistanceTo(const KVRMathPoint& iPoint) const;

  // Distance to another line, with the parameters of the nearest points on each line and the
  // diagnostic: 0 parallel lines (the parameters are those of this origin's foot), 2 coincident
  // lines, 1 otherwise.
  double DistanceTo(const KVRMathLine& iOther, double& oParam, double& oOtherParam,
                    int& oDiagnostic) const;
  double DistanceTo(const KVRMathLine& iOther, int& oDiagnostic) const;

  // Where two lines meet: 1 when they meet in one point (written to oPoint), the nearest
  // points within iTolerance and both parameters within ±iLimit; 2 when they are parallel
  // or coincident; 0 when they do not meet. oPoint is left unchanged unless the answer is 1.
  int Intersect(const KVRMathLine& iOther, KVRMathPoint& oPoint,
                double iTolerance = kvrhost::Tolerances::LineIntersection,
                double iLimit = kvrhost::Tolerances::ParameterLimit) const;

private:
  KVRMathPoint _origin;
  KVRMathVector _direction;
};
