// Services over one camera of the host: its eye point, target, sight and up directions, angle
// and zoom, optionally placed by the current editor's document transformation. Feature cameras
// that answer their own values are recognised. Points and vectors are three doubles; getters
// answer values, falling back to their defaults when something is missing.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDM3DCameraServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDM3DCameraServices, KVRBaseUnknown,
                             "{0B9B1E62-7C3E-4C55-9D1A-64C0A3D3E640}")
public:
  // 1: adopts the camera of iCamera with the identity placement.
  virtual HRESULT SetCamera(const KVRBaseUnknown_var& iCamera) = 0;
  // 2: adopts the camera with the current editor's placement.
  virtual HRESULT SetCameraInEditorContext(const KVRBaseUnknown_var& iCamera) = 0;
  // 3 to 6: placed values; defaults (0, 0, 0), (1, 0, 0), (1/√2, 0, 1/√2), (0, 0, 0).
  virtual void GetOrigin(double oPoint[3]) = 0;
  virtual void GetSightDirection(double oVector[3]) = 0;
  virtual void GetUpDirection(double oVector[3]) = 0;
  virtual void GetTarget(double oPoint[3]) = 0;
  // 7: the feature camera's flag; 0 without a feature camera.
  virtual int IsFeatureCameraActive() = 0;
  // 8 to 11: the feature camera's own values; defaults (0, 0, 0), (0, 0, 0), (1, 0, 0),
  // (1, 0, 0).
  virtual void GetFeatureOrigin(double oPoint[3]) = 0;
  virtual void GetFeatureTarget(double oPoint[3]) = 0;
  virtual void GetFeatureSightDirection(double oVector[3]) = 0;
  virtual void GetFeatureUpDirection(double oVector[3]) = 0;
  // 12 to 15: the values go to the camera unchanged; E_FAIL and nothing done without camera.
  virtual HRESULT SetOrigin(const double iPoint[3]) = 0;
  virtual HRESULT SetSightDirection(const double iVector[3]) = 0;
  virtual HRESULT SetUpDirection(const double iVector[3]) = 0;
  virtual HRESULT SetTarget(const double iPoint[3]) = 0;
  // 16 to 19: the camera's angle (13.5 without camera) and zoom (1.0 without camera).
  virtual double GetAngle() = 0;
  virtual HRESULT SetAngle(double iAngle) = 0;
  virtual double GetZoom() = 0;
  virtual HRESULT SetZoom(double iZoom) = 0;
  // 20: passes the option to the camera's last operation.
  virtual HRESULT SetCameraOption(int iOption) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDM3DCameraServices);
