// An axis-system feature of a part. It keeps its mathematical axis as it was given (an indirect
// axis stays indirect) and owns a body of its own, in a geometric container of its own: the
// origin vertex, one line edge along each direction and one plane face normal to each
// direction, so that its origin, axes and planes can carry RGE and TTRS.
#pragma once

#include "feature/Container.h"
#include "feature/Feature.h"
#include "geometry/Body.h"
#include "geometry/GeometricContainer.h"
#include "geometry/KVRIMf3DAxisSystem.h"

namespace kvrhost {

class KVR_EXPORT AxisSystem : public Feature, public KVRIMf3DAxisSystem {
  KVR_DECLARE_CLASS(AxisSystem, Feature, KVRIMf3DAxisSystem)
public:
  // The length of the edges and the side of the faces of the body (millimetres, ours).
  static constexpr double kExtent = 100.0;

  // A new axis system in the container (held by it); null for a zero direction or two
  // parallel directions.
  static AxisSystem* Make(Container* iContainer, const KVRMathAxis& iAxis);

  const KVRMathAxis& Axis() const { return _axis; }
  Body* OwnBody() const { return _body; }
  Vertex* OriginVertex() const;
  // Direction 1 to 3; null for another number.
  Edge* AxisEdge(int iDirection) const;
  Face* PlaneFace(int iDirection) const;

  // KVRIMf3DAxisSystem
  HRESULT GetMathAxis(KVRMathAxis& oAxis) override;
  HRESULT GetOrigin(KVRMathPoint& oOrigin) override;
  HRESULT GetOriginBRepAccess(KVRIBRepAccess_var& oAccess) override;
  HRESULT GetAxisBRepAccess(int iDirection, KVRIBRepAccess_var& oAccess) override;
  HRESULT GetPlaneBRepAccess(int iDirection, KVRIBRepAccess_var& oAccess) override;

private:
  AxisSystem(const std::string& iName, const KVRMathAxis& iAxis, Container* iContainer);
  HRESULT Access(Cell* iCell, KVRIBRepAccess_var& oAccess);

  KVRMathAxis _axis;
  KVRHandler<GeometricContainer> _geometry;
  Body* _body = nullptr;
};

} // namespace kvrhost
