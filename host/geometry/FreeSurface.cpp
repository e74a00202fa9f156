/*
 * Represents a surface by its grid of points, from which the box is computed anew at each call.
 */
#include "geometry/FreeSurface.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

FreeSurface::FreeSurface(Grid iGrid) : Surface("KVRFreeSurface"), _grid(std::move(iGrid)) {}

KVRMathBox FreeSurface::Box() const {
  KVRMathBox box;
  for (const auto& row : _grid)
    for (const KVRMathPoint& point : row)
      box.AddPoint(point);
  return box;
}

KVRHandler<Geometry> FreeSurface::Transformed(const KVRMathTransformation& iT) const {
  // Changing a copy keeps this surface as it is and preserves the row layout; the copy is then
  // moved into the new surface.
  Grid grid = _grid;
  for (auto& row : grid)
    for (KVRMathPoint& point : row)
      point = iT * point;
  return MakeGeometry<FreeSurface>(std::move(grid));
}

} // namespace kvrhost

using kvrhost::FreeSurface;
KVR_IMPLEMENT_CLASS(FreeSurface, Implementation, "KVRFreeSurface")
