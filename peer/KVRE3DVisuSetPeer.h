// The 3D visualisation extension of annotation sets, as the host's visualisation library gives
// it: a bag with one child rep per annotation shown; a set that gives no annotation list shows
// as a plain rep.
#pragma once

#include "vis/KVRExtIVisu.h"

namespace kvrpeer {

class KVR_EXPORT KVRE3DVisuSet : public KVRExtIVisu {
  KVR_DECLARE_CLASS(KVRE3DVisuSet, KVRExtIVisu)
protected:
  KVRRep* BuildRep() override;
};

} // namespace kvrpeer
