// The host's deletion service (component TPS 25).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSDeletionService : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSDeletionService, KVRBaseUnknown)
public:
  // position 1: removes the object (a feature) from the model. E_FAIL for no object, an object
  // already removed, or under the fault point Removal.
  virtual HRESULT RemoveObject(KVRBaseUnknown* iObject) = 0;
  // positions 2 and 3: placement query and view method.
  virtual HRESULT DeletionReserved2() { return E_NOTIMPL; }
  virtual HRESULT DeletionReserved3() { return E_NOTIMPL; }
};
KVR_DECLARE_HANDLER(KVRITPSDeletionService);
