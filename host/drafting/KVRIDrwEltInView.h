// A drafting element placed in a drafting view.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIDrwEltInView : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDrwEltInView, KVRBaseUnknown)
public:
  // position 1: the view that holds the element, with a reference; E_FAIL and null when none.
  virtual HRESULT GetView(KVRBaseUnknown** oView) = 0;
};
KVR_DECLARE_HANDLER(KVRIDrwEltInView);
