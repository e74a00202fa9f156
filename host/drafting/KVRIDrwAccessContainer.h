// A drafting container as the drafting modeler reaches it.
#pragma once

#include "drafting/KVRIAnnotationStandard.h"

class KVR_EXPORT KVRIDrwAccessContainer : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDrwAccessContainer, KVRBaseUnknown)
public:
  // position 1: the current annotation standard, with a reference; E_FAIL and null when the
  // container has none.
  virtual HRESULT GetAnnotationStandard(KVRIAnnotationStandard** oStandard) = 0;
};
KVR_DECLARE_HANDLER(KVRIDrwAccessContainer);
