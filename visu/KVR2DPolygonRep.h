// The frame polygon of the 2D diagram (internal to the visualisation subsystem).
#pragma once

#include "vis/KVR2DRep.h"

class KVR2DPolygonRep : public KVR2DPolygonBaseRep {
  KVR_DECLARE_CLASS(KVR2DPolygonRep, KVR2DPolygonBaseRep)
public:
  explicit KVR2DPolygonRep(const std::vector<double>& iPoints) : KVR2DPolygonBaseRep(iPoints) {}
};
