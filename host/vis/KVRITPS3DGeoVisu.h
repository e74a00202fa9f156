// The 3D geometric visualisation of a tolerancing object (a TTRS).
#pragma once

#include "vis/KVRRep.h"

class KVR_EXPORT KVRITPS3DGeoVisu : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPS3DGeoVisu, KVRBaseUnknown)
public:
  // position 1: a new bag rep, with one reference for the caller, holding one child per cell
  // of the object's RGE; E_FAIL and null when the object has no geometry to show.
  virtual HRESULT GiveRep(KVRRep** oRep) = 0;
};
KVR_DECLARE_HANDLER(KVRITPS3DGeoVisu);
