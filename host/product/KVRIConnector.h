// A connector of a product: the link from the product to a geometric element of one of its
// instances.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIConnector : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIConnector, KVRBaseUnknown)
public:
  // position 1: the element the connector leads to, with a reference; E_FAIL and null when it
  // leads to nothing (any more).
  virtual HRESULT GiveElement(KVRBaseUnknown** oElement) = 0;
};
KVR_DECLARE_HANDLER(KVRIConnector);
