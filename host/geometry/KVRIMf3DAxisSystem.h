// An axis-system feature of a part: its mathematical axis and the B-rep accesses of its
// origin, axes and planes.
#pragma once

#include "geometry/KVRIBRepAccess.h"
#include "math/KVRMathAxis.h"

class KVR_EXPORT KVRIMf3DAxisSystem : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMf3DAxisSystem, KVRBaseUnknown)
public:
  // position 1: the origin and three directions, as given at creation.
  virtual HRESULT GetMathAxis(KVRMathAxis& oAxis) = 0;
  // position 2: the origin point.
  virtual HRESULT GetOrigin(KVRMathPoint& oOrigin) = 0;
  // position 3 (ours): the access of the origin vertex.
  virtual HRESULT GetOriginBRepAccess(KVRIBRepAccess_var& oAccess) = 0;
  // position 4 (ours): the access of the line edge along direction iDirection (1 to 3);
  // E_INVALIDARG and null for another number.
  virtual HRESULT GetAxisBRepAccess(int iDirection, KVRIBRepAccess_var& oAccess) = 0;
  // position 5 (ours): the access of the plane face normal to direction iDirection.
  virtual HRESULT GetPlaneBRepAccess(int iDirection, KVRIBRepAccess_var& oAccess) = 0;
};
KVR_DECLARE_HANDLER(KVRIMf3DAxisSystem);
