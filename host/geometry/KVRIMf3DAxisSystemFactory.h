// The axis-system factory of a part: makes axis-system features in the part.
#pragma once

#include "geometry/KVRIMf3DAxisSystem.h"
#include "math/KVRMathAxis.h"
#include "math/KVRMathPoint.h"
#include "math/KVRMathVector.h"

class KVR_EXPORT KVRIMf3DAxisSystemFactory : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMf3DAxisSystemFactory, KVRBaseUnknown)
public:
  // position 1: a new axis system on the origin and directions of the axis, kept as given
  // (also when indirect). E_FAIL and null when a direction is zero or two are parallel.
  virtual HRESULT CreateAxisSystem(const KVRMathAxis& iAxis, KVRIMf3DAxisSystem_var& oAxisSystem) = 0;
  // position 2: a new axis system on an origin (null: the model origin) and the directions X
  // and Y (both required), completed by Z = X × Y.
  virtual HRESULT CreateAxisSystem(const KVRMathPoint* iOrigin, const KVRMathVector* iX,
                                   const KVRMathVector* iY,
                                   KVRIMf3DAxisSystem_var& oAxisSystem) = 0;
};
KVR_DECLARE_HANDLER(KVRIMf3DAxisSystemFactory);
