/*
 * Keeps one flag for the whole process behind a component that clients create by name; the static
 * accessors and the interface methods share that flag, so separately created instances agree.
 */
#include "ttrs/ParentChildCache.h"

#include "fixture/CallLog.h"
#include "fixture/FaultPlan.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

namespace {

bool& Active() {
  static bool active = false;
  return active;
}

} // namespace

bool ParentChildCache::IsActive() {
  return Active();
}

void ParentChildCache::SetActive(bool iActive) {
  Active() = iActive;
}

HRESULT ParentChildCache::GetActivation(unsigned char* oActive) {
  if (!oActive)
    return E_INVALIDARG;
  *oActive = Active() ? 1 : 0;
  return S_OK;
}

HRESULT ParentChildCache::SetActivation(const unsigned char* iActive) {
  if (!iActive)
    return E_INVALIDARG;
  // Comes before the assignment, so a fault raised here leaves the switch and the call log as they
  // were.
  FaultPlan::RaiseIfSet(FaultPoint::ParentChildCache);
  // A nonzero byte counts as on: 2 is stored as true and GetActivation then answers 1.
  Active() = *iActive != 0;
  CallLog::Record(Active() ? "ParentChildCache on" : "ParentChildCache off");
  return S_OK;
}

} // namespace kvrhost

using kvrhost::ParentChildCache;
KVR_IMPLEMENT_CLASS(ParentChildCache, Implementation, "KVRTTRSParentChildCache")

namespace {

const bool kRegistered = [] {
  kvrom::RegisterNamedComponent(ParentChildCache::kName, [](const IID& iIID, void** oPPV) {
    if (!oPPV)
      return E_INVALIDARG;
    *oPPV = nullptr;
    KVRBaseUnknown_var component;
    component.Attach(static_cast<KVRITTRSSetParentChildCacheMngtServices*>(new ParentChildCache));
    return component->QueryInterface(iIID, oPPV);
  });
  return true;
}();

} // namespace
