// The tolerancing library's side of an annotation view.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMView : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMView, KVRBaseUnknown)
public:
  // positions 1 to 8
  virtual HRESULT QDMViewReserved1() = 0;
  virtual HRESULT QDMViewReserved2() = 0;
  virtual HRESULT QDMViewReserved3() = 0;
  virtual HRESULT QDMViewReserved4() = 0;
  virtual HRESULT QDMViewReserved5() = 0;
  virtual HRESULT QDMViewReserved6() = 0;
  virtual HRESULT QDMViewReserved7() = 0;
  virtual HRESULT QDMViewReserved8() = 0;
  // position 9: the object the view's 2D layout is delegated to, with a reference for the
  // caller; S_OK and null when it has none.
  virtual HRESULT GetDelegatedObject(KVRBaseUnknown** oObject) = 0;
  // position 10
  virtual HRESULT QDMViewReserved10() = 0;
  // position 11: the object the view is attached to, with a reference; E_FAIL when none.
  virtual HRESULT GetAttachedObject(KVRBaseUnknown** oObject) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMView);
