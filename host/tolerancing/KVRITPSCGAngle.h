// A plane constructed geometry: the object it was built for and its angle (an angle plane's
// rotation from its first element, radians).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSCGAngle : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSCGAngle, KVRBaseUnknown,
                             "{186DB32A-6508-4A6B-9D53-6BDCDDC76B0D}")
public:
  // position 1: the support object with a reference; E_FAIL and null when there is none.
  virtual HRESULT GetSupportObject(KVRBaseUnknown** oSupport) = 0;
  // position 2
  virtual HRESULT GetAngle(double* oAngle) = 0;
  // position 3: the plane is evaluated again at the new angle.
  virtual HRESULT SetAngle(double iAngle) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSCGAngle);
