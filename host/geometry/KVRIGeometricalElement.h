// A feature whose result is geometry: the body its result lies in.
#pragma once

#include "geometry/KVRBody.h"

class KVR_EXPORT KVRIGeometricalElement : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIGeometricalElement, KVRBaseUnknown)
public:
  // position 1: the body of the feature's result; null when it has none.
  virtual KVRBody_var GetBodyResult() = 0;
  // position 2: whether the feature is a sound geometrical element (here: it has a result).
  virtual bool IsGeometricalElement() { return static_cast<bool>(GetBodyResult()); }
};
KVR_DECLARE_HANDLER(KVRIGeometricalElement);
