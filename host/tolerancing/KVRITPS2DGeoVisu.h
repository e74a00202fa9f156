// The 2D visualisation of a tolerancing object (annotation set, sub-node, TTRS, annotation) in
// the 2D diagram of its set.
#pragma once

#include "vis/KVRRep.h"

class KVR_EXPORT KVRITPS2DGeoVisu : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPS2DGeoVisu, KVRBaseUnknown)
public:
  // position 1: the object's rep, built when missing, with a reference for the caller; E_FAIL
  // and null when the object has none.
  virtual HRESULT GiveRep(KVRRep** oRep) = 0;
  // position 2 (ours): the rep built so far, with a reference; S_OK and null when there is
  // none yet.
  virtual HRESULT GetExistingRep(KVRRep** oRep) = 0;
};
KVR_DECLARE_HANDLER(KVRITPS2DGeoVisu);
