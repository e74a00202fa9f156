#include "product/ProductConnector.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

ProductConnector::ProductConnector(KVRBaseUnknown* iElement)
    : ModelObject("KVRPrdConnector"), _element(MakeBaseUnknownVar(iElement)) {}

HRESULT ProductConnector::GiveElement(KVRBaseUnknown** oElement) {
  if (!oElement)
    return E_INVALIDARG;
  *oElement = nullptr;
  if (!_element || _element->IsNull())
    return E_FAIL;
  *oElement = _element.get();
  (*oElement)->AddRef();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::ProductConnector;
KVR_IMPLEMENT_CLASS(ProductConnector, Implementation, "KVRPrdConnector")
