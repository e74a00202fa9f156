#include "geometry/HoleFeature.h"

#include "geometry/Face.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

namespace {

template <class T> void Put(T* oOut, T iValue) {
  if (oOut)
    *oOut = iValue;
}

} // namespace

HoleFeature::HoleFeature(const std::string& iName, Face* iWall, const HoleData& iData)
    : Feature("KVRPrtHole", iName), _data(iData) {
  if (iWall)
    _wall = static_cast<ModelObject*>(iWall);
}

Face* HoleFeature::Wall() const { return dynamic_cast<Face*>(_wall.get()); }

HRESULT HoleFeature::GetHoleParameters(int* oKind, double* oDistance, double* oDiameter,
                                       double* oDepth, int* oBottom, double* oAngle,
                                       int* oThreaded, double* oThreadDepth, double* oPitch,
                                       int* oLimit, double* oOffset) {
  Put(oKind, _data.kind);
  Put(oDistance, _data.distance);
  Put(oDiameter, _data.diameter);
  Put(oDepth, _data.depth);
  Put(oBottom, 0);
  Put(oAngle, 0.0);
  Put(oThreaded, _data.threadDiameter > 0 ? 1 : 0);
  Put(oThreadDepth, _data.threadDiameter > 0 ? _data.depth : 0.0);
  Put(oPitch, 0.0);
  Put(oLimit, 0);
  Put(oOffset, 0.0);
  return S_OK;
}

HRESULT HoleFeature::GetOrigin(double oOrigin[3]) {
  if (!oOrigin)
    return E_INVALIDARG;
  _data.origin.GetCoord(oOrigin);
  return S_OK;
}

HRESULT HoleFeature::GetDirection(double oDirection[3]) {
  if (!oDirection)
    return E_INVALIDARG;
  _data.direction.GetCoord(oDirection);
  return S_OK;
}

HRESULT HoleFeature::GetSizeValue(double* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = _data.threadDiameter > 0 ? _data.threadDiameter : _data.diameter;
  return S_OK;
}

HRESULT HoleFeature::GetHoleDepth(double* oDepth) {
  if (!oDepth)
    return E_INVALIDARG;
  *oDepth = _data.depth;
  return S_OK;
}

HRESULT HoleFeature::GetSecondSizeValue(double* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = _data.diameter;
  return S_OK;
}

HRESULT HoleFeature::GetHoleStandard(KVRBaseUnknown** oStandard) {
  if (oStandard)
    *oStandard = nullptr;
  return E_FAIL;
}

HRESULT HoleFeature::GetHoleKind(unsigned int* oKind) {
  if (!oKind)
    return E_INVALIDARG;
  *oKind = static_cast<unsigned int>(_data.kind);
  return S_OK;
}

HRESULT HoleFeature::GetHoleOrigin(KVRMathPoint& oOrigin) {
  oOrigin = _data.origin;
  return S_OK;
}

HRESULT HoleFeature::GetHoleDirection(KVRMathVector& oDirection) {
  oDirection = _data.direction;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::HoleFeature;
KVR_IMPLEMENT_CLASS(HoleFeature, Implementation, "KVRPrtHole")
