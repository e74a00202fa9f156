// A datum annotation as the tolerancing interface library gives it: its label.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSDatumSimple : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSDatumSimple, KVRBaseUnknown,
                             "{75A60F95-4006-11D3-A92C-006094B99C4B}")
public:
  // position 1
  virtual HRESULT Reserved1() = 0;
  // position 2: the label as a new wide text that the caller frees with KVRFreeWideString.
  virtual HRESULT GetLabel(wchar_t** oLabel) = 0;
  // positions 3 and 4 (the targets come with the Part that uses them)
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
};
KVR_DECLARE_HANDLER(KVRITPSDatumSimple);
