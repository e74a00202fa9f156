// Cameras of the host: a plain camera with its placed values, and a feature camera that also
// keeps values of its own and a flag that makes it answer them.
#pragma once

#include "feature/ModelObject.h"
#include "vis/KVRI3DCamera.h"
#include "vis/KVRICamFeatCamera.h"

#include <string>

namespace kvrhost {

struct CameraValues {
  KVRMathPoint eye{0, 0, 100};
  KVRMathPoint target{0, 0, 0};
  KVRMathVector sight{0, 0, -1};
  KVRMathVector up{0, 1, 0};
  double angle = 45.0;
  double zoom = 1.0;
};

class KVR_EXPORT Camera : public ModelObject, public KVRI3DCamera {
  KVR_DECLARE_CLASS(Camera, ModelObject, KVRI3DCamera)
public:
  explicit Camera(const std::string& iName, const CameraValues& iValues = {});

  const CameraValues& Values() const { return _values; }
  const std::string& Name() const { return _name; }

  HRESULT GetOrigin(KVRMathPoint& oOrigin) override;
  HRESULT GetSightDirection(KVRMathVector& oSight) override;
  HRESULT GetUpDirection(KVRMathVector& oUp) override;
  HRESULT GetTarget(KVRMathPoint& oTarget) override;
  HRESULT SetOrigin(const KVRMathPoint& iOrigin) override;
  HRESULT SetSightDirection(const KVRMathVector& iSight) override;
  HRESULT SetUpDirection(const KVRMathVector& iUp) override;
  HRESULT SetTarget(const KVRMathPoint& iTarget) override;
  HRESULT GetAngle(double& oAngle) override;
  HRESULT SetAngle(double iAngle) override;
  HRESULT GetZoom(double& oZoom) override;
  HRESULT SetZoom(double iZoom) override;
  HRESULT SetOption(int iOption) override;

protected:
  Camera(const std::string& iLateType, const std::string& iName, const CameraValues& iValues);

private:
  std::string _name;
  CameraValues _values;
};

class KVR_EXPORT FeatureCamera : public Camera, public KVRICamFeatCamera {
  KVR_DECLARE_CLASS(FeatureCamera, Camera, KVRICamFeatCamera)
public:
  // iOwn are the camera's own values (angle and zoom unused); iPlaced what it answers as a
  // plain camera.
  FeatureCamera(const std::string& iName, int iFlag, const CameraValues& iOwn,
                const CameraValues& iPlaced = {});

  void SetFeatureFlag(int iFlag) { _flag = iFlag; }

  HRESULT GetFeatureFlag(int& oFlag) override;
  HRESULT GetFeatureOrigin(KVRMathPoint& oOrigin) override;
  HRESULT GetFeatureTarget(KVRMathPoint& oTarget) override;
  HRESULT GetFeatureSightDirection(KVRMathVector& oSight) override;
  HRESULT GetFeatureUpDirection(KVRMathVector& oUp) override;

private:
  int _flag;
  CameraValues _own;
};

} // namespace kvrhost
