// The generative data of a drafting view: the plane it projects on.
#pragma once

#include "math/KVRMathPlane.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRIGenerSpec : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIGenerSpec, KVRBaseUnknown)
public:
  // position 1: the view plane.
  virtual HRESULT GetPlane(KVRMathPlane& oPlane) = 0;
};
KVR_DECLARE_HANDLER(KVRIGenerSpec);
