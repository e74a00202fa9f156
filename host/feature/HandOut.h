// Out-arguments of the host's model objects: an object handed to a caller as one of its
// interfaces, with the reference the caller then owns.
#pragma once

#include "om/KVRHandler.h"

#include <type_traits>

namespace kvrhost {

// The interface I of iObject in *oPointer: E_INVALIDARG without an out-argument, E_FAIL for
// no object, the query's answer otherwise (a deleted object refuses every interface).
template <class I> HRESULT HandOut(KVRBaseUnknown* iObject, I** oPointer) {
  if (!oPointer)
    return E_INVALIDARG;
  *oPointer = nullptr;
  if (!iObject)
    return E_FAIL;
  return KVROmxQI(iObject, I::ClassIID, reinterpret_cast<void**>(oPointer));
}

// iObject itself in *oPointer, with one more reference: E_INVALIDARG without an out-argument,
// E_FAIL for no object. No query, so a deleted object is still handed out.
template <class I> HRESULT HandOutHeld(std::type_identity_t<I>* iObject, I** oPointer) {
  if (!oPointer)
    return E_INVALIDARG;
  *oPointer = iObject;
  if (!iObject)
    return E_FAIL;
  iObject->AddRef();
  return S_OK;
}

} // namespace kvrhost
