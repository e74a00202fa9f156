// The datum interface: a datum's label and its datum targets.
#pragma once

#include "tolerancing/KVRITPSList.h"

class KVR_EXPORT KVRITPSDatumSimple : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSDatumSimple, KVRBaseUnknown,
                             "{75A60F95-4006-11D3-A92C-006094B99C4B}")
public:
  // position 1
  virtual HRESULT DatumReserved1() { return E_NOTIMPL; }
  // position 2: the label as a new wide text that the caller frees with KVRFreeWideString.
  virtual HRESULT GetLabel(wchar_t** oLabel) = 0;
  // position 3
  virtual HRESULT DatumReserved3() { return E_NOTIMPL; }
  // position 4: a new list of the datum's targets, in the order they were made.
  virtual HRESULT GetTargets(KVRITPSList** oTargets) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSDatumSimple);
