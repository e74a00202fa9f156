// What a constructed geometry of a given type is on a TTRS: a point, a line, a plane, a circle
// or a cylinder computed from the TTRS's components. The TTRS's constructed-geometry support
// query and the constructed-geometry features (host/tolerancing) both evaluate through it, so
// that a type is supported exactly when it can be evaluated.
#pragma once

#include "ttrs/TTRSRules.h"

#include <optional>

namespace kvrhost {

class TTRS;

struct KVR_EXPORT CGGeometry {
  enum class Kind { Point, Line, Plane, Circle, Cylinder };
  Kind kind = Kind::Point;
  // The point, the origin of the line or of the plane, the centre of the circle or a point of
  // the cylinder's axis.
  KVRMathPoint point;
  // The line's direction, the plane's normal, the axis of the circle or of the cylinder (unit).
  KVRMathVector direction;
  double radius = 0.0;

  // The element of the TTRS that stands on the constructed geometry: a point is spherical, a
  // line and a cylinder cylindrical, a plane planar, a circle revolute (its axis and centre).
  TTRSElement Element() const;
};

// The values that some types need besides the source TTRS.
struct CGEvaluationInputs {
  // The reference TTRS of a RefCirclingCylinder (24), the second TTRS of the special type (31).
  TTRS* second = nullptr;
  // The reference plane of a ConeCircle (21).
  std::optional<CGGeometry> referencePlane;
  // The angle of an AnglePlane (16), radians.
  double angle = 0.0;
};

class KVR_EXPORT CGEvaluation {
public:
  // The geometry of a constructed geometry of type iType (a constructed-geometry type number)
  // built on iSource; nullopt when the type cannot be built on that TTRS.
  static std::optional<CGGeometry> Evaluate(int iType, TTRS* iSource,
                                            const CGEvaluationInputs& iInputs = {});
};

// A model object whose RGE takes its element from a constructed geometry (the constructed-
// geometry features of host/tolerancing).
class KVR_EXPORT CGElementSource {
public:
  // nullopt while the constructed geometry has no geometry.
  virtual std::optional<CGGeometry> EvaluatedGeometry() const = 0;

protected:
  ~CGElementSource() = default;
};

} // namespace kvrhost
