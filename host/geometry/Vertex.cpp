/*
 * Builds a vertex on its point and grades how two edges meet there: 0 when either does not end at
 * it, 1 for a corner, 2 for tangent.
 */
#include "geometry/Vertex.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

Vertex::Vertex(const KVRMathPoint& iPoint)
    : CellOf<KVRVertex>("KVRVertex", 0, MakeGeometry<PointGeometry>(iPoint)) {}

} // namespace kvrhost

using kvrhost::Vertex;
KVR_IMPLEMENT_CLASS(Vertex, Implementation, "KVRVertex")

#include "geometry/Edge.h"

#include <algorithm>
#include <cmath>

namespace kvrhost {

HRESULT Vertex::GetContinuity(KVREdge* iFirst, KVREdge* iSecond, double iTolerance, int* oFlag) {
  auto* first = dynamic_cast<Edge*>(Cell::Of(iFirst));
  auto* second = dynamic_cast<Edge*>(Cell::Of(iSecond));
  if (!oFlag || !first || !second)
    return E_FAIL;
  *oFlag = 0;
  auto ends = [this](const Edge* iEdge) { return iEdge->Start() == this || iEdge->End() == this; };
  if (!ends(first) || !ends(second))
    return S_OK;
  const KVRMathVector a = first->TangentAt(Point());
  const KVRMathVector b = second->TangentAt(Point());
  bool tangent = false;
  if (a.Norm() > 0.0 && b.Norm() > 0.0) {
    // The absolute value makes opposite tangents count as aligned: a product of -1 gives cosine 1
    // and angle 0. The cap at 1.0 keeps rounding from pushing acos out of its domain.
    const double cosine = std::min(1.0, std::fabs(a * b) / (a.Norm() * b.Norm()));
    tangent = std::acos(cosine) <= iTolerance;
  }
  *oFlag = tangent ? 2 : 1;
  return S_OK;
}

} // namespace kvrhost
