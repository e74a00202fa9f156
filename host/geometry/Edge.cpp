/*
 * Implements an edge as a curve between two vertices and classifies how two faces meet along it.
 * GetContinuity takes a surface normal for each face and compares their directions within a
 * tolerance. The helpers give a zero vector where no direction exists, and the comparison counts a
 * zero vector as not parallel.
 */
#include "geometry/Edge.h"

#include "geometry/Vertex.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

Edge::Edge(KVRHandler<Geometry> iCurve, Vertex* iStart, Vertex* iEnd)
    : CellOf<KVREdge>("KVREdge", 1, std::move(iCurve)), _start(iStart), _end(iEnd) {}

void Edge::GetVertices(KVRVertex_var& oStart, KVRVertex_var& oEnd) {
  // The cast picks the vertex interface among the several bases of Vertex.
  oStart = static_cast<KVRVertex*>(_start);
  oEnd = static_cast<KVRVertex*>(_end);
}

} // namespace kvrhost

using kvrhost::Edge;
KVR_IMPLEMENT_CLASS(Edge, Implementation, "KVREdge")

#include "geometry/CircleCurve.h"
#include "geometry/CylinderSurface.h"
#include "geometry/Face.h"
#include "geometry/LineCurve.h"
#include "geometry/PlaneSurface.h"
#include "geometry/SphereSurface.h"

#include <cmath>

namespace kvrhost {

namespace {

KVRMathVector Unit(KVRMathVector iV) {
  // A zero vector is returned as it is, since it cannot be normalized.
  if (iV.Norm() > 0.0)
    iV.Normalize();
  return iV;
}

// The unit normal of a face's surface at a point of it (zero for kinds without one here).
KVRMathVector NormalAt(Face* iFace, const KVRMathPoint& iPoint) {
  Geometry* support = iFace ? iFace->Support() : nullptr;
  if (auto* plane = dynamic_cast<PlaneSurface*>(support))
    return Unit(plane->Plane().GetNormal());
  if (auto* cylinder = dynamic_cast<CylinderSurface*>(support)) {
    const KVRMathLine axis = cylinder->GetAxis();
    const KVRMathVector d = Unit(axis.GetDirection());
    const KVRMathVector w = iPoint - axis.GetOrigin();
    // Taking away the part along the axis leaves the radial direction. For an axis along z and w =
    // (3, 4, 7), w * d is 7, the rest is (3, 4, 0) and the normal is (0.6, 0.8, 0).
    return Unit(w - (w * d) * d);
  }
  if (auto* sphere = dynamic_cast<SphereSurface*>(support))
    return Unit(iPoint - sphere->GetCenter());
  return KVRMathVector();
}

bool ParallelWithin(const KVRMathVector& iA, const KVRMathVector& iB, double iTolerance) {
  if (!(iA.Norm() > 0.0) || !(iB.Norm() > 0.0))
    return false;
  // The absolute value makes opposite normals count as parallel, so the way each surface is
  // oriented does not matter.
  const double cosine = std::fabs(iA * iB) / (iA.Norm() * iB.Norm());
  // Rounding can push the cosine just above 1, where acos would give NaN; the cap prevents that.
  // The tolerance is in radians.
  return std::acos(std::min(1.0, cosine)) <= iTolerance;
}

bool Bounds(const Cell* iCell, const Cell* iBoundary) {
  const std::vector<Cell*>& boundary = iCell->Boundary();
  return std::find(boundary.begin(), boundary.end(), iBoundary) != boundary.end();
}

} // namespace

KVRMathVector Edge::TangentAt(const KVRMathPoint& iPoint) const {
  Geometry* support = Support();
  if (auto* line = dynamic_cast<LineCurve*>(support))
    return Unit(line->GetMathLine().GetDirection());
  if (auto* circle = dynamic_cast<CircleCurve*>(support)) {
    const KVRMathCircle math = circle->GetMathCircle();
    // The tangent is square to both the plane normal and the radius: with the normal along z and
    // the point at +x from the centre, it is +y.
    return Unit(math.GetPlane().GetNormal() ^ (iPoint - math.GetCenter()));
  }
  return KVRMathVector();
}

HRESULT Edge::GetContinuity(KVRFace* iFirst, KVRFace* iSecond, KVRBaseUnknown*, double iTolerance,
                            int* oFlag) {
  auto* first = dynamic_cast<Face*>(Cell::Of(iFirst));
  auto* second = dynamic_cast<Face*>(Cell::Of(iSecond));
  if (!oFlag || !first || !second)
    return E_FAIL;
  *oFlag = 0;
  // An edge that does not bound both faces leaves the flag at 0 and still succeeds. Otherwise the
  // flag is 2 for normals parallel within the tolerance and 1 for the rest.
  if (!Bounds(first, this) || !Bounds(second, this))
    return S_OK;
  const KVRMathPoint middle = Centre();
  *oFlag = ParallelWithin(NormalAt(first, middle), NormalAt(second, middle), iTolerance) ? 2 : 1;
  return S_OK;
}

} // namespace kvrhost
