#include "feature/PartContainer.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

PartContainer::PartContainer() : Container(kName, "KVRPrtContainer") {}

HRESULT PartContainer::CreateAxisSystem(const KVRMathAxis&, KVRBaseUnknown_var& oAxisSystem) {
  oAxisSystem = nullptr;
  return E_NOTIMPL;
}

HRESULT PartContainer::CreateAxisSystem(const KVRMathPoint*, const KVRMathVector*,
                                        const KVRMathVector*, KVRBaseUnknown_var& oAxisSystem) {
  oAxisSystem = nullptr;
  return E_NOTIMPL;
}

} // namespace kvrhost

using kvrhost::PartContainer;
KVR_IMPLEMENT_CLASS(PartContainer, Implementation, "KVRPrtContainer")
