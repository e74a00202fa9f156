// The type name a user gave a note object attribute.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSUserTypeName : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSUserTypeName, KVRBaseUnknown,
                             "{7011EB28-75CD-11D5-9EE4-00508B13182D}")
public:
  // position 1
  virtual HRESULT Reserved1() = 0;
  // position 2: the name as a new wide text that the caller frees with KVRFreeWideString;
  // null when the annotation has no name of its own.
  virtual HRESULT GetUserTypeName(wchar_t** oName) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSUserTypeName);
