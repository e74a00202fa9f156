// Whether a dimension applies in the free state.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSFreeState : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSFreeState, KVRBaseUnknown)
public:
  // position 1: 0 when the dimension applies in the free state; other values leave it.
  virtual HRESULT GetFreeState(int* oState) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSFreeState);
