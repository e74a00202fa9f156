// A whole torus.
#pragma once

#include "geometry/KVRTorus.h"
#include "geometry/Surface.h"

namespace kvrhost {

class KVR_EXPORT TorusSurface : public Surface, public KVRTorus {
  KVR_DECLARE_CLASS(TorusSurface, Surface, KVRTorus)
public:
  // iAxis: origin at the centre of the torus, direction its axis.
  TorusSurface(const KVRMathLine& iAxis, double iMajorRadius, double iMinorRadius);

  KVRMathBox Box() const override;
  KVRHandler<Geometry> Transformed(const KVRMathTransformation& iT) const override;
  int PropagationBit() const override { return ToroidalBit; }

  KVRMathBox GetBoundingBox() override { return Box(); }
  double GetMajorRadius() override { return _major; }
  double GetMinorRadius() override { return _minor; }
  KVRMathLine GetAxis() override { return _axis; }

private:
  KVRMathLine _axis;
  double _major;
  double _minor;
};

} // namespace kvrhost
