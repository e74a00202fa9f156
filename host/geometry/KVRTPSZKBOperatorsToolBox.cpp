/*
 * Builds temporary bodies in the container behind a geometry factory. Each public call first nulls
 * its output, then resolves the factory, collects its input and makes the body, so a failed call
 * returns null and adds no body. Cells from a list or a TTRS go through one shared copy step; the
 * plane and intersection calls make their own geometry. Success ends in HandOut, which gives the
 * caller a reference of its own.
 */
#include "geometry/KVRTPSZKBOperatorsToolBox.h"

#include "geometry/Body.h"
#include "geometry/Edge.h"
#include "geometry/Face.h"
#include "geometry/GeometricContainer.h"
#include "geometry/LineCurve.h"
#include "geometry/PlaneSurface.h"
#include "geometry/Vertex.h"
#include "math/KVRMathTransformation.h"
#include "ttrs/KVRITTRS.h"
#include "ttrs/KVRTTRSStructServices.h"

namespace {

using namespace kvrhost;

// Null for a null factory and for one whose implementation is not a GeometricContainer, so callers
// have one test to make.
GeometricContainer* ContainerOf(KVRGeoFactory* iFactory) {
  KVRBaseUnknown* object = iFactory ? iFactory->GetImpl() : nullptr;
  return dynamic_cast<GeometricContainer*>(object);
}

// The caller gets its own reference and must release it; releasing it is separate from removing
// the body through the factory.
HRESULT HandOut(Body* iBody, KVRBody** oBody) {
  *oBody = static_cast<KVRBody*>(iBody);
  (*oBody)->AddRef();
  return S_OK;
}

// Copies the faces and edges of the list into a new body of the container.
Body* CopyCells(GeometricContainer& iContainer, const std::vector<Cell*>& iCells) {
  // Filtering comes before NewBody so that a list with nothing to copy leaves no empty body in the
  // container. Null entries, vertices and cells without a support are dropped silently.
  std::vector<Cell*> copyable;
  for (Cell* cell : iCells)
    if (cell && cell->Support() && (dynamic_cast<Face*>(cell) || dynamic_cast<Edge*>(cell)))
      copyable.push_back(cell);
  if (copyable.empty())
    return nullptr;
  Body* body = iContainer.NewBody();
  const KVRMathTransformation identity;
  for (Cell* cell : copyable) {
    // An identity transformation serves as the copy: it gives a new geometry object, so the new
    // body does not share its support with the source cell.
    KVRHandler<Geometry> copy = cell->Support()->Transformed(identity);
    if (dynamic_cast<Face*>(cell)) {
      body->AddFace(copy);
      continue;
    }
    // The filter above let through faces and edges, so a cell that is not a face is an edge here.
    auto* edge = static_cast<Edge*>(cell);
    Vertex* start = body->AddVertex(edge->Start()->Point());
    // A closed edge has one vertex at both ends, and its copy keeps that by using the new start
    // vertex twice. Vertices are made per edge, so two source edges that met at a vertex get
    // separate vertices in the copy.
    Vertex* end = edge->End() == edge->Start() ? start : body->AddVertex(edge->End()->Point());
    body->AddEdge(copy, start, end);
  }
  return body;
}

} // namespace

HRESULT KVRTPSZKBOperatorsToolBox::CreateBodyFromCellList(KVRGeoFactory* iFactory,
                                                          const KVRListPtrKVRCell& iCells,
                                                          KVRBody** oBody) {
  if (!oBody)
    return E_INVALIDARG;
  *oBody = nullptr;
  GeometricContainer* container = ContainerOf(iFactory);
  if (!container)
    return E_FAIL;
  std::vector<Cell*> cells;
  // The list counts from 1, unlike the vector it fills.
  for (int i = 1; i <= iCells.Size(); ++i)
    cells.push_back(Cell::Of(iCells[i].get()));
  Body* body = CopyCells(*container, cells);
  return body ? HandOut(body, oBody) : E_FAIL;
}

HRESULT KVRTPSZKBOperatorsToolBox::CreateBodyFromTTRS(KVRGeoFactory* iFactory, KVRITTRS* iTTRS,
                                                      KVRBody** oBody, int) {
  if (!oBody)
    return E_INVALIDARG;
  *oBody = nullptr;
  GeometricContainer* container = ContainerOf(iFactory);
  KVRListValKVRBaseUnknown_var supports;
  // The null tests stand first, so the components are asked for with a factory and a TTRS at hand.
  if (!container || !iTTRS ||
      FAILED(KVRTTRSStructServices::GetComponentsList(KVRITTRS_var(iTTRS), 1, supports)))
    return E_FAIL;
  std::vector<Cell*> cells;
  for (int i = 1; i <= supports.Size(); ++i)
    cells.push_back(Cell::Of(supports[i].get()));
  Body* body = CopyCells(*container, cells);
  return body ? HandOut(body, oBody) : E_FAIL;
}

HRESULT KVRTPSZKBOperatorsToolBox::CreateBodyFromPlane(KVRGeoFactory* iFactory, KVRITTRS*,
                                                       KVRMathPlane* iPlane, KVRBody** oBody) {
  if (!oBody)
    return E_INVALIDARG;
  *oBody = nullptr;
  GeometricContainer* container = ContainerOf(iFactory);
  if (!container || !iPlane)
    return E_FAIL;
  const double half = 10000.0;
  // The corners follow one another round the square, from (-10000, -10000) through (10000, 10000)
  // to (-10000, 10000), in the plane's own coordinates.
  std::vector<KVRMathPoint> outline = {iPlane->EvalPoint(-half, -half), iPlane->EvalPoint(half, -half),
                                       iPlane->EvalPoint(half, half), iPlane->EvalPoint(-half, half)};
  Body* body = container->NewBody(2);
  body->AddFace(MakeGeometry<PlaneSurface>(*iPlane, outline), "Plane");
  return HandOut(body, oBody);
}

HRESULT KVRTPSZKBOperatorsToolBox::GetIntersectionWireFrameBody(KVRGeoFactory* iFactory,
                                                                KVRBody* iFirst,
                                                                KVRBody* iSecond,
                                                                KVRBody** oBody) {
  if (!oBody)
    return E_INVALIDARG;
  *oBody = nullptr;
  GeometricContainer* container = ContainerOf(iFactory);
  auto* first = dynamic_cast<Body*>(iFirst ? iFirst->GetImpl() : nullptr);
  auto* second = dynamic_cast<Body*>(iSecond ? iSecond->GetImpl() : nullptr);
  if (!container || !first || !second)
    return E_FAIL;
  std::vector<KVRMathLine> lines;
  // Each face of the first body is tried with each face of the second; pairs with a non-planar
  // face are passed over. The unbounded planes are intersected, not the outlines. Example: a box's
  // six faces against one plane parallel to two of them give four lines.
  for (Face* a : first->Faces())
    for (Face* b : second->Faces()) {
      auto* pa = dynamic_cast<PlaneSurface*>(a->Support());
      auto* pb = dynamic_cast<PlaneSurface*>(b->Support());
      KVRMathLine line;
      if (pa && pb && pa->Plane().Intersect(pb->Plane(), line) == 1)
        lines.push_back(line);
    }
  // Tested before NewBody, so that a miss leaves no empty wire body behind.
  if (lines.empty())
    return E_FAIL;
  Body* body = container->NewBody(1);
  for (const KVRMathLine& line : lines) {
    // The edge runs over the line's parameters -1000 to 1000, whatever the extent of the two
    // faces.
    const KVRMathPoint a = line.EvalPoint(-1000.0), b = line.EvalPoint(1000.0);
    body->AddEdge(MakeGeometry<LineCurve>(a, b), body->AddVertex(a), body->AddVertex(b));
  }
  return HandOut(body, oBody);
}
