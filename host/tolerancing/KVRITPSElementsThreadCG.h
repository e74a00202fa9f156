// An elements-thread constructed geometry: its three parts.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSElementsThreadCG : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSElementsThreadCG, KVRBaseUnknown)
public:
  // position 1: the upper thread plane, the lower thread plane and the thread cylinder, each
  // with a reference (null when missing); E_FAIL when an out pointer is null.
  virtual HRESULT GetThreadParts(KVRBaseUnknown** oUpper, KVRBaseUnknown** oLower,
                                 KVRBaseUnknown** oCylinder) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSElementsThreadCG);

// Marks an object that stands for an elements-thread constructed geometry.
class KVR_EXPORT KVRITPSElementsThreadCGAccess : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSElementsThreadCGAccess, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITPSElementsThreadCGAccess);
