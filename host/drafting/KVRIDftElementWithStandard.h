// An element drawn under a drafting standard.
#pragma once

#include "drafting/KVRIDftStandard.h"

class KVR_EXPORT KVRIDftElementWithStandard : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDftElementWithStandard, KVRBaseUnknown)
public:
  // position 1: the element's drafting standard, with a reference; E_FAIL and null when none.
  virtual HRESULT GetDraftingStandard(KVRIDftStandard** oStandard) = 0;
};
KVR_DECLARE_HANDLER(KVRIDftElementWithStandard);
