// The link of an annotation to its drafting side: the drafting annotation that shows it and the
// view it is shown in. Only annotations that a view shows answer it.
#pragma once

#include "om/KVRHandler.h"

class KVRITPSView;

class KVR_EXPORT KVRITPSDraftingLink : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSDraftingLink, KVRBaseUnknown,
                             "{F4A2D396-3DDC-11D3-A929-006094B99C4B}")
public:
  // positions 1 to 3
  virtual HRESULT DraftingLinkReserved1() = 0;
  virtual HRESULT DraftingLinkReserved2() = 0;
  virtual HRESULT DraftingLinkReserved3() = 0;
  // position 4: the drafting annotation comes with the code that uses it.
  virtual HRESULT DraftingLinkReserved4() = 0;
  // position 5: the view that shows the annotation (the last one it was added to), with a
  // reference for the caller; E_FAIL and null when no view shows it any more.
  virtual HRESULT GetView(KVRITPSView** oView) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSDraftingLink);
