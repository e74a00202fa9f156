// A body feature of a part asked for its results.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRIBodyRequest : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIBodyRequest, KVRBaseUnknown)
public:
  // position 1: the results of the body for a view ("MfDefault3DView", or "" for the same),
  // appended to oResults; E_INVALIDARG for another view or a null one.
  virtual HRESULT GetResults(const char* iView, KVRListValKVRBaseUnknown_var& oResults) = 0;
};
KVR_DECLARE_HANDLER(KVRIBodyRequest);
