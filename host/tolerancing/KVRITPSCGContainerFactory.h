// The constructed-geometry factory of a part container: each method makes a constructed
// geometry of the type as a member of the container, with no father, and hands it out with a
// reference.
#pragma once

#include "feature/KVRISpecObject.h"

class KVRITTRS;

class KVR_EXPORT KVRITPSCGContainerFactory : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSCGContainerFactory, KVRBaseUnknown,
                             "{47CA2BD2-A2BF-11D6-BEB7-000347C379C9}")
public:
  // position 1
  virtual HRESULT CreatePoint(KVRISpecObject** oCG, KVRITTRS* iTTRS, int iType) = 0;
  // position 2
  virtual HRESULT CreateAxis(KVRISpecObject** oCG, KVRITTRS* iTTRS, int iType) = 0;
  // position 3
  virtual HRESULT CreatePlane(KVRISpecObject** oCG, KVRITTRS* iTTRS, int iType) = 0;
  // position 4
  virtual HRESULT CreateCircle(KVRISpecObject** oCG, KVRISpecObject* iReference, KVRITTRS* iTTRS,
                               int iType) = 0;
  // position 5
  virtual HRESULT CreateCylinder(KVRISpecObject** oCG, KVRITTRS* iTTRS, KVRITTRS* iReference,
                                 unsigned char iIsReference, int iType) = 0;
  // position 6: the elements thread of an element (thread, hole or connector) on its TTRS.
  virtual HRESULT CreateThread(KVRISpecObject** oCG, KVRITTRS* iElementTTRS,
                               KVRBaseUnknown* iElement, int iType) = 0;
  // position 7
  virtual HRESULT CreateFromTwoElements(KVRISpecObject** oCG, KVRBaseUnknown* iFirst,
                                        KVRBaseUnknown* iSecond, int iType) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSCGContainerFactory);
