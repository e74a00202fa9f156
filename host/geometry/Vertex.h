// A vertex: a point.
#pragma once

#include "geometry/Cell.h"
#include "geometry/KVRVertex.h"
#include "geometry/PointGeometry.h"

namespace kvrhost {

// Adds no data to the cell: the point is read from the base. Edges recognise their end by the
// vertex's address, so two vertices at equal points stay distinct.
class KVR_EXPORT Vertex : public CellOf<KVRVertex> {
  KVR_DECLARE_CLASS(Vertex, Cell, KVRVertex)
public:
  explicit Vertex(const KVRMathPoint& iPoint);

  const KVRMathPoint& Point() const { return Centre(); }
  KVRPoint_var GetPoint() override { return KVRPoint_var(Support()); }
  HRESULT GetContinuity(KVREdge* iFirst, KVREdge* iSecond, double iTolerance,
                        int* oFlag) override;
};

} // namespace kvrhost
