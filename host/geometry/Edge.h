// An edge: a curve between two vertices, the same vertex twice on a closed curve.
#pragma once

#include "geometry/Cell.h"
#include "geometry/Curve.h"
#include "geometry/KVREdge.h"

namespace kvrhost {

class Vertex;

class KVR_EXPORT Edge : public CellOf<KVREdge> {
  KVR_DECLARE_CLASS(Edge, Cell, KVREdge)
public:
  Edge(KVRHandler<Geometry> iCurve, Vertex* iStart, Vertex* iEnd);

  Curve* CurveObject() const { return dynamic_cast<Curve*>(Support()); }
  Vertex* Start() const { return _start; }
  Vertex* End() const { return _end; }

  KVRCurve_var GetCurve() override { return KVRCurve_var(Support()); }
  HRESULT GetContinuity(KVRFace* iFirst, KVRFace* iSecond, KVRBaseUnknown* iTopoData,
                        double iTolerance, int* oFlag) override;
  // The unit tangent of the curve at a point of it; zero when it has none there.
  KVRMathVector TangentAt(const KVRMathPoint& iPoint) const;
  void GetVertices(KVRVertex_var& oStart, KVRVertex_var& oEnd) override;

private:
  friend class Body;
  Vertex* _start;
  Vertex* _end;
};

} // namespace kvrhost
