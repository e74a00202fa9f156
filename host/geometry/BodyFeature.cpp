/*
 * Keeps a body's shape features as ordered children and answers both result queries from the last
 * one, so the order of Add calls decides what the body gives. The using feature is a separate link
 * and plays no part in those results.
 */
#include "geometry/BodyFeature.h"

#include "feature/Container.h"
#include "feature/HandOut.h"
#include "geometry/ShapeFeature.h"
#include "om/KVRRegistration.h"

#include <cstring>

namespace kvrhost {

BodyFeature::BodyFeature(const std::string& iName) : Feature("KVRBodyFeature", iName) {}

void BodyFeature::Add(ShapeFeature* iFeature) {
  if (!iFeature)
    return;
  // A feature that already has a container keeps it.
  if (Container* container = GetContainer(); container && !iFeature->GetContainer())
    container->AddMember(iFeature);
  AddChild(iFeature);
}

HRESULT BodyFeature::GetResults(const char* iView, KVRListValKVRBaseUnknown_var& oResults) {
  // An empty view name passes as the default view; a null pointer or another name is refused.
  if (!iView || (*iView && std::strcmp(iView, "MfDefault3DView") != 0))
    return E_INVALIDARG;
  const int count = GetNumberOfChildren();
  // Positions are 1-based, so with three children the last is at 3. An empty body appends nothing
  // and still succeeds.
  if (count > 0)
    oResults.Append(GetChildAtPosition(count));
  return S_OK;
}

void BodyFeature::SetUsingFeature(Feature* iFeature) {
  _using = iFeature;
}

HRESULT BodyFeature::GetShapeFeature(KVRBaseUnknown** oFeature) {
  const int count = GetNumberOfChildren();
  KVRBaseUnknown_var last = count > 0 ? GetChildAtPosition(count) : KVRBaseUnknown_var();
  return HandOutHeld<KVRBaseUnknown>(last.get(), oFeature);
}

HRESULT BodyFeature::GetUsingFeature(KVRBaseUnknown** oFeature) {
  return HandOutHeld<KVRBaseUnknown>(_using.Get(), oFeature);
}

} // namespace kvrhost

using kvrhost::BodyFeature;
KVR_IMPLEMENT_CLASS(BodyFeature, Implementation, "KVRBodyFeature")
