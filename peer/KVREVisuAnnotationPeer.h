// The 2D and 3D visualisation extensions of annotations, as the host's visualisation library
// derives them. The 2D rep is a 2D bag whose first child is the annotation's text block, 20 × 4
// unless the annotation's integer attributes "Visu2DWidth" and "Visu2DHeight" say otherwise;
// the 3D rep is a 3D bag with one child.
#pragma once

#include "visu/KVR2DGeoVisuTPSAdapt.h"

namespace kvrpeer {

class KVR_EXPORT KVRE2DVisuAnnotation : public KVR2DGeoVisuTPSAdapt {
  KVR_DECLARE_CLASS(KVRE2DVisuAnnotation, KVR2DGeoVisuTPSAdapt)
protected:
  KVRRep* BuildRep() override;
};

class KVR_EXPORT KVRE3DVisuAnnotation : public KVRExtIVisu {
  KVR_DECLARE_CLASS(KVRE3DVisuAnnotation, KVRExtIVisu)
protected:
  KVRRep* BuildRep() override;
};

} // namespace kvrpeer
