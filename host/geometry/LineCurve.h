// A straight segment from a start point to an end point.
#pragma once

#include "geometry/Curve.h"
#include "geometry/KVRLine.h"

namespace kvrhost {

class KVR_EXPORT LineCurve : public Curve, public KVRLine {
  KVR_DECLARE_CLASS(LineCurve, Curve, KVRLine)
public:
  LineCurve(const KVRMathPoint& iStart, const KVRMathPoint& iEnd);

  // The two ends are enough, since a straight segment does not reach beyond them on any axis.
  KVRMathBox Box() const override { return KVRMathBox(_start, _end); }
  KVRHandler<Geometry> Transformed(const KVRMathTransformation& iT) const override;
  KVRMathPoint Centre() const override { return KVRMidPoint(_start, _end); }

  KVRMathBox GetBoundingBox() override { return Box(); }
  // Makes a new line object at each call and keeps no pointer to it.
  KVRMathCurve* GetMathForm() override { return new KVRMathLine(GetMathLine()); }
  KVRMathLine GetMathLine() override;
  KVRMathPoint GetOrigin() override { return _start; }
  // Unit direction from start to end; the segment's length is not in it.
  KVRMathVector GetDirection() override { return KVRMathDirection(_end - _start); }

private:
  KVRMathPoint _start;
  KVRMathPoint _end;
};

} // namespace kvrhost
