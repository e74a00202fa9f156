// The technological result of a threaded hole or of a thread: its three thread values.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPrtTechResThread : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtTechResThread, KVRBaseUnknown)
public:
  // position 1: the thread diameter.
  virtual HRESULT GetFirstValue(double* oValue) = 0;
  // position 2: the thread depth.
  virtual HRESULT GetSecondValue(double* oValue) = 0;
  // position 3: the diameter of the hole or shaft the thread lies on.
  virtual HRESULT GetThirdValue(double* oValue) = 0;
};
KVR_DECLARE_HANDLER(KVRIPrtTechResThread);
