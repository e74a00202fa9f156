// A face of a body. Solid faces are kinds of "KVRSolFsur", faces of surface bodies kinds of
// "KVRModelSurface".
#pragma once

#include "geometry/KVRCell.h"
#include "geometry/KVRSurface.h"

class KVR_EXPORT KVRFace : public KVRCell {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRFace, KVRCell)
public:
  virtual KVRSurface_var GetSurface() = 0;
};
KVR_DECLARE_HANDLER(KVRFace);
