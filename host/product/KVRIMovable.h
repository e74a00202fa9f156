// A movable product: the position of an instance in its father product.
#pragma once

#include "math/KVRMathTransformation.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRIMovable : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMovable, KVRBaseUnknown)
public:
  // position 1: the position of the instance (the identity until one is given).
  virtual HRESULT GetPosition(KVRMathTransformation& oPosition) = 0;
  // position 2: the absolute position, the father's absolute position times the instance's own.
  virtual HRESULT GetAbsPosition(KVRMathTransformation& oPosition) = 0;
};
KVR_DECLARE_HANDLER(KVRIMovable);
