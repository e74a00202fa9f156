// The visualisation of a model object, as the visualisation manager knows it.
#pragma once

#include "vis/KVRRep.h"

class KVR_EXPORT KVRIVisu : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIVisu, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT Reserved1() { return E_NOTIMPL; }
  // position 2: the object's rep built so far, with a reference for the caller; S_OK and null
  // when none was built yet.
  virtual HRESULT GetRepresentation(KVRRep** oRep) = 0;
};
KVR_DECLARE_HANDLER(KVRIVisu);
