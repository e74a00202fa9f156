// A drafting standard.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIDftStandard : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDftStandard, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT GetStandardName(KVRUnicodeString& oName) = 0;
};
KVR_DECLARE_HANDLER(KVRIDftStandard);
