// Small helpers over handlers, so that no raw interface pointer needs a Release on each
// return path.
#pragma once

#include "om/KVRHandler.h"

// The interface I of an object, as a handler; null when the object is null or refuses it.
template <class I> KVRHandler<I> KVRQueryVar(IUnknown* iObject) {
  KVRHandler<I> result;
  if (iObject)
    iObject->QueryInterface(I::ClassIID, result.Out());
  return result;
}

// A handler that takes over a reference the caller already owns (a factory's result).
template <class I> KVRHandler<I> KVRAdoptVar(I* iOwned) {
  KVRHandler<I> result;
  result.Attach(iOwned);
  return result;
}
