// The 2D rep of a sub-node of a set: a bag of the 2D reps of its displayed members.
#pragma once

#include "vis/KVRExtIVisu.h"

class KVRETPS2DGeoVisuSubNode : public KVRExtIVisu {
  KVR_DECLARE_CLASS(KVRETPS2DGeoVisuSubNode, KVRExtIVisu)
protected:
  KVRRep* BuildRep() override;
};
