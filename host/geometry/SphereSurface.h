// A whole sphere.
#pragma once

#include "geometry/KVRSphere.h"
#include "geometry/Surface.h"

namespace kvrhost {

class KVR_EXPORT SphereSurface : public Surface, public KVRSphere {
  KVR_DECLARE_CLASS(SphereSurface, Surface, KVRSphere)
public:
  // iAxis: origin at the centre; its direction is the sphere's polar axis.
  SphereSurface(const KVRMathLine& iAxis, double iRadius);

  KVRMathBox Box() const override;
  KVRHandler<Geometry> Transformed(const KVRMathTransformation& iT) const override;
  int PropagationBit() const override { return SphericalBit; }

  KVRMathBox GetBoundingBox() override { return Box(); }
  double GetRadius() override { return _radius; }
  KVRMathPoint GetCenter() override { return _axis.GetOrigin(); }
  KVRMathLine GetAxis() override { return _axis; }

private:
  KVRMathLine _axis;
  double _radius;
};

} // namespace kvrhost
