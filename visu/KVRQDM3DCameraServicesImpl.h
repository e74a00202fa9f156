// The camera services component (component 64 of KVRQDMInstantiateComponent, or by its class
// name): one camera of the host, held, and the placement its placed getters apply, owned.
#pragma once

#include "math/KVRMathTransformation.h"
#include "vis/KVRI3DCamera.h"
#include "visu/KVRIQDM3DCameraServices.h"

#include <memory>

class KVR_EXPORT KVRQDM3DCameraServicesImpl : public KVRIQDM3DCameraServices {
  KVR_DECLARE_CLASS(KVRQDM3DCameraServicesImpl, KVRBaseUnknown, KVRIQDM3DCameraServices)
public:
  KVRQDM3DCameraServicesImpl();
  ~KVRQDM3DCameraServicesImpl() override;

  HRESULT SetCamera(const KVRBaseUnknown_var& iCamera) override;
  HRESULT SetCameraInEditorContext(const KVRBaseUnknown_var& iCamera) override;
  void GetOrigin(double oPoint[3]) override;
  void GetSightDirection(double oVector[3]) override;
  void GetUpDirection(double oVector[3]) override;
  void GetTarget(double oPoint[3]) override;
  int IsFeatureCameraActive() override;
  void GetFeatureOrigin(double oPoint[3]) override;
  void GetFeatureTarget(double oPoint[3]) override;
  void GetFeatureSightDirection(double oVector[3]) override;
  void GetFeatureUpDirection(double oVector[3]) override;
  HRESULT SetOrigin(const double iPoint[3]) override;
  HRESULT SetSightDirection(const double iVector[3]) override;
  HRESULT SetUpDirection(const double iVector[3]) override;
  HRESULT SetTarget(const double iPoint[3]) override;
  double GetAngle() override;
  HRESULT SetAngle(double iAngle) override;
  double GetZoom() override;
  HRESULT SetZoom(double iZoom) override;
  HRESULT SetCameraOption(int iOption) override;

private:
  // The four kinds of value a camera gives.
  enum class Value { Origin, Sight, Up, Target };
  // Drops the camera and the placement, then adopts iCamera; iLine is the report's line.
  HRESULT Adopt(const KVRBaseUnknown_var& iCamera, bool iInEditorContext, int iLine);
  void Placed(Value iValue, double oResult[3]);
  void Feature(Value iValue, double oResult[3]);

  KVRI3DCamera_var _camera;
  std::unique_ptr<KVRMathTransformation> _placement;
};
