// The broken look of an annotation: whether its geometry links are broken as the
// broken-display mode counts them, and the visualisation that follows a change.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMBrokenAnnotation : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMBrokenAnnotation, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT GetBrokenStatus(unsigned char& oBroken) = 0;
  // position 2: the argument is not read.
  virtual HRESULT ComputeBrokenStatus(unsigned char iUnused) = 0;
  // position 3
  virtual HRESULT UpdateVisuOfBrokenStatus() = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMBrokenAnnotation);
