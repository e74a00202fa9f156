// The mathematical form of a curve (a line or a circle), told apart by its class name. A form
// handed out by a curve belongs to the caller, who deletes it.
#pragma once

#include "om/KVRTypes.h"

class KVR_EXPORT KVRMathCurve {
public:
  virtual ~KVRMathCurve() = default;
  // "KVRMathLine", "KVRMathCircle".
  virtual const char* ClassName() const = 0;
  // A new copy of the form, for the caller to delete.
  virtual KVRMathCurve* Clone() const = 0;
};
