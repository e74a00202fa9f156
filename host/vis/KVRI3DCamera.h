// A camera of the host's 3D visualisation: where it stands, where it looks, its up direction,
// its target, its opening angle and its zoom.
#pragma once

#include "math/KVRMathPoint.h"
#include "math/KVRMathVector.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRI3DCamera : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRI3DCamera, KVRBaseUnknown)
public:
  // positions 1 to 4: the eye point, the sight and up directions and the target.
  virtual HRESULT GetOrigin(KVRMathPoint& oOrigin) = 0;
  virtual HRESULT GetSightDirection(KVRMathVector& oSight) = 0;
  virtual HRESULT GetUpDirection(KVRMathVector& oUp) = 0;
  virtual HRESULT GetTarget(KVRMathPoint& oTarget) = 0;
  // positions 5 to 8: their setters, taking the values as given.
  virtual HRESULT SetOrigin(const KVRMathPoint& iOrigin) = 0;
  virtual HRESULT SetSightDirection(const KVRMathVector& iSight) = 0;
  virtual HRESULT SetUpDirection(const KVRMathVector& iUp) = 0;
  virtual HRESULT SetTarget(const KVRMathPoint& iTarget) = 0;
  // positions 9 to 12: the angle and the zoom.
  virtual HRESULT GetAngle(double& oAngle) = 0;
  virtual HRESULT SetAngle(double iAngle) = 0;
  virtual HRESULT GetZoom(double& oZoom) = 0;
  virtual HRESULT SetZoom(double iZoom) = 0;
  // position 13: a display option of the camera; logged as "CameraOption <camera> <option>".
  virtual HRESULT SetOption(int iOption) = 0;
};
KVR_DECLARE_HANDLER(KVRI3DCamera);
