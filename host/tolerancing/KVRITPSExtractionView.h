// An extraction view: a view that holds other views and is attached to an object (a sketch).
#pragma once

#include "tolerancing/KVRITPSList.h"

class KVR_EXPORT KVRITPSExtractionView : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSExtractionView, KVRBaseUnknown)
public:
  // position 1: a new list of the views it holds.
  virtual HRESULT GetHeldViews(KVRITPSList** oViews) = 0;
  // position 2
  virtual HRESULT ExtractionReserved2() { return E_NOTIMPL; }
  // position 3: the kind of extraction.
  virtual HRESULT GetExtractionKind(int* oKind) = 0;
  // position 4
  virtual HRESULT ExtractionReserved4() { return E_NOTIMPL; }
  // position 5: the object it is attached to, with a reference; E_FAIL when none.
  virtual HRESULT GetAttachedObject(KVRBaseUnknown** oObject) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSExtractionView);
