// An annotation that carries complementary features.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRIQDMPrincipalFeature : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMPrincipalFeature, KVRBaseUnknown)
public:
  // position 1: appends the complementary features, in the order they were given.
  virtual HRESULT GetComplementaryFeatures(KVRListValKVRBaseUnknown_var& ioFeatures) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMPrincipalFeature);
