/*
 * Deletes the feature behind an interface pointer and logs its name, failing for null, for an
 * object that is no live feature and when the removal fault is set.
 */
#include "tolerancing/DeletionService.h"

#include "feature/Feature.h"
#include "fixture/CallLog.h"
#include "fixture/FaultPlan.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

HRESULT DeletionService::RemoveObject(KVRBaseUnknown* iObject) {
  auto* feature = iObject ? dynamic_cast<Feature*>(iObject->GetImpl()) : nullptr;
  if (!feature || feature->IsNull() || FaultPlan::IsFailing(FaultPoint::Removal))
    return E_FAIL;
  // The name must be read before Delete.
  CallLog::Record("Remove " + feature->Name().ConvertToUTF8());
  feature->Delete();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::DeletionService;
KVR_IMPLEMENT_CLASS(DeletionService, Implementation, "KVRTPSDeletionService")
