#include "geometry/Vertex.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

Vertex::Vertex(const KVRMathPoint& iPoint)
    : CellOf<KVRVertex>("KVRVertex", 0, MakeGeometry<PointGeometry>(iPoint)) {}

} // namespace kvrhost

using kvrhost::Vertex;
KVR_IMPLEMENT_CLASS(Vertex, Implementation, "KVRVertex")
