// A body of the geometric modeler: its cells, faces first, then edges, then vertices, each in
// creation order.
#pragma once

#include "geometry/KVRCell.h"

class KVR_EXPORT KVRBody : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRBody, KVRBaseUnknown)
public:
  // The cells of a dimension (appended); −1 gives the whole table: faces, edges, vertices.
  virtual void GetCells(short iDimension, KVRListPtrKVRCell& oCells) = 0;
  // 3 for a solid body, 2 for a surface body.
  virtual short GetDimension() = 0;
  // The cell of a number (1-based, stable for the body's life); null when there is none.
  virtual KVRCell_var GetCell(int iNumber) = 0;
};
KVR_DECLARE_HANDLER(KVRBody);
