/*
 * Evaluates points on a line, projects points onto it and finds where it comes nearest to another
 * line. The direction is not normalized, so parameters count multiples of the direction, not
 * lengths. Intersect relies on the line-to-line distance and its diagnostic.
 */
#include "math/KVRMathLine.h"

#include "math/KVRTolerance.h"

#include <cmath>

KVRMathLine::KVRMathLine() : _direction(1.0, 0.0, 0.0) {}

KVRMathLine::KVRMathLine(const KVRMathPoint& iOrigin, const KVRMathVector& iDirection)
    : _origin(iOrigin), _direction(iDirection) {}

KVRMathLine::KVRMathLine(const KVRMathPoint& iA, const KVRMathPoint& iB)
    : _origin(iA), _direction(iB - iA) {}

KVRMathPoint KVRMathLine::EvalPoint(double iParameter) const {
  return _origin + iParameter * _direction;
}

double KVRMathLine::GetParam(const KVRMathPoint& iPoint) const {
  const double square = _direction.SquareNorm();
  // The squared length is compared with the squared tolerance, which avoids a square root and
  // keeps a near-zero direction out of the division.
  if (square <= KVREpsg * KVREpsg)
    return 0.0;
  // Dividing by the squared length gives a parameter in multiples of the direction: origin (0, 0,
  // 0), direction (2, 0, 0) and point (6, 1, 0) give 12 / 4 = 3.
  return ((iPoint - _origin) * _direction) / square;
}

KVRMathPoint KVRMathLine::Project(const KVRMathPoint& iPoint) const {
  return EvalPoint(GetParam(iPoint));
}

double KVRMathLine::DistanceTo(const KVRMathPoint& iPoint) const {
  return iPoint.DistanceTo(Project(iPoint));
}

double KVRMathLine::DistanceTo(const KVRMathLine& iOther, double& oParam, double& oOtherParam,
                               int& oDiagnostic) const {
  // Parallel lines are handled first because the denominator below vanishes for them.
  if (_direction.IsParallel(iOther._direction)) {
    oParam = 0.0;
    oOtherParam = iOther.GetParam(_origin);
    const double distance = iOther.DistanceTo(_origin);
    oDiagnostic = distance <= KVRGetDefaultTolerance().GetResolution() ? 2 : 0;
    return distance;
  }
  // Nearest points: the segment between them is orthogonal to both directions.
  const Eigen::Vector3d& u = _direction.AsEigen();
  const Eigen::Vector3d& v = iOther._direction.AsEigen();
  const Eigen::Vector3d w = _origin.AsEigen() - iOther._origin.AsEigen();
  const double a = u.dot(u), b = u.dot(v), c = v.dot(v), d = u.dot(w), e = v.dot(w);
  const double denominator = a * c - b * b;
  // For the x axis with u = (1, 0, 0) and a line from (3, -2, 5) along (0, 1, 0), d = -3 and e = 2
  // give parameters 3 and 2, so the nearest points are (3, 0, 0) and (3, 0, 5).
  oParam = (b * e - c * d) / denominator;
  oOtherParam = (a * e - b * d) / denominator;
  oDiagnostic = 1;
  return EvalPoint(oParam).DistanceTo(iOther.EvalPoint(oOtherParam));
}

double KVRMathLine::DistanceTo(const KVRMathLine& iOther, int& oDiagnostic) const {
  double param = 0.0, otherParam = 0.0;
  return DistanceTo(iOther, param, otherParam, oDiagnostic);
}

int KVRMathLine::Intersect(const KVRMathLine& iOther, KVRMathPoint& oPoint, double iTolerance,
                           double iLimit) const {
  double param = 0.0, otherParam = 0.0;
  int diagnostic = 0;
  const double distance = DistanceTo(iOther, param, otherParam, diagnostic);
  if (diagnostic != 1)
    return 2;
  if (std::abs(param) > iLimit || std::abs(otherParam) > iLimit || distance > iTolerance)
    return 0;
  // The point is taken on this line, so when the lines miss each other by a gap within iTolerance,
  // swapping them gives a slightly different point.
  oPoint = EvalPoint(param);
  return 1;
}
