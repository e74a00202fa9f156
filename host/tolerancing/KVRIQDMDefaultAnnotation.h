// Marks a default annotation: one whose specification applies to every feature it does not
// name.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMDefaultAnnotation : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMDefaultAnnotation, KVRBaseUnknown)
public:
  // position 1 (ours)
  virtual HRESULT Reserved1() = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMDefaultAnnotation);
