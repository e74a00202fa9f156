// A feature whose result is geometry: the body its result lies in.
#pragma once

#include "geometry/KVRBody.h"

class KVR_EXPORT KVRIGeometricalElement : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIGeometricalElement, KVRBaseUnknown)
public:
  // position 1: the body of the feature's result; null when it has none.
  virtual KVRBody_var GetBodyResult() = 0;
};
KVR_DECLARE_HANDLER(KVRIGeometricalElement);
