// The base of the stand-in's geometric objects: a bounded box and a transformed copy.
#pragma once

#include "feature/ModelObject.h"
#include "math/KVRMathBox.h"
#include "math/KVRMathTransformation.h"

namespace kvrhost {

class KVR_EXPORT Geometry : public ModelObject {
  KVR_DECLARE_CLASS(Geometry, ModelObject)
public:
  explicit Geometry(std::string iLateType);

  // The axis-aligned box of the bounded geometry.
  virtual KVRMathBox Box() const = 0;
  // A new geometry of the same kind with every point, origin, normal and direction mapped
  // by iT and its box recomputed from the mapped geometry.
  virtual KVRHandler<Geometry> Transformed(const KVRMathTransformation& iT) const = 0;
};

// A new geometry object in a handler that owns its first reference.
template <class G, class... Args> KVRHandler<Geometry> MakeGeometry(Args&&... iArgs) {
  KVRHandler<Geometry> result;
  result.Attach(new G(std::forward<Args>(iArgs)...));
  return result;
}

} // namespace kvrhost
