/*
 * Plays the two service delegates by writing each dispatched call to the call log and returning
 * the answer scripted for it. The component name given at construction starts both the log line
 * and the key of the answer, so K1 and K2 share this code and still have separate scripts.
 */
#include "peer/KVRTPSServicesDelegate.h"

#include "fixture/CallLog.h"
#include "om/KVRRegistration.h"

#include <cstdio>

namespace kvrpeer {

namespace {

// The form of %p is up to the platform, so compare logged addresses only with text made the same
// way.
std::string Pointer(const void* iPointer) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", iPointer);
  return text;
}

// A null oPPV is refused before anything is logged, so it leaves no "created" line.
template <class D> HRESULT CreateDelegate(void** oPPV, const char* iComponent) {
  if (!oPPV)
    return E_INVALIDARG;
  kvrhost::CallLog::Record(std::string(iComponent) + " created");
  *oPPV = static_cast<KVRBaseUnknown*>(new D);
  return S_OK;
}

} // namespace

HRESULT KVRTPSServicesDelegate::DispatchToGenerationDelegate(IUnknown* iObject, void* iArgument) {
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  // The type and address go into the log line only; the answer is looked up under the bare
  // "QDM57.m4" or "QDM58.m4".
  kvrhost::CallLog::Record(_component + ".m4 " + (object ? object->IsA() : "null") + " " +
                           Pointer(iArgument));
  return kvrhost::CallLog::Answer(_component + ".m4", S_OK);
}

HRESULT KVRTPSServicesDelegate::DispatchToK2Delegate(void* iFirst, void* iSecond) {
  kvrhost::CallLog::Record(_component + ".m13 " + Pointer(iFirst) + " " + Pointer(iSecond));
  return kvrhost::CallLog::Answer(_component + ".m13", S_OK);
}

HRESULT KVRTPSServicesK1Delegate::CreateInstance(void** oPPV) {
  return CreateDelegate<KVRTPSServicesK1Delegate>(oPPV, "QDM57");
}

HRESULT KVRTPSServicesK2Delegate::CreateInstance(void** oPPV) {
  return CreateDelegate<KVRTPSServicesK2Delegate>(oPPV, "QDM58");
}

} // namespace kvrpeer

using kvrpeer::KVRTPSServicesK1Delegate;
using kvrpeer::KVRTPSServicesK2Delegate;
KVR_IMPLEMENT_CLASS(KVRTPSServicesK1Delegate, Implementation, "KVRTPSServicesK1Delegate")
KVR_IMPLEMENT_CLASS(KVRTPSServicesK2Delegate, Implementation, "KVRTPSServicesK2Delegate")
