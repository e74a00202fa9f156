// The placement of a hole as its sketch gives it.
#pragma once

#include "math/KVRMathPoint.h"
#include "math/KVRMathVector.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRINewHole : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRINewHole, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT GetHoleOrigin(KVRMathPoint& oOrigin) = 0;
  // position 2: the direction into the material.
  virtual HRESULT GetHoleDirection(KVRMathVector& oDirection) = 0;
};
KVR_DECLARE_HANDLER(KVRINewHole);
