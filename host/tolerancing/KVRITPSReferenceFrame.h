// A datum reference frame annotation: its three compartment texts.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSReferenceFrame : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSReferenceFrame, KVRBaseUnknown,
                             "{335352E6-432A-11D3-A92D-006094B99C4B}")
public:
  // position 1
  virtual HRESULT Reserved1() = 0;
  // position 2: the texts of compartments 1, 2 and 3 as new wide texts that the caller frees
  // with KVRFreeWideString; on a failure every output is null.
  virtual HRESULT GetBoxTexts(wchar_t** oText1, wchar_t** oText2, wchar_t** oText3) = 0;
  // positions 3 to 6 (ours): the text setter, the datums, the datum objects of a box and the
  // frame TTRS come with the Parts that use them.
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  virtual HRESULT Reserved6() = 0;
};
KVR_DECLARE_HANDLER(KVRITPSReferenceFrame);
