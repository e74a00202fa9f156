// The select/show extension of products: a selection in a product acts on the last object of
// its path. It holds no data; while KVRTPSPurifyEnv is on, it is tracked.
#pragma once

#include "tolerancing/KVRITPSSelectShow.h"

class KVR_EXPORT KVRETPSSelectShowProduct : public KVRITPSSelectShow {
  KVR_DECLARE_CLASS(KVRETPSSelectShowProduct, KVRBaseUnknown, KVRITPSSelectShow)
public:
  KVRETPSSelectShowProduct();
  ~KVRETPSSelectShowProduct() override;

  const IID& GetSelectShowInterface() override;
  KVRBaseUnknown* GetObjectToSelectShow(KVRPathElement* iPath) override;
  HRESULT SelectShowReserved3() override;

  // The product that the path's search finds, without a reference; null when none.
  static KVRBaseUnknown* ProductOfPath(KVRPathElement& iPath);
};
