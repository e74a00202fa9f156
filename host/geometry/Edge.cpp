#include "geometry/Edge.h"

#include "geometry/Vertex.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

Edge::Edge(KVRHandler<Geometry> iCurve, Vertex* iStart, Vertex* iEnd)
    : CellOf<KVREdge>("KVREdge", 1, std::move(iCurve)), _start(iStart), _end(iEnd) {}

void Edge::GetVertices(KVRVertex_var& oStart, KVRVertex_var& oEnd) {
  oStart = static_cast<KVRVertex*>(_start);
  oEnd = static_cast<KVRVertex*>(_end);
}

} // namespace kvrhost

using kvrhost::Edge;
KVR_IMPLEMENT_CLASS(Edge, Implementation, "KVREdge")
