// An annotation that complements a principal annotation.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMComplementaryFeature : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMComplementaryFeature, KVRBaseUnknown)
public:
  // position 1: 1 when the annotation is a complementary feature.
  virtual HRESULT IsComplementary(KVRBoolean* oComplementary) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMComplementaryFeature);
