// A body: it owns its cells and numbers them in creation order. Its cells are listed faces
// first, then edges, then vertices, each in creation order.
#pragma once

#include "feature/ModelObject.h"
#include "geometry/Edge.h"
#include "geometry/Face.h"
#include "geometry/KVRBody.h"
#include "geometry/Vertex.h"

#include <string>
#include <vector>

namespace kvrhost {

class CellMap;
class GeometricContainer;

class KVR_EXPORT Body : public ModelObject, public KVRBody {
  KVR_DECLARE_CLASS(Body, ModelObject, KVRBody)
public:
  // iDimension 3: a solid, whose faces are solid faces; 2: a surface body.
  explicit Body(short iDimension = 3);
  ~Body() override;

  Vertex* AddVertex(const KVRMathPoint& iPoint);
  // The curve must be a Curve and both vertices of this body; null otherwise.
  Edge* AddEdge(KVRHandler<Geometry> iCurve, Vertex* iStart, Vertex* iEnd);
  // The surface must be a Surface; null otherwise.
  Face* AddFace(KVRHandler<Geometry> iSurface, std::string iName = {});
  // Makes iBoundary a bounding cell of iCell (once); both of this body, iBoundary of a lower
  // dimension. False when that does not hold.
  bool Bound(Cell* iCell, Cell* iBoundary);

  const std::vector<Face*>& Faces() const { return _faces; }
  const std::vector<Edge*>& Edges() const { return _edges; }
  const std::vector<Vertex*>& Vertices() const { return _vertices; }
  // The first face of a name; null when none.
  Face* FindFace(const std::string& iName) const;
  Cell* CellOfNumber(int iNumber) const;
  GeometricContainer* Container() const { return _container; }
  // Every cell of this body copied into iTarget (an empty body) through iT, with the same
  // numbers, names and bounding links; iMap receives (source, target) in number order.
  void CopyInto(Body& iTarget, const KVRMathTransformation& iT, CellMap& oMap) const;

  void GetCells(short iDimension, KVRListPtrKVRCell& oCells) override;
  short GetDimension() override { return _dimension; }
  KVRCell_var GetCell(int iNumber) override;

private:
  friend class GeometricContainer;
  template <class C> C* Adopt(C* iCell);
  bool Holds(const Cell* iCell) const { return iCell && iCell->OwnerBody() == this; }

  short _dimension;
  GeometricContainer* _container = nullptr;
  // Every cell in number order; the per-dimension lists point into it.
  std::vector<KVRHandler<Cell>> _cells;
  std::vector<Face*> _faces;
  std::vector<Edge*> _edges;
  std::vector<Vertex*> _vertices;
};

} // namespace kvrhost
