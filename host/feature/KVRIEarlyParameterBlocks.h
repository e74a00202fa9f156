// The early data of a feature: named data and parameter blocks attached before the feature's
// own attributes.
#pragma once

#include "knowledge/KVRIVuyParm.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRIEarlySpec : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIEarlySpec, KVRBaseUnknown)
public:
  // position 1 (ours): parameter iNumber (from 1) of the block named iBlock, with a reference
  // for the caller; E_FAIL and null when the feature has no such block or parameter.
  virtual HRESULT GetBlockParameter(const char* iBlock, int iNumber, KVRIVuyParm** oParameter) = 0;
};
KVR_DECLARE_HANDLER(KVRIEarlySpec);
