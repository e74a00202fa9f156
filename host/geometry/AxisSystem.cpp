/*
 * Turns a mathematical axis into a feature with a small surface body, so that its origin, axes and
 * planes can be reached as cells. Make refuses unusable axes, builds the feature and adds it to
 * the container. The constructor adds the origin vertex first, then the edges and the faces in
 * direction order; OriginVertex, AxisEdge and PlaneFace find their cells by that order alone. The
 * access getters wrap those cells in a BRepAccess with this feature as owner.
 */
#include "geometry/AxisSystem.h"

#include "geometry/BRepAccess.h"
#include "geometry/LineCurve.h"
#include "geometry/PlaneSurface.h"
#include "om/KVRRegistration.h"

#include <string>

namespace kvrhost {

namespace {

// The index d % 3 + 1 pairs 1 with 2, 2 with 3 and 3 with 1, so each pair is tested once. The
// directions need not be perpendicular or of unit length.
bool IsUsable(const KVRMathAxis& iAxis) {
  for (int d = 1; d <= 3; ++d)
    if (iAxis.GetDirection(d).IsNull())
      return false;
  for (int d = 1; d <= 3; ++d)
    if (iAxis.GetDirection(d).IsParallel(iAxis.GetDirection(d % 3 + 1)))
      return false;
  return true;
}

// Works on a copy, so the stored axis keeps the lengths it was given.
KVRMathVector Unit(const KVRMathVector& iVector) {
  KVRMathVector unit = iVector;
  unit.Normalize();
  return unit;
}

} // namespace

AxisSystem* AxisSystem::Make(Container* iContainer, const KVRMathAxis& iAxis) {
  if (!iContainer || !IsUsable(iAxis))
    return nullptr;
  // The number is one more than the axis systems already there: with two in the container, the new
  // one is "Axis System.3".
  int count = 1;
  for (Feature* member : iContainer->Members())
    if (dynamic_cast<AxisSystem*>(member))
      ++count;
  // Holds the first reference until AddMember has run; after that the container keeps the object
  // alive for the caller.
  KVRBaseUnknown_var holder;
  auto* axisSystem = new AxisSystem("Axis System." + std::to_string(count), iAxis, iContainer);
  holder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(axisSystem)));
  iContainer->AddMember(axisSystem);
  return axisSystem;
}

AxisSystem::AxisSystem(const std::string& iName, const KVRMathAxis& iAxis, Container* iContainer)
    : Feature("AxisSystem", iName), _axis(iAxis) {
  _geometry.Attach(new GeometricContainer(iContainer));
  _body = _geometry->NewBody(2);
  const KVRMathPoint& o = _axis.GetOrigin();
  Vertex* origin = _body->AddVertex(o);
  Edge* edges[3];
  // Unit vectors make each edge kExtent long whatever the length of its direction. The three edges
  // share the origin vertex.
  for (int d = 1; d <= 3; ++d) {
    const KVRMathVector u = Unit(_axis.GetDirection(d));
    Vertex* end = _body->AddVertex(o + kExtent * u);
    edges[d - 1] = _body->AddEdge(MakeGeometry<LineCurve>(o, o + kExtent * u), origin, end);
  }
  // The plane normal to direction d is spanned by the two other directions, in their order.
  for (int d = 1; d <= 3; ++d) {
    // For d = 1, 2, 3 the pair (a, b) is (2, 3), (3, 1), (1, 2).
    const int a = d % 3 + 1, b = (d + 1) % 3 + 1;
    const KVRMathVector u = Unit(_axis.GetDirection(a)), v = Unit(_axis.GetDirection(b));
    std::vector<KVRMathPoint> outline{o, o + kExtent * u, o + kExtent * (u + v), o + kExtent * v};
    Face* face = _body->AddFace(MakeGeometry<PlaneSurface>(KVRMathPlane(o, u, v), outline),
                                "Plane." + std::to_string(d));
    // Two sides of the outline start at the origin and lie on edges a and b, so these two edges
    // bound the face. The two outer sides have no edge.
    _body->Bound(face, edges[a - 1]);
    _body->Bound(face, edges[b - 1]);
  }
}

Vertex* AxisSystem::OriginVertex() const {
  return _body && !_body->Vertices().empty() ? _body->Vertices().front() : nullptr;
}

Edge* AxisSystem::AxisEdge(int iDirection) const {
  if (!_body || iDirection < 1 || iDirection > 3)
    return nullptr;
  return _body->Edges()[static_cast<std::size_t>(iDirection - 1)];
}

Face* AxisSystem::PlaneFace(int iDirection) const {
  if (!_body || iDirection < 1 || iDirection > 3)
    return nullptr;
  return _body->Faces()[static_cast<std::size_t>(iDirection - 1)];
}

HRESULT AxisSystem::GetMathAxis(KVRMathAxis& oAxis) {
  oAxis = _axis;
  return S_OK;
}

HRESULT AxisSystem::GetOrigin(KVRMathPoint& oOrigin) {
  oOrigin = _axis.GetOrigin();
  return S_OK;
}

// A direction outside 1 to 3 arrives here as a null cell and ends as E_INVALIDARG, with oAccess
// already cleared.
HRESULT AxisSystem::Access(Cell* iCell, KVRIBRepAccess_var& oAccess) {
  oAccess = nullptr;
  if (!iCell)
    return E_INVALIDARG;
  KVRBaseUnknown_var access;
  access.Attach(static_cast<KVRBaseUnknown*>(
      static_cast<ModelObject*>(new BRepAccess(iCell, static_cast<Feature*>(this)))));
  oAccess = access;
  return S_OK;
}

HRESULT AxisSystem::GetOriginBRepAccess(KVRIBRepAccess_var& oAccess) {
  return Access(OriginVertex(), oAccess);
}

HRESULT AxisSystem::GetAxisBRepAccess(int iDirection, KVRIBRepAccess_var& oAccess) {
  return Access(AxisEdge(iDirection), oAccess);
}

HRESULT AxisSystem::GetPlaneBRepAccess(int iDirection, KVRIBRepAccess_var& oAccess) {
  return Access(PlaneFace(iDirection), oAccess);
}

} // namespace kvrhost

using kvrhost::AxisSystem;
KVR_IMPLEMENT_CLASS(AxisSystem, Implementation, "AxisSystem")
