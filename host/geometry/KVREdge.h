// An edge of a body: a curve between two vertices (the same vertex twice for a closed curve).
#pragma once

#include "geometry/KVRCell.h"
#include "geometry/KVRCurve.h"
#include "geometry/KVRVertex.h"

class KVRFace;

class KVR_EXPORT KVREdge : public KVRCell {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVREdge, KVRCell)
public:
  virtual KVRCurve_var GetCurve() = 0;
  virtual void GetVertices(KVRVertex_var& oStart, KVRVertex_var& oEnd) = 0;
  // position 3 (ours): the continuity of two faces along this edge, with the caller's
  // topological data (unused by the stand-in): *oFlag 2 when their normals at the edge's
  // middle are parallel within iTolerance (radians), 1 when both faces are bounded by the
  // edge, 0 otherwise; E_FAIL for a null face or flag.
  virtual HRESULT GetContinuity(KVRFace* iFirst, KVRFace* iSecond, KVRBaseUnknown* iTopoData,
                                double iTolerance, int* oFlag) = 0;
};
KVR_DECLARE_HANDLER(KVREdge);
