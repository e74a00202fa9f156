#include "feature/ModelObject.h"

#include "om/KVRRegistration.h"

#include <algorithm>

namespace kvrhost {

namespace {

// The object a marker interface is answered with: it has no methods of its own, and its
// references and queries go to the model object, so identity holds.
class MarkerTearOff : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(MarkerTearOff, KVRBaseUnknown)
};

unsigned long gNextTag = 1;

} // namespace

unsigned long NextModelTag() {
  return gNextTag++;
}

ModelObject::ModelObject(std::string iLateType) : _lateType(std::move(iLateType)) {}

ModelObject::~ModelObject() {
  for (Marker& marker : _markers)
    delete marker.tearOff;
}

int ModelObject::IsAKindOf(const char* iName) const {
  if (!iName)
    return 0;
  if (KVRBaseUnknown::IsAKindOf(iName))
    return 1;
  return std::find(_kindNames.begin(), _kindNames.end(), iName) != _kindNames.end();
}

void ModelObject::Withhold(const IID& iIID) {
  if (std::find(_withheld.begin(), _withheld.end(), iIID) == _withheld.end())
    _withheld.push_back(iIID);
}

void ModelObject::AddMarker(const IID& iIID) {
  for (const Marker& marker : _markers)
    if (marker.iid == iIID)
      return;
  KVRBaseUnknown* tearOff = new MarkerTearOff;
  tearOff->SetExtensionOwner(this);
  _markers.push_back({iIID, tearOff});
}

void ModelObject::Delete() {
  if (!_deleted)
    InvokeChangeComponentState(0, 2);
}

HRESULT ModelObject::ChangeComponentState(int iFromState, int iToState, const void* iContext) {
  HRESULT hr = KVRBaseUnknown::ChangeComponentState(iFromState, iToState, iContext);
  if (iToState == 2)
    _deleted = true;
  return hr;
}

} // namespace kvrhost

using kvrhost::MarkerTearOff;
using kvrhost::ModelObject;
KVR_IMPLEMENT_CLASS(ModelObject, Implementation, "ModelObject")
KVR_IMPLEMENT_CLASS(MarkerTearOff, Implementation, "MarkerTearOff")
