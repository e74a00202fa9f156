#include "tolerancing/View.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

View::View(const std::string& iName) : Annotation("KVRTPSView", iName) {}

void View::Add(Annotation* iAnnotation) {
  if (iAnnotation)
    _annotations.emplace_back(static_cast<KVRBaseUnknown*>(iAnnotation));
}

HRESULT View::GetAnnotations(KVRITPSList** oList) {
  HRESULT hr = KVRCreateKVRITPSList(oList);
  if (FAILED(hr))
    return hr;
  for (const KVRBaseUnknown_WR& annotation : _annotations)
    if (auto* tps = dynamic_cast<Annotation*>(annotation.Get()))
      (*oList)->Append(tps);
  return S_OK;
}

HRESULT View::Check() {
  ++_checks;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::View;
KVR_IMPLEMENT_CLASS(View, Implementation, "KVRTPSView")
