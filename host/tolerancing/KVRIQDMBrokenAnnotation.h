// The broken look of an annotation (geometry links broken).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMBrokenAnnotation : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMBrokenAnnotation, KVRBaseUnknown)
public:
  // position 1: 1 when the annotation is broken.
  virtual HRESULT GetBrokenStatus(KVRBoolean* oBroken) = 0;
  // position 2: computes the broken state (the argument is not read).
  virtual HRESULT ComputeBrokenStatus(void* iUnused) = 0;
  // position 3: brings the visualisation in step with the broken state.
  virtual HRESULT UpdateVisuOfBrokenStatus() = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMBrokenAnnotation);
