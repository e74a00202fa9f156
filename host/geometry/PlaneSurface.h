// A plane bounded by an outline (the points of the face it carries).
#pragma once

#include "geometry/KVRPlane.h"
#include "geometry/Surface.h"

#include <vector>

namespace kvrhost {

class KVR_EXPORT PlaneSurface : public Surface, public KVRPlane {
  KVR_DECLARE_CLASS(PlaneSurface, Surface, KVRPlane)
public:
  // Stores both as given, without checking that the points lie on the plane; that is up to the
  // caller.
  PlaneSurface(const KVRMathPlane& iPlane, std::vector<KVRMathPoint> iOutline);

  KVRMathBox Box() const override;
  KVRHandler<Geometry> Transformed(const KVRMathTransformation& iT) const override;
  int PropagationBit() const override { return PlanarBit; }
  // The stored plane by reference, valid as long as this surface lives; GetMathPlane returns a
  // copy.
  const KVRMathPlane& Plane() const { return _plane; }

  KVRMathBox GetBoundingBox() override { return Box(); }
  KVRMathPlane GetMathPlane() override { return _plane; }
  KVRMathPoint GetOrigin() override { return _plane.GetOrigin(); }
  KVRMathVector GetNormal() override { return _plane.GetNormal(); }
  void GetDirections(KVRMathVector& oFirst, KVRMathVector& oSecond) override;

private:
  KVRMathPlane _plane;
  // Bounds the face and determines Box; with no points the box stays as default-constructed.
  std::vector<KVRMathPoint> _outline;
};

} // namespace kvrhost
