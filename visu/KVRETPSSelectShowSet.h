// The select/show extension of sets and annotation objects: a selection acts on the nearest
// annotation, constructed geometry, view, capture, sub-node or set of its path, else on the
// path's product. It holds no data; while KVRTPSPurifyEnv is on, it is tracked.
#pragma once

#include "tolerancing/KVRITPSSelectShow.h"

class KVR_EXPORT KVRETPSSelectShowSet : public KVRITPSSelectShow {
  KVR_DECLARE_CLASS(KVRETPSSelectShowSet, KVRBaseUnknown, KVRITPSSelectShow)
public:
  KVRETPSSelectShowSet();
  ~KVRETPSSelectShowSet() override;

  const IID& GetSelectShowInterface() override;
  KVRBaseUnknown* GetObjectToSelectShow(KVRPathElement* iPath) override;
  HRESULT SelectShowReserved3() override;
};
