// The 3D behaviour of a mechanical feature, and the marker of features whose result is
// infinite.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIMf3DBehavior : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMf3DBehavior, KVRBaseUnknown)
public:
  // position 1: 0 when the feature makes a solid, a failure otherwise.
  virtual HRESULT IsASolid() = 0;
  // position 2: 0 when the feature makes a shape shown by its own children, a failure
  // otherwise.
  virtual HRESULT IsAShape() = 0;
};
KVR_DECLARE_HANDLER(KVRIMf3DBehavior);

class KVR_EXPORT KVRIMfInfiniteResult : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMfInfiniteResult, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIMfInfiniteResult);
