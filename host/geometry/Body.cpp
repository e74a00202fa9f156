/*
 * Owns cells, links them to their boundaries and copies them to another body. Each new cell passes
 * through Adopt, which takes it over and numbers it; the lists by dimension hold plain pointers,
 * valid because _cells keeps the handlers. Vertices must exist before the edge that joins them,
 * and both cells before Bound can link them. CopyInto finds matching cells by number alone.
 */
#include "geometry/Body.h"

#include "geometry/CellMap.h"
#include "geometry/GeometricContainer.h"
#include "om/KVRRegistration.h"

#include <algorithm>

namespace kvrhost {

Body::Body(short iDimension) : ModelObject("KVRBody"), _dimension(iDimension) {
  SetTag(NextModelTag());
}

Body::~Body() {
  // Cells still held elsewhere outlive the body as cells of no body.
  for (KVRHandler<Cell>& cell : _cells) {
    cell->_body = nullptr;
    cell->_boundary.clear();
    cell->_bounded.clear();
  }
  // The edges are still alive here, because _cells is destroyed after the destructor's body has
  // run. An edge that lives on must not keep pointers to vertices that may be gone.
  for (Edge* edge : _edges)
    edge->_start = edge->_end = nullptr;
}

// The number is taken before the cell is stored, so the first cell gets 1 and cell n sits at index
// n - 1. CellOfNumber relies on this, so cells must not be removed or reordered. The container
// indexes the cell after its number and tag are set.
template <class C> C* Body::Adopt(C* iCell) {
  KVRHandler<Cell> held;
  held.Attach(iCell);
  iCell->_body = this;
  iCell->_number = static_cast<int>(_cells.size()) + 1;
  iCell->SetTag(NextModelTag());
  _cells.push_back(std::move(held));
  if (_container)
    _container->Index(iCell);
  return iCell;
}

Vertex* Body::AddVertex(const KVRMathPoint& iPoint) {
  Vertex* vertex = Adopt(new Vertex(iPoint));
  _vertices.push_back(vertex);
  return vertex;
}

Edge* Body::AddEdge(KVRHandler<Geometry> iCurve, Vertex* iStart, Vertex* iEnd) {
  if (!dynamic_cast<Curve*>(iCurve.get()) || !Holds(iStart) || !Holds(iEnd))
    return nullptr;
  Edge* edge = Adopt(new Edge(std::move(iCurve), iStart, iEnd));
  _edges.push_back(edge);
  // An edge that starts and ends at the same vertex gets one link, since Bound skips a repeat.
  Bound(edge, iStart);
  Bound(edge, iEnd);
  return edge;
}

Face* Body::AddFace(KVRHandler<Geometry> iSurface, std::string iName) {
  if (!dynamic_cast<Surface*>(iSurface.get()))
    return nullptr;
  Face* face = Adopt(new Face(std::move(iSurface), _dimension == 3));
  face->SetName(std::move(iName));
  _faces.push_back(face);
  return face;
}

// A link is kept on both sides, in _boundary and in _bounded, and the two must stay in step.
// Repeating a link changes nothing and returns true.
bool Body::Bound(Cell* iCell, Cell* iBoundary) {
  if (!Holds(iCell) || !Holds(iBoundary) || iBoundary->Dimension() >= iCell->Dimension())
    return false;
  std::vector<Cell*>& boundary = iCell->_boundary;
  if (std::find(boundary.begin(), boundary.end(), iBoundary) == boundary.end()) {
    boundary.push_back(iBoundary);
    iBoundary->_bounded.push_back(iCell);
  }
  return true;
}

Face* Body::FindFace(const std::string& iName) const {
  for (Face* face : _faces)
    if (face->Name() == iName)
      return face;
  return nullptr;
}

Cell* Body::CellOfNumber(int iNumber) const {
  if (iNumber < 1 || iNumber > static_cast<int>(_cells.size()))
    return nullptr;
  return _cells[static_cast<std::size_t>(iNumber - 1)].get();
}

// The target must be empty, or the numbers no longer match: with two cells already in it, the copy
// of vertex 1 would get number 3, while an edge would still look up its start as number 1.
void Body::CopyInto(Body& iTarget, const KVRMathTransformation& iT, CellMap& oMap) const {
  // Cells first, in number order (a cell's vertices always come before it), then the
  // bounding links, so the target numbers and orders are the source's.
  for (const KVRHandler<Cell>& source : _cells) {
    KVRHandler<Geometry> support = source->Support()->Transformed(iT);
    Cell* target = nullptr;
    if (auto* vertex = dynamic_cast<const Vertex*>(source.get())) {
      target = iTarget.AddVertex(iT * vertex->Point());
    } else if (auto* edge = dynamic_cast<const Edge*>(source.get())) {
      target = iTarget.AddEdge(support,
                               static_cast<Vertex*>(iTarget.CellOfNumber(edge->Start()->Number())),
                               static_cast<Vertex*>(iTarget.CellOfNumber(edge->End()->Number())));
    } else {
      target = iTarget.AddFace(support, source->Name());
    }
    target->SetName(source->Name());
    target->_centre = iT * source->Centre();
  }
  // Links wait for this second pass because a boundary can have a higher number than the cell it
  // bounds, such as an edge added after its face. The links that AddEdge already made are not
  // doubled.
  for (const KVRHandler<Cell>& source : _cells) {
    Cell* target = iTarget.CellOfNumber(source->Number());
    for (const Cell* boundary : source->_boundary)
      iTarget.Bound(target, iTarget.CellOfNumber(boundary->Number()));
    oMap.Add(source->AsCell(), target->AsCell());
  }
}

// A dimension other than -1, 0, 1 or 2 appends nothing.
void Body::GetCells(short iDimension, KVRListPtrKVRCell& oCells) {
  auto append = [&oCells](const auto& iCells) {
    for (Cell* cell : iCells)
      oCells.Append(KVRCell_var(cell->AsCell()));
  };
  if (iDimension == 2 || iDimension == -1)
    append(_faces);
  if (iDimension == 1 || iDimension == -1)
    append(_edges);
  if (iDimension == 0 || iDimension == -1)
    append(_vertices);
}

KVRCell_var Body::GetCell(int iNumber) {
  Cell* cell = CellOfNumber(iNumber);
  return cell ? KVRCell_var(cell->AsCell()) : nullptr;
}

} // namespace kvrhost

using kvrhost::Body;
KVR_IMPLEMENT_CLASS(Body, Implementation, "KVRBody")
