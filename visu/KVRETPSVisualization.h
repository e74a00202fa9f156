// The one-call visualisation refresh of annotation objects, sets, views, captures, sub-nodes
// and TTRS: their visualisation update's ModifyVisu. It holds no data.
#pragma once

#include "visu/KVRITPSVisualization.h"

class KVR_EXPORT KVRETPSVisualization : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRETPSVisualization, KVRBaseUnknown)
public:
  KVRETPSVisualization();
  ~KVRETPSVisualization() override;

  HRESULT UpdateVisualization();
};
