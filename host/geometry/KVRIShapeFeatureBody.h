// A shape feature that makes a body of the part: its result.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIShapeFeatureBody : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIShapeFeatureBody, KVRBaseUnknown)
public:
  // position 1: the result feature, with a reference; E_FAIL and null when there is none.
  virtual HRESULT GetResult(KVRBaseUnknown** oResult) = 0;
};
KVR_DECLARE_HANDLER(KVRIShapeFeatureBody);
