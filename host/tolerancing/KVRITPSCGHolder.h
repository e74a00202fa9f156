// An object that holds a constructed geometry: a constructed geometry holds itself.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSCGHolder : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSCGHolder, KVRBaseUnknown)
public:
  // position 1: the held constructed geometry, with a reference; E_FAIL and null when none.
  virtual HRESULT GetHeldCG(KVRBaseUnknown** oCG) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSCGHolder);
