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

// How the TTRS's class is stated: computed from its geometry, set by the user, or set by the
// user with its reference element given by its canonical parameters.
enum KVRTTRSCanonicityRespecType : int {
  KVRTTRSComputed = 0,
  KVRTTRSUserDefined = 1,
  KVRTTRSUserDefinedElement = 3
};

class KVR_EXPORT KVRITTRSCanonicityRespec : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITTRSCanonicityRespec, KVRBaseUnknown)
public:
  // position 1: six doubles of a reference element: "MRGEPoint" (the point, then 0, 0, 0),
  // "MRGELine" (origin and direction), "MRGEPlane" (origin and normal). E_FAIL for an element
  // that the TTRS's class does not carry (a point: spherical and revolute; a line:
  // cylindrical, prismatic and revolute; a plane: planar and prismatic), for another
  // name or a null array.
  virtual HRESULT GetParameter(const char* iName, double oValues[6]) = 0;
  // position 2
  virtual HRESULT GetCanonicityType(KVRTTRSCanonicityRespecType* oType) = 0;
  // position 3: E_FAIL when the TTRS refuses the statement; iCheck 1 asks the TTRS to check it.
  virtual HRESULT SetCanonicityType(KVRTTRSCanonicityRespecType iType, int iCheck = 1) = 0;
  // position 4: the class of a user-defined TTRS; a computed TTRS keeps its own.
  virtual HRESULT SetTTRSClass(KVRMmrTTRSClass iClass) = 0;
  // position 5: canonical parameter iIndex: 1 to 3 the point of the reference element, 4 to 6
  // its direction, 7 its size; they move the element of a user-stated TTRS. E_FAIL for
  // another index.
  virtual HRESULT SetCanonicalParameter(int iIndex, double iValue) = 0;
  // positions 6 to 10
  virtual HRESULT CanonicityReserved6() = 0;
  virtual HRESULT CanonicityReserved7() = 0;
  virtual HRESULT CanonicityReserved8() = 0;
  virtual HRESULT CanonicityReserved9() = 0;
  virtual HRESULT CanonicityReserved10() = 0;
  // position 11: the state of the re-specification (preset to 0; 2 for a TTRS whose element
  // stands by itself).
  virtual HRESULT GetRespecificationState(int* oState) = 0;
  // positions 12 to 14
  virtual HRESULT CanonicityReserved12() { return E_NOTIMPL; }
  virtual HRESULT CanonicityReserved13() { return E_NOTIMPL; }
  virtual HRESULT CanonicityReserved14() { return E_NOTIMPL; }
  // position 15: the canonicity value, -2 to 2.
  virtual HRESULT GetCanonicity(int* oValue) { (void)oValue; return E_NOTIMPL; }
};
KVR_DECLARE_HANDLER(KVRITTRSCanonicityRespec);
