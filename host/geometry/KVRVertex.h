// A vertex of a body.
#pragma once

#include "geometry/KVRCell.h"
#include "geometry/KVRPoint.h"

class KVREdge;

class KVR_EXPORT KVRVertex : public KVRCell {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRVertex, KVRCell)
public:
  virtual KVRPoint_var GetPoint() = 0;
  // position 2 (ours): the continuity of two edges at this vertex: *oFlag 2 when their
  // tangents here are parallel within iTolerance (radians), 1 when both edges end here, 0
  // otherwise; E_FAIL for a null edge or flag.
  virtual HRESULT GetContinuity(KVREdge* iFirst, KVREdge* iSecond, double iTolerance,
                                int* oFlag) = 0;
};
KVR_DECLARE_HANDLER(KVRVertex);
