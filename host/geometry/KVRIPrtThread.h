// The placement and standard name of a thread as part design keeps them.
#pragma once

#include "math/KVRMathPoint.h"
#include "math/KVRMathVector.h"
#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIPrtThread : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtThread, KVRBaseUnknown)
public:
  // position 1: the vector the thread direction is oriented by (zero when it has none).
  virtual HRESULT GetReferenceVector(KVRMathVector& oVector) = 0;
  // position 2: the thread direction, as its sketch gives it.
  virtual HRESULT GetThreadDirection(KVRMathVector& oDirection) = 0;
  // position 3: the start of the thread's axis, on its limit face.
  virtual HRESULT GetThreadOrigin(KVRMathPoint& oOrigin) = 0;
  // position 4: the name of the thread's standard; "NoStandard" for none.
  virtual HRESULT GetStandardName(KVRUnicodeString& oName) = 0;
};
KVR_DECLARE_HANDLER(KVRIPrtThread);
