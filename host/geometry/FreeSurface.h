// A free-form surface given by a grid of points (rows of equal length).
#pragma once

#include "geometry/KVRSurface.h"
#include "geometry/Surface.h"

#include <vector>

namespace kvrhost {

class KVR_EXPORT FreeSurface : public Surface, public KVRSurface {
  KVR_DECLARE_CLASS(FreeSurface, Surface, KVRSurface)
public:
  using Grid = std::vector<std::vector<KVRMathPoint>>;
  explicit FreeSurface(Grid iGrid);

  KVRMathBox Box() const override;
  KVRHandler<Geometry> Transformed(const KVRMathTransformation& iT) const override;
  int PropagationBit() const override { return 0; }
  const Grid& Points() const { return _grid; }

  KVRMathBox GetBoundingBox() override { return Box(); }

private:
  Grid _grid;
};

} // namespace kvrhost
