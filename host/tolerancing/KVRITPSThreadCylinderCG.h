// A thread-cylinder constructed geometry: the thread, hole or connector it was built for.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSThreadCylinderCG : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSThreadCylinderCG, KVRBaseUnknown,
                             "{F1183E63-7BC0-4152-837B-C3C53DCECC8C}")
public:
  // position 1: the support object with a reference; E_FAIL and null when there is none.
  virtual HRESULT GetSupportObject(KVRBaseUnknown** oSupport) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSThreadCylinderCG);
