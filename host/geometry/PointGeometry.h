// The point of a vertex.
#pragma once

#include "geometry/Geometry.h"
#include "geometry/KVRPoint.h"

namespace kvrhost {

class KVR_EXPORT PointGeometry : public Geometry, public KVRPoint {
  KVR_DECLARE_CLASS(PointGeometry, Geometry, KVRPoint)
public:
  explicit PointGeometry(const KVRMathPoint& iPoint);

  // A box of zero size, with both corners at the point.
  KVRMathBox Box() const override { return KVRMathBox(_point, _point); }
  KVRHandler<Geometry> Transformed(const KVRMathTransformation& iT) const override;
  // The stored point by reference, valid as long as this object lives; GetMathPoint returns a
  // copy.
  const KVRMathPoint& Point() const { return _point; }

  KVRMathBox GetBoundingBox() override { return Box(); }
  KVRMathPoint GetMathPoint() override { return _point; }
  void GetCoord(double& oX, double& oY, double& oZ) override { _point.GetCoord(oX, oY, oZ); }

private:
  KVRMathPoint _point;
};

} // namespace kvrhost
