// A cone bounded between the circle through its axis origin and the circle at its height
// along the axis; the radius grows along the axis direction by tan(half angle).
#pragma once

#include "geometry/KVRCone.h"
#include "geometry/Surface.h"

namespace kvrhost {

class KVR_EXPORT ConeSurface : public Surface, public KVRCone {
  KVR_DECLARE_CLASS(ConeSurface, Surface, KVRCone)
public:
  ConeSurface(const KVRMathLine& iAxis, double iRadius, double iHalfAngle, double iHeight);

  KVRMathBox Box() const override;
  KVRHandler<Geometry> Transformed(const KVRMathTransformation& iT) const override;
  int PropagationBit() const override { return ConicalBit; }
  double Height() const { return _height; }
  // Radius of the circle at a height along the axis.
  double RadiusAt(double iHeight) const;

  KVRMathBox GetBoundingBox() override { return Box(); }
  double GetRadius() override { return _radius; }
  KVRMathLine GetAxis() override { return _axis; }
  KVRMathPoint GetApex() override;
  double GetAngle() override { return _halfAngle; }

private:
  KVRMathLine _axis;
  double _radius;
  double _halfAngle;
  double _height;
};

} // namespace kvrhost
