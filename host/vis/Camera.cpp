/*
 * Stores camera values and hands them back as they were given: a getter copies one field out, a
 * setter overwrites one field and touches no other. A feature camera carries two sets of values,
 * the placed set held by its base and its own set, filled once by the constructor. The plain
 * getters and setters work on the placed set, so a write through them leaves the feature answers
 * unchanged.
 */
#include "vis/Camera.h"

#include "fixture/CallLog.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

Camera::Camera(const std::string& iName, const CameraValues& iValues)
    : Camera("KVRCamera", iName, iValues) {}

Camera::Camera(const std::string& iLateType, const std::string& iName, const CameraValues& iValues)
    : ModelObject(iLateType), _name(iName), _values(iValues) {}

HRESULT Camera::GetOrigin(KVRMathPoint& oOrigin) {
  oOrigin = _values.eye;
  return S_OK;
}

HRESULT Camera::GetSightDirection(KVRMathVector& oSight) {
  oSight = _values.sight;
  return S_OK;
}

HRESULT Camera::GetUpDirection(KVRMathVector& oUp) {
  oUp = _values.up;
  return S_OK;
}

HRESULT Camera::GetTarget(KVRMathPoint& oTarget) {
  oTarget = _values.target;
  return S_OK;
}

HRESULT Camera::SetOrigin(const KVRMathPoint& iOrigin) {
  _values.eye = iOrigin;
  return S_OK;
}

// The vector keeps the length it comes with, and the target does not follow it.
HRESULT Camera::SetSightDirection(const KVRMathVector& iSight) {
  _values.sight = iSight;
  return S_OK;
}

HRESULT Camera::SetUpDirection(const KVRMathVector& iUp) {
  _values.up = iUp;
  return S_OK;
}

HRESULT Camera::SetTarget(const KVRMathPoint& iTarget) {
  _values.target = iTarget;
  return S_OK;
}

HRESULT Camera::GetAngle(double& oAngle) {
  oAngle = _values.angle;
  return S_OK;
}

HRESULT Camera::SetAngle(double iAngle) {
  _values.angle = iAngle;
  return S_OK;
}

HRESULT Camera::GetZoom(double& oZoom) {
  oZoom = _values.zoom;
  return S_OK;
}

HRESULT Camera::SetZoom(double iZoom) {
  _values.zoom = iZoom;
  return S_OK;
}

// The option is logged and not stored: option 2 on a camera named Top records "CameraOption Top
// 2".
HRESULT Camera::SetOption(int iOption) {
  CallLog::Record("CameraOption " + _name + " " + std::to_string(iOption));
  return S_OK;
}

FeatureCamera::FeatureCamera(const std::string& iName, int iFlag, const CameraValues& iOwn,
                             const CameraValues& iPlaced)
    : Camera("KVRCamFeatCamera", iName, iPlaced), _flag(iFlag), _own(iOwn) {}

// The flag is only reported: the feature getters below answer from _own whatever its value, so
// choosing between the two sets is left to the caller.
HRESULT FeatureCamera::GetFeatureFlag(int& oFlag) {
  oFlag = _flag;
  return S_OK;
}

HRESULT FeatureCamera::GetFeatureOrigin(KVRMathPoint& oOrigin) {
  oOrigin = _own.eye;
  return S_OK;
}

HRESULT FeatureCamera::GetFeatureTarget(KVRMathPoint& oTarget) {
  oTarget = _own.target;
  return S_OK;
}

HRESULT FeatureCamera::GetFeatureSightDirection(KVRMathVector& oSight) {
  oSight = _own.sight;
  return S_OK;
}

HRESULT FeatureCamera::GetFeatureUpDirection(KVRMathVector& oUp) {
  oUp = _own.up;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::Camera;
using kvrhost::FeatureCamera;
KVR_IMPLEMENT_CLASS(Camera, Implementation, "KVRCamera")
KVR_IMPLEMENT_CLASS(FeatureCamera, Implementation, "KVRCamFeatCamera")
