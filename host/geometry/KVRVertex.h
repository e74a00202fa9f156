// A vertex of a body.
#pragma once

#include "geometry/KVRCell.h"
#include "geometry/KVRPoint.h"

class KVR_EXPORT KVRVertex : public KVRCell {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRVertex, KVRCell)
public:
  virtual KVRPoint_var GetPoint() = 0;
};
KVR_DECLARE_HANDLER(KVRVertex);
