// A geometric object of the geometric modeler: a surface, a curve or a point.
#pragma once

#include "math/KVRMathBox.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRGeometry : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRGeometry, KVRBaseUnknown)
public:
  // The axis-aligned box of the bounded geometry.
  virtual KVRMathBox GetBoundingBox() = 0;
};
KVR_DECLARE_HANDLER(KVRGeometry);
