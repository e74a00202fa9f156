// A feature that carries named extensions.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIOsmExtendable : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIOsmExtendable, KVRBaseUnknown)
public:
  // position 1: the extension of that exact name, with a reference; E_FAIL when none.
  virtual HRESULT QueryExtension(const char* iName, KVRBaseUnknown** oExtension) = 0;
};
KVR_DECLARE_HANDLER(KVRIOsmExtendable);
