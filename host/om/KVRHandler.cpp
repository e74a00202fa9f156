/*
 * Backs handlers with their out-of-line parts: the null dereference error, queries that tolerate a
 * null object, and the identity test behind handler equality.
 */
#include "om/KVRHandler.h"

#include "system/KVRError.h"

#include <string>

namespace kvrom {
void ThrowNullHandler(const char* iInterfaceName) {
  throw KVRNullHandlerError(iInterfaceName ? iInterfaceName : "");
}
} // namespace kvrom

KVRBaseUnknown_var MakeBaseUnknownVar(IUnknown* iPointer) {
  KVRBaseUnknown_var result;
  if (iPointer)
    iPointer->QueryInterface(KVRBaseUnknown::ClassIID, result.Out());
  return result;
}

HRESULT KVROmxQI(IUnknown* iObject, const IID& iIID, void** oPPV) {
  if (!oPPV)
    return E_INVALIDARG;
  *oPPV = nullptr;
  if (!iObject)
    return E_FAIL;
  return iObject->QueryInterface(iIID, oPPV);
}

int KVRComCmp(IUnknown* iFirst, IUnknown* iSecond) {
  if (!iFirst || !iSecond)
    return iFirst == iSecond;
  // An object answers IUnknown with one pointer whichever interface is asked, so that pointer
  // decides.
  IUnknown_var first, second;
  iFirst->QueryInterface(IUnknown::ClassIID, first.Out());
  iSecond->QueryInterface(IUnknown::ClassIID, second.Out());
  // A failed query leaves null; the first test keeps two failures from comparing equal.
  return first.get() && first.get() == second.get();
}
