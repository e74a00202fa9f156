// A datum reference frame annotation: its three compartment texts.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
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
  // position 4 (ours): the datums the texts name, in compartment order, as a new list.
  virtual HRESULT GetDatums(KVRITPSList** oDatums) = 0;
  // position 5 (ours): the datum objects of compartment iBox (1 to 3), appended to oDatums;
  // E_INVALIDARG for another box.
  virtual HRESULT GetBoxDatums(int iBox, KVRListValKVRBaseUnknown_var& oDatums) = 0;
  // position 6 (ours): the frame TTRS comes with the Part that uses it.
  virtual HRESULT Reserved6() = 0;
};
KVR_DECLARE_HANDLER(KVRITPSReferenceFrame);
