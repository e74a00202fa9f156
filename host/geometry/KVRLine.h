// A straight curve (bounded segment).
#pragma once

#include "geometry/KVRCurve.h"
#include "math/KVRMathLine.h"

class KVR_EXPORT KVRLine : public KVRCurve {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRLine, KVRCurve)
public:
  // Origin at the start of the segment, unit direction towards its end.
  virtual KVRMathLine GetMathLine() = 0;
  virtual KVRMathPoint GetOrigin() = 0;
  virtual KVRMathVector GetDirection() = 0;
};
KVR_DECLARE_HANDLER(KVRLine);
