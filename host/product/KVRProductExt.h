// The product extension that gives a product's work mode (1: the product is skipped by
// listings of its constructed geometry).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRProductExt : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRProductExt, KVRBaseUnknown)
public:
  // position 1: 0 unless set.
  virtual int GetWorkMode() = 0;
};
KVR_DECLARE_HANDLER(KVRProductExt);

namespace kvrhost {
// Sets the work mode that the product's extension answers (a scenario knob).
KVR_EXPORT void SetProductWorkMode(KVRBaseUnknown* iProduct, int iMode);
} // namespace kvrhost
