// The feature a drafting connector reaches: the feature it points at, or the feature that owns
// the B-rep element it points at.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIDrwConnectorFeatureAccess : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDrwConnectorFeatureAccess, KVRBaseUnknown)
public:
  // position 1: the feature, with a reference; E_FAIL and null when the connector reaches none.
  virtual HRESULT GetFeature(KVRBaseUnknown** oFeature) = 0;
};
KVR_DECLARE_HANDLER(KVRIDrwConnectorFeatureAccess);
