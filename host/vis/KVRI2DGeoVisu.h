// The 2D visualisation of a model object.
#pragma once

#include "vis/KVRRep.h"

class KVR_EXPORT KVRI2DGeoVisu : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRI2DGeoVisu, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT Reserved1() { return E_NOTIMPL; }
  // position 2: the object's rep, built when missing, with a reference for the caller.
  virtual HRESULT GiveRep(KVRRep** oRep) = 0;
  // position 3 (ours): the rep built so far, with a reference; S_OK and null when there is
  // none yet.
  virtual HRESULT GetExistingRep(KVRRep** oRep) = 0;
};
KVR_DECLARE_HANDLER(KVRI2DGeoVisu);
