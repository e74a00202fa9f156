/*
 * Holds the plane, valuated flag and mirror code of a drafting view, and logs each mirror code
 * set.
 */
#include "drafting/DraftingView.h"

#include "fixture/CallLog.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

DraftingView::DraftingView() : ModelObject("KVRDftView") {}

HRESULT DraftingView::GetPlane(KVRMathPlane& oPlane) {
  oPlane = _plane;
  return S_OK;
}

HRESULT DraftingView::GetValuatedFlag(KVRBoolean* oFlag) {
  if (!oFlag)
    return E_INVALIDARG;
  *oFlag = _valuated ? 1 : 0;
  return S_OK;
}

HRESULT DraftingView::SetValuatedFlag(KVRBoolean iFlag) {
  _valuated = iFlag != 0;
  return S_OK;
}

HRESULT DraftingView::GetMirrorCode(int* oCode) {
  if (!oCode)
    return E_INVALIDARG;
  // Without a mirror code the caller's integer stays untouched and the call still succeeds, so
  // callers should initialise it.
  if (_mirrorCode)
    *oCode = *_mirrorCode;
  return S_OK;
}

HRESULT DraftingView::SetMirrorCode(int iCode) {
  _mirrorCode = iCode;
  // For a view named Front and code 2 the entry reads "MirrorCode Front 2".
  CallLog::Record("MirrorCode " + _name + " " + std::to_string(iCode));
  return S_OK;
}

} // namespace kvrhost

double GetDrwTolerance(int iKind) {
  return iKind == 1 ? 1e-5 : 1e-3;
}

using kvrhost::DraftingView;
KVR_IMPLEMENT_CLASS(DraftingView, Implementation, "KVRDftView")
