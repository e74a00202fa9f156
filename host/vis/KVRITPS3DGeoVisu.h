// The 3D visualisation of a TTRS.
#pragma once

#include "om/KVRHandler.h"
#include "vis/KVRRep.h"

class KVR_EXPORT KVRITPS3DGeoVisu : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPS3DGeoVisu, KVRBaseUnknown)
public:
  // position 1: a new representation that the caller destroys; null when none can be made.
  virtual KVRRep* BuildRep() = 0;
};
KVR_DECLARE_HANDLER(KVRITPS3DGeoVisu);
