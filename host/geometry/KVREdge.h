// An edge of a body: a curve between two vertices (the same vertex twice for a closed curve).
#pragma once

#include "geometry/KVRCell.h"
#include "geometry/KVRCurve.h"
#include "geometry/KVRVertex.h"

class KVR_EXPORT KVREdge : public KVRCell {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVREdge, KVRCell)
public:
  virtual KVRCurve_var GetCurve() = 0;
  virtual void GetVertices(KVRVertex_var& oStart, KVRVertex_var& oEnd) = 0;
};
KVR_DECLARE_HANDLER(KVREdge);
