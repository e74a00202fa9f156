/*
 * Answers topological queries by walking two lists of plain pointers: the cells that bound this
 * one and the cells it bounds. Downward queries go through BoundaryOfDimension, which descends
 * level by level; sideways ones step down to a boundary cell and back up to the cells it bounds.
 * Cells are compared by address, and results are appended to the caller's list through each cell's
 * platform interface.
 */
#include "geometry/Cell.h"

#include "feature/Document.h"
#include "geometry/Body.h"
#include "geometry/Curve.h"
#include "geometry/GeometricContainer.h"
#include "om/KVRRegistration.h"

#include <algorithm>

namespace kvrhost {

namespace {

template <class T> bool Holds(const std::vector<T*>& iCells, const Cell* iCell) {
  return std::find(iCells.begin(), iCells.end(), iCell) != iCells.end();
}

void AppendCell(const Cell* iCell, KVRListPtrKVRCell& oCells) {
  oCells.Append(KVRCell_var(const_cast<Cell*>(iCell)->AsCell()));
}

} // namespace

// The centre is computed once, here, and reads _support, which the initializer list has already
// set. A null support fails the cast and takes the box branch, where Box() gives a default box.
Cell::Cell(std::string iLateType, short iDimension, KVRHandler<Geometry> iSupport)
    : ModelObject(std::move(iLateType)), _dimension(iDimension), _support(std::move(iSupport)) {
  AddKindName("KVRCell");
  // Cells refine no query: theirs read only the object-modeler part, which keeps the walks
  // over the supports of many RGE to one line of each face.
  AnswerAsTheObjectModeler();
  // An edge is centred on its curve; a vertex's box is its point; a face's centre is the
  // centre of its box.
  if (const Curve* curve = dynamic_cast<const Curve*>(_support.get()))
    _centre = curve->Centre();
  else
    _centre = Box().GetCenter();
}

KVRMathBox Cell::Box() const {
  return _support ? _support->Box() : KVRMathBox();
}

std::vector<const Cell*> Cell::BoundaryOfDimension(short iDimension) const {
  std::vector<const Cell*> result;
  // Only lower dimensions can bound a cell: a face (2) accepts 0 and 1, a vertex (0) accepts none.
  if (iDimension < 0 || iDimension >= _dimension)
    return result;
  for (const Cell* boundary : _boundary) {
    if (boundary->_dimension == iDimension) {
      if (std::find(result.begin(), result.end(), boundary) == result.end())
        result.push_back(boundary);
      continue;
    }
    // Cells reached by several paths are kept once. A face with four edges of two vertices each
    // meets eight vertices on the way but returns its four corners.
    for (const Cell* lower : boundary->BoundaryOfDimension(iDimension))
      if (std::find(result.begin(), result.end(), lower) == result.end())
        result.push_back(lower);
  }
  return result;
}

void Cell::CollectBoundary(short iDimension, KVRListPtrKVRCell& oCells) const {
  // A negative dimension means one below the cell's own: 1 for a face. For a vertex it stays -1,
  // which BoundaryOfDimension answers with an empty list.
  const short dimension = iDimension < 0 ? static_cast<short>(_dimension - 1) : iDimension;
  for (const Cell* cell : BoundaryOfDimension(dimension))
    AppendCell(cell, oCells);
}

void Cell::CollectBounded(KVRListPtrKVRCell& oCells) const {
  for (const Cell* cell : _bounded)
    AppendCell(cell, oCells);
}

void Cell::CollectNeighbours(KVRListPtrKVRCell& oCells) const {
  std::vector<const Cell*> seen;
  for (const Cell* boundary : _boundary)
    for (const Cell* neighbour : boundary->_bounded) {
      // A neighbour that shares several boundary cells is reported once, at its first meeting.
      if (neighbour == this || std::find(seen.begin(), seen.end(), neighbour) != seen.end())
        continue;
      seen.push_back(neighbour);
      AppendCell(neighbour, oCells);
    }
}

Cell* Cell::NeighbourAcross(const Cell* iBoundary) const {
  if (!Holds(_boundary, iBoundary))
    return nullptr;
  // The first other cell of the same dimension wins, so where three faces meet at an edge the
  // order of _bounded decides.
  for (Cell* neighbour : iBoundary->_bounded)
    if (neighbour != this && neighbour->_dimension == _dimension)
      return neighbour;
  return nullptr;
}

void Cell::CollectCommonBorder(const Cell& iOther, short iDimension,
                               KVRListPtrKVRCell& oCells) const {
  const short dimension = iDimension < 0 ? static_cast<short>(_dimension - 1) : iDimension;
  const std::vector<const Cell*> theirs = iOther.BoundaryOfDimension(dimension);
  // The result follows this cell's boundary order, not the other's.
  for (const Cell* cell : BoundaryOfDimension(dimension))
    if (std::find(theirs.begin(), theirs.end(), cell) != theirs.end())
      AppendCell(cell, oCells);
}

KVRHandler<KVRBody> Cell::BodyHandler() const {
  return KVRHandler<KVRBody>(static_cast<KVRBody*>(_body));
}

KVRDocument* Cell::GetLinkDocument() {
  GeometricContainer* container = _body ? _body->Container() : nullptr;
  return container ? container->GetDocument() : nullptr;
}

Cell* Cell::Of(IUnknown* iCell) {
  KVRCell_var cell(iCell);
  // A cell interface implemented by some other class also gives null, because the implementation
  // must be a Cell.
  return cell ? dynamic_cast<Cell*>(cell->GetImpl()) : nullptr;
}

} // namespace kvrhost

using kvrhost::Cell;
KVR_IMPLEMENT_CLASS(Cell, Implementation, "KVRCell")
