#include "tolerancing/Capture.h"

#include "feature/HandOut.h"
#include "om/KVRHandler.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPSList.h"

#include <cstddef>

namespace kvrhost {

Capture::Capture(const std::string& iName) : Annotation("KVRTPSCapture", iName) {}

HRESULT Capture::IsCurrent(KVRBoolean* oCurrent) {
  if (!oCurrent)
    return E_INVALIDARG;
  *oCurrent = _current ? 1 : 0;
  return S_OK;
}

void Capture::SetCamera(KVRBaseUnknown* iCamera) {
  _camera = MakeBaseUnknownVar(iCamera);
}

void Capture::AddShown(Annotation* iAnnotation) {
  if (iAnnotation)
    _shown.emplace_back(KVRBaseUnknown_var(static_cast<KVRBaseUnknown*>(iAnnotation)),
                        iAnnotation);
}

HRESULT Capture::GetCamera(KVRBaseUnknown** oCamera) {
  if (!oCamera)
    return E_INVALIDARG;
  *oCamera = nullptr;
  return _camera ? HandOutHeld(_camera.get(), oCamera) : S_OK;
}

HRESULT Capture::GetReferencePlane(KVRMathPlane& oPlane) {
  if (!_referencePlane)
    return E_FAIL;
  oPlane = *_referencePlane;
  return S_OK;
}

HRESULT Capture::GetAnnotations(KVRITPSList** oList) {
  HRESULT hr = KVRCreateKVRITPSList(oList);
  if (FAILED(hr))
    return hr;
  // A large capture's annotations lie apart in memory: the one some entries on starts to load
  // (its start, which says whether it is deleted, and its object-modeler part, which the list's
  // reference counts) while this one is listed.
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0, count = _shown.size(); i < count; ++i) {
    if (i + kAhead < count) {
      __builtin_prefetch(_shown[i + kAhead].first.get());
      __builtin_prefetch(_shown[i + kAhead].second);
    }
    if (Annotation* annotation = _shown[i].second; !annotation->IsNull())
      (*oList)->Append(annotation);
  }
  return S_OK;
}

HRESULT Capture::Check() {
  ++_checks;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::Capture;
KVR_IMPLEMENT_CLASS(Capture, Implementation, "KVRTPSCapture")
