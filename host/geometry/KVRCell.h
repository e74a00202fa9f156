// A cell of a body: a face (dimension 2), an edge (1) or a vertex (0), with its geometric
// support, its centre and box, the cells that bound it and those it bounds.
#pragma once

#include "geometry/KVRGeometry.h"
#include "geometry/KVRListPtrKVRCell.h"
#include "math/KVRMathBox.h"

class KVRBody;

class KVR_EXPORT KVRCell : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRCell, KVRBaseUnknown)
public:
  // 0 vertex, 1 edge, 2 face.
  virtual short GetDimension() = 0;
  // The geometric support (surface, curve or point); the option is kept for callers and 0.
  virtual KVRGeometry_var GetGeometry(int iOption = 0) = 0;
  // Vertex point, midpoint of a line edge, centre of a circle edge, box centre of a face.
  virtual KVRMathPoint GetCenter() = 0;
  // The axis-aligned box of the bounded support.
  virtual KVRMathBox GetBoundingBox() = 0;
  // The cells that bound this one (appended): of the next lower dimension for −1, else of
  // the given lower dimension (the vertices of a face), each once, in a stable order.
  virtual void GetBoundingCells(KVRListPtrKVRCell& oCells, short iDimension = -1) = 0;
  // The cells this one bounds (appended): the faces of an edge, the edges of a vertex.
  virtual void GetBoundedCells(KVRListPtrKVRCell& oCells) = 0;
  // The cells of the same dimension that share a bounding cell with this one (appended).
  virtual void GetNeighbours(KVRListPtrKVRCell& oCells) = 0;
  // The other cell of this dimension that iBoundingCell bounds in iBody; null when there is
  // none or the cell is not of that body.
  virtual KVRCell_var GetNeighbour(KVRCell* iBoundingCell, KVRBody* iBody) = 0;
  // The bounding cells of a dimension (−1: the next lower one) that both cells have
  // (appended).
  virtual void GetCommonBorder(KVRCell* iOther, short iDimension, KVRListPtrKVRCell& oCells) = 0;
  // The body of the cell; null once the body is gone.
  virtual KVRHandler<KVRBody> GetBody() = 0;
};
KVR_DECLARE_HANDLER(KVRCell);
