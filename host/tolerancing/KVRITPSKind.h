// The kind of a note annotation (texts, flag notes, note object attributes); kind 6 is an
// information note.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSKind : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSKind, KVRBaseUnknown, "{75A60FA2-4006-11D3-A92C-006094B99C4B}")
public:
  // position 1
  virtual HRESULT Reserved1() = 0;
  // position 2
  virtual HRESULT GetKind(int* oKind) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSKind);
