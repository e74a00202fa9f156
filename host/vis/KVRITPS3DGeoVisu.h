// The 3D geometric visualisation of a tolerancing object (a TTRS).
#pragma once

#include "om/KVRHandler.h"
#include "vis/KVRRep.h"

class KVR_EXPORT KVRITPS3DGeoVisu : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPS3DGeoVisu, KVRBaseUnknown)
public:
  // position 1: builds a new representation, with one reference for the caller (Destroy or
  // Release it): a bag with one child per cell of the object's RGE; null when the object has
  // no geometry to show.
  virtual KVRRep* BuildRep() = 0;
};
KVR_DECLARE_HANDLER(KVRITPS3DGeoVisu);
