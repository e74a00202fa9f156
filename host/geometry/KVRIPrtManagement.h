// The part's management of its current feature.
#pragma once

#include "feature/KVRISpecObject.h"

class KVR_EXPORT KVRIPrtManagement : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtManagement, KVRBaseUnknown)
public:
  // position 1: makes the feature (a body feature of the part) the current one.
  virtual HRESULT SetCurrentFeature(KVRISpecObject* iFeature) = 0;
};
KVR_DECLARE_HANDLER(KVRIPrtManagement);
