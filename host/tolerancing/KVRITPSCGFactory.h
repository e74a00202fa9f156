// The constructed-geometry factory of an annotation set: each method makes a constructed
// geometry of the type inside the set and hands it out with a reference. Types are the
// constructed-geometry type numbers.
#pragma once

#include "om/KVRHandler.h"

class KVRITTRS;

class KVR_EXPORT KVRITPSCGFactory : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSCGFactory, KVRBaseUnknown,
                             "{25E3D2CB-9EB0-4C36-A7C4-2EB36B260993}")
public:
  // position 1
  virtual HRESULT CreatePoint(KVRITTRS* iTTRS, KVRBaseUnknown** oCG, int iType) = 0;
  // position 2
  virtual HRESULT CreateAxis(KVRITTRS* iTTRS, KVRBaseUnknown** oCG, int iType) = 0;
  // position 3: iSupport (may be null) is the thread, hole or connector of a thread plane.
  virtual HRESULT CreatePlane(KVRITTRS* iTTRS, KVRBaseUnknown** oCG, int iType,
                              KVRBaseUnknown* iSupport) = 0;
  // position 4: iReference is the reference plane constructed geometry (null for type 30).
  virtual HRESULT CreateCircle(KVRITTRS* iTTRS, KVRBaseUnknown* iReference, KVRBaseUnknown** oCG,
                               int iType) = 0;
  // position 5: iReference is the reference TTRS of type 24 (iIsReference true); iSupport the
  // support of a thread cylinder.
  virtual HRESULT CreateCylinder(KVRITTRS* iTTRS, KVRITTRS* iReference, KVRBaseUnknown** oCG,
                                 unsigned char iIsReference, int iType,
                                 KVRBaseUnknown* iSupport) = 0;
  // position 6: a constructed geometry of two elements (TTRS), evaluated on their combination.
  virtual HRESULT CreateFromTwoElements(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond,
                                        KVRBaseUnknown** oCG, int iType) = 0;
  // position 7: an elements thread grouping its three parts.
  virtual HRESULT CreateElementsThread(KVRITTRS* iTTRS, KVRBaseUnknown* iSupport,
                                       KVRBaseUnknown* iUpper, KVRBaseUnknown* iLower,
                                       KVRBaseUnknown* iCylinder, KVRBaseUnknown** oCG,
                                       int iType) = 0;
  // position 8: the special constructed geometry (type 31) of two TTRS.
  virtual HRESULT CreateSpecial(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond,
                                KVRBaseUnknown** oCG) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSCGFactory);
