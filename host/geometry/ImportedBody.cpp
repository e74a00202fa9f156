/*
 * Keeps weak links to the implementations behind the two movables and turns them into counted
 * pointers on request, so an imported body never keeps either alive.
 */
#include "geometry/ImportedBody.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

ImportedBody::ImportedBody(const std::string& iName, KVRBaseUnknown* iSource,
                           KVRBaseUnknown* iTarget, int iState)
    : Feature("KVRMechanicalImport", iName), _state(iState) {
  _source = iSource ? iSource->GetImpl() : nullptr;
  _target = iTarget ? iTarget->GetImpl() : nullptr;
}

HRESULT ImportedBody::GetImportState(int* oState) {
  if (!oState)
    return E_INVALIDARG;
  *oState = _state;
  return S_OK;
}

HRESULT ImportedBody::GetMovables(KVRBaseUnknown** oSource, KVRBaseUnknown** oTarget) {
  if (!oSource || !oTarget)
    return E_INVALIDARG;
  *oSource = nullptr;
  *oTarget = nullptr;
  // Both are locked before either is handed out, so the caller gets two pointers or two nulls. The
  // added references outlive these local handlers, and the caller must release them.
  KVRBaseUnknown_var source = _source.Lock();
  KVRBaseUnknown_var target = _target.Lock();
  if (!source || !target)
    return E_FAIL;
  *oSource = source.get();
  *oTarget = target.get();
  (*oSource)->AddRef();
  (*oTarget)->AddRef();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::ImportedBody;
KVR_IMPLEMENT_CLASS(ImportedBody, Implementation, "KVRMechanicalImport")
