#include "tolerancing/Capture.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

Capture::Capture(const std::string& iName) : Annotation("KVRTPSCapture", iName) {}

HRESULT Capture::IsCurrent(KVRBoolean* oCurrent) {
  if (!oCurrent)
    return E_INVALIDARG;
  *oCurrent = _current ? 1 : 0;
  return S_OK;
}

HRESULT Capture::Check() {
  ++_checks;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::Capture;
KVR_IMPLEMENT_CLASS(Capture, Implementation, "KVRTPSCapture")
