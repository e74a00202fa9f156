// A tolerance that refers to a datum reference frame.
#pragma once

#include "tolerancing/KVRITPSReferenceFrame.h"

class KVR_EXPORT KVRITPSToleranceWithFrame : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSToleranceWithFrame, KVRBaseUnknown,
                             "{08395653-4DBA-11D5-84FD-0002B3061190}")
public:
  // position 1
  virtual HRESULT ToleranceWithFrameReserved1() { return E_NOTIMPL; }
  // position 2: the frame of the tolerance, with a reference for the caller; E_FAIL and null
  // when the frame has gone.
  virtual HRESULT GetReferenceFrame(KVRITPSReferenceFrame** oFrame) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSToleranceWithFrame);
