// The visualisation-update extension of constructed geometry, as the host's other libraries
// derive it from the library's exported adapter: its graph father is the feature that holds it
// (its annotation set or its geometrical set).
#pragma once

#include "visu/KVRETPSVisuUpdateAdapt.h"

namespace kvrpeer {

class KVR_EXPORT KVRETPSVisuUpdateCG : public KVRETPSVisuUpdateAdapt {
  KVR_DECLARE_CLASS(KVRETPSVisuUpdateCG, KVRETPSVisuUpdateAdapt)
protected:
  HRESULT RetrieveFathersForVisuAndGraph(KVRRawCollPV& ioFathers) override;
};

} // namespace kvrpeer
