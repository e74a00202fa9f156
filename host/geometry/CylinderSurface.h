// A cylinder bounded between its axis origin and the point at its height along the axis.
#pragma once

#include "geometry/KVRCylinder.h"
#include "geometry/Surface.h"

namespace kvrhost {

class KVR_EXPORT CylinderSurface : public Surface, public KVRCylinder {
  KVR_DECLARE_CLASS(CylinderSurface, Surface, KVRCylinder)
public:
  // iAxis: origin at one end, direction towards the other (made unit).
  CylinderSurface(const KVRMathLine& iAxis, double iRadius, double iHeight);

  KVRMathBox Box() const override;
  KVRHandler<Geometry> Transformed(const KVRMathTransformation& iT) const override;
  int PropagationBit() const override { return CylindricalBit; }
  double Height() const { return _height; }

  KVRMathBox GetBoundingBox() override { return Box(); }
  double GetRadius() override { return _radius; }
  KVRMathLine GetAxis() override { return _axis; }

private:
  KVRMathLine _axis;
  double _radius;
  double _height;
};

} // namespace kvrhost
