// The data object that carries a datum reference frame's axis system to the visualisation,
// with the degrees of freedom the frame may still constrain and those it constrains.
#pragma once

#include "geometry/KVRIMf3DAxisSystem.h"

class KVR_EXPORT KVRTPSAxisSystemVisu : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRTPSAxisSystemVisu, KVRBaseUnknown)
public:
  KVRTPSAxisSystemVisu() = default;
  ~KVRTPSAxisSystemVisu() override;

  HRESULT SetAxisSystem(KVRIMf3DAxisSystem_var& iAxisSystem);
  HRESULT GetAxisSystem(KVRIMf3DAxisSystem_var& oAxisSystem);
  // Degree-of-freedom masks: x 1, y 2, z 4, u 8, v 16, w 32.
  HRESULT SetAvailableDegreesOfFreedom(int& iMask);
  HRESULT GetAvailableDegreesOfFreedom(int& oMask);
  HRESULT SetConstrainedDegreesOfFreedom(int& iMask);
  HRESULT GetConstrainedDegreesOfFreedom(int& oMask);

private:
  KVRIMf3DAxisSystem_var _axisSystem;
  int _availableDegreesOfFreedom = 0;
  int _constrainedDegreesOfFreedom = 0;
};
KVR_DECLARE_HANDLER(KVRTPSAxisSystemVisu);
