// The 2D rep of a TTRS in the diagram of its set: an empty column when annotations point at
// the TTRS, none otherwise.
#pragma once

#include "vis/KVRExtIVisu.h"

class KVRETPS2DGeoVisuTTRS : public KVRExtIVisu {
  KVR_DECLARE_CLASS(KVRETPS2DGeoVisuTTRS, KVRExtIVisu)
public:
  KVRETPS2DGeoVisuTTRS();
  ~KVRETPS2DGeoVisuTTRS() override;

protected:
  KVRRep* BuildRep() override;
};
