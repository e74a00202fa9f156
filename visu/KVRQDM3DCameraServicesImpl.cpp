/*
 * Gives callers the viewing values of one host camera as plain arrays of three doubles. One of the
 * two SetCamera calls comes first: both go through Adopt, which stores the camera and the
 * placement that the later calls share. The placed getters run through Placed, which writes a
 * default, replaces it with the camera's placed value and lets an active feature camera have the
 * last word through Feature. Setters, angle, zoom and option go straight to the camera and do not
 * undo the placement, so under an editor's placement the values read and the values written are in
 * different coordinates.
 */
#include "visu/KVRQDM3DCameraServicesImpl.h"

#include "common/KVRAssertionReport.h"
#include "frame/KVRFrmEditor.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRRegistration.h"
#include "system/KVRGetEnv.h"
#include "vis/KVRICamFeatCamera.h"

#include <cmath>

namespace {

constexpr const char* kSource = "KVRQDM3DCameraServicesImpl";

void Write(double oResult[3], double iX, double iY, double iZ) {
  oResult[0] = iX;
  oResult[1] = iY;
  oResult[2] = iZ;
}

void Write(double oResult[3], const KVRMathPoint& iPoint) {
  Write(oResult, iPoint.GetX(), iPoint.GetY(), iPoint.GetZ());
}

void Write(double oResult[3], const KVRMathVector& iVector) {
  Write(oResult, iVector.GetX(), iVector.GetY(), iVector.GetZ());
}

// A unit direction; a zero vector becomes (1, 0, 0), and one whose squared length is exactly
// 1 is kept as it is.
KVRMathVector Unit(const KVRMathVector& iVector) {
  const double square = iVector.SquareNorm();
  // The comparison is exact: a very short vector is still scaled to unit length, unless its square
  // underflows to zero. This test also keeps the division below from dividing by zero.
  if (square == 0.0)
    return KVRMathVector(1, 0, 0);
  if (square == 1.0)
    return iVector;
  // For (0, 3, 4) the square is 25, the factor 1/5 and the result (0, 0.6, 0.8).
  return (1.0 / std::sqrt(square)) * iVector;
}

} // namespace

KVRQDM3DCameraServicesImpl::KVRQDM3DCameraServicesImpl() = default;

KVRQDM3DCameraServicesImpl::~KVRQDM3DCameraServicesImpl() = default;

HRESULT KVRQDM3DCameraServicesImpl::Adopt(const KVRBaseUnknown_var& iCamera, bool iInEditorContext,
                                          int iLine) {
  // Both are dropped before iCamera is checked, so after a null handler the getters answer their
  // defaults and not the values of the previous camera.
  _camera = nullptr;
  _placement.reset();
  if (!iCamera) {
    KVR_ASSERT_REPORT_AT(KVRAssertTagPointer, "NULL handler", kSource, iLine);
    return E_UNEXPECTED;
  }
  // The result is returned only at the end: a placement is made even when the object does not
  // answer KVRI3DCamera.
  const HRESULT result = iCamera->QueryInterface(KVRI3DCamera::ClassIID, _camera.Out());
  // Without a current editor the editor context falls back to the identity placement, as SetCamera
  // does. The transformation is read once, here; to follow a later change of the editor's, the
  // camera must be adopted again.
  KVRFrmEditor* editor = iInEditorContext ? KVRFrmEditor::GetCurrentEditor() : nullptr;
  if (editor && !KVRGetEnv("KVR_QDM_P58_DISPLAY_CAPTURE"))
    _placement = std::make_unique<KVRMathTransformation>(editor->GetDocumentTransformation());
  else
    _placement = std::make_unique<KVRMathTransformation>();
  return result;
}

HRESULT KVRQDM3DCameraServicesImpl::SetCamera(const KVRBaseUnknown_var& iCamera) {
  // The number serves only the assertion report, where it tells the two entry points apart.
  return Adopt(iCamera, false, 125);
}

HRESULT KVRQDM3DCameraServicesImpl::SetCameraInEditorContext(const KVRBaseUnknown_var& iCamera) {
  return Adopt(iCamera, true, 95);
}

// The default is written first, so oResult is filled on every path, even when no camera was
// adopted.
void KVRQDM3DCameraServicesImpl::Placed(Value iValue, double oResult[3]) {
  // About 0.7071, which makes the default up direction (0.7071, 0, 0.7071) of unit length: 0.5 +
  // 0.5 = 1.
  const double half = 1.0 / std::sqrt(2.0);
  switch (iValue) {
  case Value::Origin:
  case Value::Target:
    Write(oResult, 0, 0, 0);
    break;
  case Value::Sight:
    Write(oResult, 1, 0, 0);
    break;
  case Value::Up:
    Write(oResult, half, 0, half);
    break;
  }
  if (_camera && _placement) {
    KVRMathPoint point;
    KVRMathVector vector;
    switch (iValue) {
    case Value::Origin:
      _camera->GetOrigin(point);
      Write(oResult, _placement->Apply(point));
      break;
    case Value::Target:
      _camera->GetTarget(point);
      Write(oResult, _placement->Apply(point));
      break;
    case Value::Sight:
      _camera->GetSightDirection(vector);
      // Normalised after the placement, since a transformation that scales changes the length: a
      // scale of 2 turns (0, 0, 1) into (0, 0, 2), and Unit brings it back.
      Write(oResult, Unit(_placement->Apply(vector)));
      break;
    case Value::Up:
      _camera->GetUpDirection(vector);
      Write(oResult, Unit(_placement->Apply(vector)));
      break;
    }
  }
  // A feature camera that answers its own values is not placed.
  if (IsFeatureCameraActive())
    Feature(iValue, oResult);
}

// Serves both the public feature getters and the last step of Placed. The values are written as
// the feature camera gives them, neither placed nor normalised.
void KVRQDM3DCameraServicesImpl::Feature(Value iValue, double oResult[3]) {
  KVRICamFeatCamera_var feature(_camera);
  KVRMathPoint point;
  // One start value serves sight and up alike, so without a feature camera the up direction is (1,
  // 0, 0) here, unlike the default in Placed.
  KVRMathVector vector(1, 0, 0);
  switch (iValue) {
  case Value::Origin:
    if (feature)
      feature->GetFeatureOrigin(point);
    Write(oResult, point);
    break;
  case Value::Target:
    if (feature)
      feature->GetFeatureTarget(point);
    Write(oResult, point);
    break;
  case Value::Sight:
    if (feature)
      feature->GetFeatureSightDirection(vector);
    Write(oResult, vector);
    break;
  case Value::Up:
    if (feature)
      feature->GetFeatureUpDirection(vector);
    Write(oResult, vector);
    break;
  }
}

void KVRQDM3DCameraServicesImpl::GetOrigin(double oPoint[3]) {
  Placed(Value::Origin, oPoint);
}

void KVRQDM3DCameraServicesImpl::GetSightDirection(double oVector[3]) {
  Placed(Value::Sight, oVector);
}

void KVRQDM3DCameraServicesImpl::GetUpDirection(double oVector[3]) {
  Placed(Value::Up, oVector);
}

void KVRQDM3DCameraServicesImpl::GetTarget(double oPoint[3]) {
  Placed(Value::Target, oPoint);
}

// Asked anew of the held camera at each call, so a changed flag takes effect on the next placed
// getter. A non-zero answer makes Placed hand over to Feature.
int KVRQDM3DCameraServicesImpl::IsFeatureCameraActive() {
  KVRICamFeatCamera_var feature(_camera);
  int flag = 0;
  if (feature)
    feature->GetFeatureFlag(flag);
  return flag;
}

void KVRQDM3DCameraServicesImpl::GetFeatureOrigin(double oPoint[3]) {
  Feature(Value::Origin, oPoint);
}

void KVRQDM3DCameraServicesImpl::GetFeatureTarget(double oPoint[3]) {
  Feature(Value::Target, oPoint);
}

void KVRQDM3DCameraServicesImpl::GetFeatureSightDirection(double oVector[3]) {
  Feature(Value::Sight, oVector);
}

void KVRQDM3DCameraServicesImpl::GetFeatureUpDirection(double oVector[3]) {
  Feature(Value::Up, oVector);
}

HRESULT KVRQDM3DCameraServicesImpl::SetOrigin(const double iPoint[3]) {
  // A null array is refused with the same E_FAIL as a missing camera, before its elements are
  // read.
  if (!_camera || !iPoint)
    return E_FAIL;
  return _camera->SetOrigin(KVRMathPoint(iPoint[0], iPoint[1], iPoint[2]));
}

HRESULT KVRQDM3DCameraServicesImpl::SetSightDirection(const double iVector[3]) {
  if (!_camera || !iVector)
    return E_FAIL;
  // The vector is not normalised on the way in: (0, 0, 2) reaches the camera as (0, 0, 2).
  return _camera->SetSightDirection(KVRMathVector(iVector[0], iVector[1], iVector[2]));
}

HRESULT KVRQDM3DCameraServicesImpl::SetUpDirection(const double iVector[3]) {
  if (!_camera || !iVector)
    return E_FAIL;
  return _camera->SetUpDirection(KVRMathVector(iVector[0], iVector[1], iVector[2]));
}

HRESULT KVRQDM3DCameraServicesImpl::SetTarget(const double iPoint[3]) {
  if (!_camera || !iPoint)
    return E_FAIL;
  return _camera->SetTarget(KVRMathPoint(iPoint[0], iPoint[1], iPoint[2]));
}

double KVRQDM3DCameraServicesImpl::GetAngle() {
  double angle = 13.5;
  if (_camera)
    _camera->GetAngle(angle);
  return angle;
}

HRESULT KVRQDM3DCameraServicesImpl::SetAngle(double iAngle) {
  // With a camera, its own result is passed through, so an E_FAIL need not mean that the camera is
  // missing.
  return _camera ? _camera->SetAngle(iAngle) : E_FAIL;
}

double KVRQDM3DCameraServicesImpl::GetZoom() {
  double zoom = 1.0;
  if (_camera)
    _camera->GetZoom(zoom);
  return zoom;
}

HRESULT KVRQDM3DCameraServicesImpl::SetZoom(double iZoom) {
  return _camera ? _camera->SetZoom(iZoom) : E_FAIL;
}

HRESULT KVRQDM3DCameraServicesImpl::SetCameraOption(int iOption) {
  return _camera ? _camera->SetOption(iOption) : E_FAIL;
}

// The class factory: a new service without camera.
class TIEKVRICreateInstanceKVRQDM3DCameraServicesImpl
    : public KVRTie<KVRICreateInstance, KVRQDM3DCameraServicesImpl> {
public:
  using KVRTie::KVRTie;
  // The object is handed out as its KVRBaseUnknown base, and a caller must read the void pointer
  // back as that type: with a virtual base the two addresses can differ.
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_FAIL;
    *oPPV = static_cast<KVRBaseUnknown*>(new KVRQDM3DCameraServicesImpl);
    return S_OK;
  }
};

// The services interface is a base of the class and is registered directly; the factory interface
// is not, so it is answered through the tie above.
KVR_IMPLEMENT_CLASS(KVRQDM3DCameraServicesImpl, Implementation, "KVRnull")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRQDM3DCameraServicesImpl,
                        TIEKVRICreateInstanceKVRQDM3DCameraServicesImpl)
KVR_BOA_ENTRY(KVRIQDM3DCameraServices, KVRQDM3DCameraServicesImpl)
