// How a document was loaded: "EditMode" unless it was opened in a lighter mode.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRString.h"

class KVR_EXPORT KVRILoadMode : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRILoadMode, KVRBaseUnknown)
public:
  // position 1: the name of the load mode.
  virtual HRESULT GetLoadMode(KVRString& oMode) = 0;
};
KVR_DECLARE_HANDLER(KVRILoadMode);
