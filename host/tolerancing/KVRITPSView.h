// An annotation view of a set.
#pragma once

#include "tolerancing/KVRITPSList.h"

class KVRITPSSet;

class KVR_EXPORT KVRITPSView : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSView, KVRBaseUnknown)
public:
  // position 1: the set of the view, with a reference.
  virtual HRESULT GetSet(KVRITPSSet** oSet) = 0;
  // position 2: a new list of the annotations shown in the view.
  virtual HRESULT GetAnnotations(KVRITPSList** oList) = 0;
  // position 3: the drafting view behind the view, with a reference; E_FAIL when it has none.
  virtual HRESULT GetDraftingView(KVRBaseUnknown** oView) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSView);
