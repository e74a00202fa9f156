// An annotation of an annotation set.
#pragma once

#include "om/KVRHandler.h"

class KVRITPSSet;
class KVRITTRSList;

class KVR_EXPORT KVRITPS : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPS, KVRBaseUnknown, "{F4A2D390-3DDC-11D3-A929-006094B99C4B}")
public:
  // position 1
  virtual HRESULT Reserved1() = 0;
  // position 2: a new list of the annotation's TTRS, the valid entries of its "TTRS"
  // attribute in order; E_FAIL and null when it has no such attribute.
  virtual HRESULT GetTTRS(KVRITTRSList** oList) = 0;
  // position 3: the set of the annotation, with a reference; E_FAIL and null when none.
  virtual HRESULT GetSet(KVRITPSSet** oSet) = 0;
  // position 4: writes the TTRS of the list, in order, into the "TTRS" attribute (null and
  // non-TTRS entries are left out); S_OK without writing when there is no such attribute,
  // E_FAIL for a null list.
  virtual HRESULT SetTTRS(KVRITTRSList* iList) = 0;
};
KVR_DECLARE_HANDLER(KVRITPS);
