// A hole feature of part design: its parameters, its origin and its direction (into the
// material).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIHole : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIHole, KVRBaseUnknown)
public:
  // position 1: the hole's parameters: its kind (0 simple, 1 tapered, 2 counterbored, 3
  // countersunk, 4 counterdrilled), the counterbore distance, the diameter, the depth, the bottom
  // type, the bottom angle, the threaded flag, the thread depth, the pitch, the limit type and
  // the offset. Out pointers may be null.
  virtual HRESULT GetHoleParameters(int* oKind, double* oDistance, double* oDiameter,
                                    double* oDepth, int* oBottom, double* oAngle, int* oThreaded,
                                    double* oThreadDepth, double* oPitch, int* oLimit,
                                    double* oOffset) = 0;
  // position 2: the origin (three reals, model units).
  virtual HRESULT GetOrigin(double oOrigin[3]) = 0;
  // position 3: the direction into the material (three reals).
  virtual HRESULT GetDirection(double oDirection[3]) = 0;
};
KVR_DECLARE_HANDLER(KVRIHole);
