// The user's own statement of a TTRS: its class and canonicity as the user gives them, and its
// minimum reference elements as parameters.
#pragma once

#include "om/KVRHandler.h"

// The TTRS classes, in the order of the invariance classes.
enum KVRMmrTTRSClass : int {
  KVRMmrSpherical = 0,
  KVRMmrCylindrical = 1,
  KVRMmrPlanar = 2,
  KVRMmrPrismatic = 3,
  KVRMmrRevolute = 4,
  KVRMmrComplex = 5,
  KVRMmrNoClass = 6
};

// How the TTRS's class is stated: computed from its geometry, or set by the user.
enum KVRTTRSCanonicityRespecType : int { KVRTTRSComputed = 0, KVRTTRSUserDefined = 1 };

class KVR_EXPORT KVRITTRSCanonicityRespec : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITTRSCanonicityRespec, KVRBaseUnknown)
public:
  // position 1: six doubles of a reference element: "MRGEPoint" (the point, then 0, 0, 0),
  // "MRGELine" (origin and direction), "MRGEPlane" (origin and normal). E_FAIL for another
  // name or a null array.
  virtual HRESULT GetParameter(const char* iName, double oValues[6]) = 0;
  // position 2
  virtual HRESULT GetCanonicityType(KVRTTRSCanonicityRespecType* oType) = 0;
  // position 3: E_FAIL when the TTRS refuses the class the user states.
  virtual HRESULT SetCanonicityType(KVRTTRSCanonicityRespecType iType) = 0;
  // position 4: the class of a user-defined TTRS; a computed TTRS keeps its own.
  virtual HRESULT SetTTRSClass(KVRMmrTTRSClass iClass) = 0;
};
KVR_DECLARE_HANDLER(KVRITTRSCanonicityRespec);
