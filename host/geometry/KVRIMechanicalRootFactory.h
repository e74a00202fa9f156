// The factory of a part's body features.
#pragma once

#include "feature/KVRISpecObject.h"

class KVR_EXPORT KVRIMechanicalRootFactory : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMechanicalRootFactory, KVRBaseUnknown)
public:
  // position 1: a new geometrical set named iName as the last child of iFather (the part or a
  // geometrical set of it), with a reference; iPosition is 0. E_FAIL for a father of another
  // part or no father.
  virtual HRESULT CreateGeometricalSet(const KVRUnicodeString& iName, KVRISpecObject* iFather,
                                       KVRISpecObject** oSet, int iPosition) = 0;
};
KVR_DECLARE_HANDLER(KVRIMechanicalRootFactory);
