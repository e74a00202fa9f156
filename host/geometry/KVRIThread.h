// A thread feature of part design: the faces it stands on, its depth, its second size and its
// kind.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIThread : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIThread, KVRBaseUnknown)
public:
  // position 1: the lateral face the thread lies on, with a reference; E_FAIL and null when
  // it has none.
  virtual HRESULT GetLateralSupport(KVRBaseUnknown** oFace) = 0;
  // position 2: the limit face the thread starts from, with a reference; E_FAIL and null when
  // it has none.
  virtual HRESULT GetLimitSupport(KVRBaseUnknown** oFace) = 0;
  // position 3: the length along the axis.
  virtual HRESULT GetThreadDepth(double* oDepth) = 0;
  // position 4: the pitch.
  virtual HRESULT GetSecondSizeValue(double* oValue) = 0;
  // position 5: the kind (0 tapped in a hole, 1 on a shaft).
  virtual HRESULT GetThreadKind(unsigned int* oKind) = 0;
};
KVR_DECLARE_HANDLER(KVRIThread);
