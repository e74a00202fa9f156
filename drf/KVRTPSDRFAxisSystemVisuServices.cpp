// The display object of the frame's axis system: made for a display target while box 1 offers
// options, kept up to date after every change, removed on request.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "vis/KVRDfsVisuEventsToolbox.h"
#include "vis/KVRIDisplayTarget.h"
#include "vis/KVRIModelEvents.h"

#include <new>

// Keeps one display object in step with the axis system and the degree-of-freedom masks held by
// the class. Creation connects the object to the target's model events before adding it to the
// target, then fills it through the update, which also refreshes an object that already exists.
// Removal undoes both links before the handler is cleared.
HRESULT KVRTPSDRFServicesImpl::CreateAxisSystemVisu(KVRBaseUnknown* iDisplayTarget) {
  if (!iDisplayTarget)
    return E_INVALIDARG;
  if (!_AxisSystemVisu && _BoxDOFOptions[0].Size() >= 2) {
    _AxisSystemVisu.Attach(new (std::nothrow) KVRTPSAxisSystemVisu);
    if (!_AxisSystemVisu)
      return E_OUTOFMEMORY;
    KVRIModelEvents_var events(iDisplayTarget);
    if (!events)
      return E_FAIL;
    events->ConnectTo(_AxisSystemVisu.get());
    events = nullptr;
    if (KVRIDisplayTarget_var target(iDisplayTarget); target)
      target->AddObject(_AxisSystemVisu.get());
  }
  if (_AxisSystemVisu)
    UpdateAxisSystemVisu();
  return S_OK;
}

void KVRTPSDRFServicesImpl::UpdateAxisSystemVisu() {
  if (!_AxisSystemVisu)
    return;
  _AxisSystemVisu->SetAxisSystem(_AxisSystem);
  int available = 0;
  // Entry 1 is the blank choice and entry 2 the largest set, so two entries are needed. For a
  // cylindrical frame along direction 3, entry 2 is "[x,y,u,v]", giving 27.
  if (_FrameDOFOptions.Size() >= 2) {
    unsigned int mask = 0;
    GetDegreesOfFreedomMaskOfText(_FrameDOFOptions[2], &mask);
    available = static_cast<int>(mask);
  }
  _AxisSystemVisu->SetAvailableDegreesOfFreedom(available);
  int constrained = static_cast<int>(_BoxDOFMask[0] | _BoxDOFMask[1] | _BoxDOFMask[2]);
  _AxisSystemVisu->SetConstrainedDegreesOfFreedom(constrained);
  KVRDfsVisuEventsToolbox::DispatchModify(_AxisSystemVisu.get(), KVRBaseUnknown::ClassIID);
}

HRESULT KVRTPSDRFServicesImpl::RemoveAxisSystemVisu(KVRBaseUnknown* iDisplayTarget) {
  // This test comes first, so a null target with nothing displayed gives S_FALSE.
  if (!_AxisSystemVisu)
    return S_FALSE;
  if (!iDisplayTarget)
    return E_INVALIDARG;
  KVRIModelEvents_var events(iDisplayTarget);
  if (!events)
    return E_FAIL;
  if (KVRIDisplayTarget_var target(iDisplayTarget); target)
    target->RemoveObject(_AxisSystemVisu.get(), 0);
  events->DeconnectTo(_AxisSystemVisu.get());
  events = nullptr;
  _AxisSystemVisu = nullptr;
  return S_OK;
}
