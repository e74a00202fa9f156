// A camera that is a feature with values of its own: when its flag is set, it answers those
// values instead of the ones its viewer placed.
#pragma once

#include "math/KVRMathPoint.h"
#include "math/KVRMathVector.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRICamFeatCamera : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRICamFeatCamera, KVRBaseUnknown)
public:
  // position 1: the flag (non-zero: the camera answers its own values).
  virtual HRESULT GetFeatureFlag(int& oFlag) = 0;
  // positions 2 to 5: its own eye point, target, sight and up directions.
  virtual HRESULT GetFeatureOrigin(KVRMathPoint& oOrigin) = 0;
  virtual HRESULT GetFeatureTarget(KVRMathPoint& oTarget) = 0;
  virtual HRESULT GetFeatureSightDirection(KVRMathVector& oSight) = 0;
  virtual HRESULT GetFeatureUpDirection(KVRMathVector& oUp) = 0;
};
KVR_DECLARE_HANDLER(KVRICamFeatCamera);
