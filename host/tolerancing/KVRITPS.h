// An annotation of an annotation set.
#pragma once

#include "om/KVRHandler.h"

class KVRITPSSet;

class KVR_EXPORT KVRITPS : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPS, KVRBaseUnknown, "{F4A2D390-3DDC-11D3-A929-006094B99C4B}")
public:
  // position 1
  virtual HRESULT Reserved1() = 0;
  // position 2: the annotation's TTRS (built with the TTRS modeler).
  virtual HRESULT Reserved2() = 0;
  // position 3: the set of the annotation, with a reference; E_FAIL and null when none.
  virtual HRESULT GetSet(KVRITPSSet** oSet) = 0;
};
KVR_DECLARE_HANDLER(KVRITPS);
