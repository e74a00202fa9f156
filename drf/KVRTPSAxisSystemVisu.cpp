#include "drf/KVRTPSAxisSystemVisu.h"

#include "om/KVRRegistration.h"

KVRTPSAxisSystemVisu::~KVRTPSAxisSystemVisu() {
  _axisSystem = nullptr;
}

HRESULT KVRTPSAxisSystemVisu::SetAxisSystem(KVRIMf3DAxisSystem_var& iAxisSystem) {
  _axisSystem = iAxisSystem;
  return S_OK;
}

HRESULT KVRTPSAxisSystemVisu::GetAxisSystem(KVRIMf3DAxisSystem_var& oAxisSystem) {
  oAxisSystem = _axisSystem;
  return S_OK;
}

HRESULT KVRTPSAxisSystemVisu::SetAvailableDegreesOfFreedom(int& iMask) {
  _availableDegreesOfFreedom = iMask;
  return S_OK;
}

HRESULT KVRTPSAxisSystemVisu::GetAvailableDegreesOfFreedom(int& oMask) {
  oMask = _availableDegreesOfFreedom;
  return S_OK;
}

HRESULT KVRTPSAxisSystemVisu::SetConstrainedDegreesOfFreedom(int& iMask) {
  _constrainedDegreesOfFreedom = iMask;
  return S_OK;
}

HRESULT KVRTPSAxisSystemVisu::GetConstrainedDegreesOfFreedom(int& oMask) {
  oMask = _constrainedDegreesOfFreedom;
  return S_OK;
}

// An implementation on the placeholder late type, with no dictionary entry: the services make
// it with new and the visualisation reads it through its class.
KVR_IMPLEMENT_CLASS(KVRTPSAxisSystemVisu, Implementation, "KVRNull")
