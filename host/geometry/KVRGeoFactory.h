// The geometric factory of a part: its bodies.
#pragma once

#include "geometry/KVRBody.h"

using KVRListPtrKVRBody = KVRListVal<KVRBody_var>;

class KVR_EXPORT KVRGeoFactory : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRGeoFactory, KVRBaseUnknown)
public:
  // The bodies in creation order (appended).
  virtual void GetBodies(KVRListPtrKVRBody& oBodies) = 0;
  // Takes a body out of the factory: E_INVALIDARG for a null body, E_FAIL for one it does not
  // hold.
  virtual HRESULT RemoveBody(KVRBody* iBody) = 0;
};
KVR_DECLARE_HANDLER(KVRGeoFactory);

// A new geometric container of its own, with the given resolution (millimetres), answering its
// geometric factory with a reference for the caller. E_FAIL for a null out pointer or a
// resolution that is not positive.
KVR_EXPORT HRESULT KVRCreateZKBContainer(double iResolution, KVRGeoFactory** oFactory);
