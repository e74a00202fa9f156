// The visualisation-update extensions of annotations, views, captures and sub-nodes, as the
// host's other libraries derive them from the library's exported adapter. Their graph fathers:
// for an annotation its sub-node, the views that show it and its set; for a view or capture its
// sub-node and its set; for a sub-node its set or view; for a set its product. The special fathers are the set.
#pragma once

#include "visu/KVRETPSVisuUpdateAdapt.h"

namespace kvrpeer {

class KVR_EXPORT KVRETPSVisuUpdateAnnotation : public KVRETPSVisuUpdateAdapt {
  KVR_DECLARE_CLASS(KVRETPSVisuUpdateAnnotation, KVRETPSVisuUpdateAdapt)
protected:
  HRESULT RetrieveFathersForVisuAndGraph(KVRRawCollPV& ioFathers) override;
  HRESULT SpecialFathersForGraphUpdate(KVRRawCollPV& ioFathers) override;
};

class KVR_EXPORT KVRETPSVisuUpdateViewOrCapture : public KVRETPSVisuUpdateAdapt {
  KVR_DECLARE_CLASS(KVRETPSVisuUpdateViewOrCapture, KVRETPSVisuUpdateAdapt)
protected:
  HRESULT RetrieveFathersForVisuAndGraph(KVRRawCollPV& ioFathers) override;
  HRESULT SpecialFathersForGraphUpdate(KVRRawCollPV& ioFathers) override;
};

// Annotation sets: shown under the product they are made for; a set of a cluster document under
// the cluster.
class KVR_EXPORT KVRETPSVisuUpdateSet : public KVRETPSVisuUpdateAdapt {
  KVR_DECLARE_CLASS(KVRETPSVisuUpdateSet, KVRETPSVisuUpdateAdapt)
protected:
  HRESULT RetrieveFathersForVisuAndGraph(KVRRawCollPV& ioFathers) override;
};

class KVR_EXPORT KVRETPSVisuUpdateSubNode : public KVRETPSVisuUpdateAdapt {
  KVR_DECLARE_CLASS(KVRETPSVisuUpdateSubNode, KVRETPSVisuUpdateAdapt)
protected:
  HRESULT RetrieveFathersForVisuAndGraph(KVRRawCollPV& ioFathers) override;
};

} // namespace kvrpeer
