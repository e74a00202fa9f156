// An object linked to a constructed geometry that stands for it: a part of an elements thread
// is linked to the elements thread.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSLinkedCG : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSLinkedCG, KVRBaseUnknown)
public:
  // position 1: the linked constructed geometry, with a reference; E_FAIL and null when none.
  virtual HRESULT GetLinkedCG(KVRBaseUnknown** oCG) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSLinkedCG);
