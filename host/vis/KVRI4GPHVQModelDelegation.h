// The 2D-layout delegation of the host's graphic model: whether an object's 2D layout is made
// by another object.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRI4GPHVQModelDelegation : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRI4GPHVQModelDelegation, KVRBaseUnknown)
public:
  // position 1: 1 when the layout is delegated, 0 otherwise.
  virtual int IsDelegated() = 0;
};
KVR_DECLARE_HANDLER(KVRI4GPHVQModelDelegation);
