// A datum reference frame annotation: its three compartment texts.
#pragma once

#include "om/KVRHandler.h"
#include "tolerancing/KVRITPSList.h"

class KVR_EXPORT KVRITPSReferenceFrame : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSReferenceFrame, KVRBaseUnknown,
                             "{335352E6-432A-11D3-A92D-006094B99C4B}")
public:
  // position 1
  virtual HRESULT Reserved1() = 0;
  // position 2: the texts of compartments 1, 2 and 3 as new wide texts that the caller frees
  // with KVRFreeWideString; on a failure every output is null.
  virtual HRESULT GetBoxTexts(wchar_t** oText1, wchar_t** oText2, wchar_t** oText3) = 0;
  // position 3 (ours): the text setter comes with the Part that uses it.
  virtual HRESULT Reserved3() = 0;
  // position 4 (ours): a new list of the datums of the frame, in compartment order (box 1,
  // then 2, then 3, each in written order).
  virtual HRESULT GetDatums(KVRITPSList** oDatums) = 0;
  // position 5 (ours): a new list of the datums of box 1, 2 or 3 in written order;
  // E_INVALIDARG and null for another box.
  virtual HRESULT GetDatumsOfBox(int iBox, KVRITPSList** oDatums) = 0;
  // position 6 (ours): the frame TTRS comes with the Part that uses it.
  virtual HRESULT Reserved6() = 0;
};
KVR_DECLARE_HANDLER(KVRITPSReferenceFrame);
