// The 3D visualisation extension of annotation sets, as the host's visualisation library gives
// it: a bag with one child rep per annotation shown and, when the setting "relatedsurfaces"
// asks for it, a last child bag of the related surfaces (the geometry of the set's TTRS made on
// RGE, in the related-surfaces colour); a set that gives no annotation list shows as a plain
// rep.
#pragma once

#include "visu/KVR3DGeoVisuSetAdapt.h"

namespace kvrpeer {

class KVR_EXPORT KVRE3DVisuSet : public KVR3DGeoVisuSetAdapt {
  KVR_DECLARE_CLASS(KVRE3DVisuSet, KVR3DGeoVisuSetAdapt)
protected:
  KVRRep* BuildRep() override;
};

} // namespace kvrpeer
