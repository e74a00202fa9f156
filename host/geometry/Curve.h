// The base of the stand-in's curves.
#pragma once

#include "geometry/Geometry.h"

namespace kvrhost {

class KVR_EXPORT Curve : public Geometry {
  KVR_DECLARE_CLASS(Curve, Geometry)
public:
  explicit Curve(std::string iLateType);
  // The centre an edge on the curve has: the midpoint of a segment, the centre of a circle,
  // the box centre of a free-form curve.
  virtual KVRMathPoint Centre() const = 0;
};

} // namespace kvrhost
