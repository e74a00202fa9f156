// The class factory of a service component, registered on the component's late type.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRICreateInstance : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRICreateInstance, KVRBaseUnknown)
public:
  // A new component: *oPPV receives a KVRBaseUnknown* holding the creating reference.
  virtual HRESULT CreateInstance(void** oPPV) = 0;
};
KVR_DECLARE_HANDLER(KVRICreateInstance);

inline constexpr const IID& IID_KVRICreateInstance = KVRICreateInstance::ClassIID;
