// The interface of the TTRS services component (TPS 1) and of its two generation delegates
// (TPS 16 for K1 objects, TPS 17 for K2 objects).
#pragma once

#include "services/KVRTPSTTRSServices.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRITPSTTRSServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSTTRSServices, KVRBaseUnknown,
                             "{8DED5E75-7D29-0000-0280-020F16000000}")
public:
  // position 1
  virtual HRESULT GetTTRSClassNLSName(KVRITTRS* iTTRS, KVRUnicodeString& oName) = 0;
  // position 2
  virtual HRESULT GetTTRSNodeType(KVRITTRS* iTTRS, KVRUnicodeString& oType) = 0;
  // position 3: the annotations linked to a TTRS, in a list made when *ioList is null. Its
  // arguments are those of position 10, hence its own name here.
  virtual HRESULT GetTPSLinkedToTTRSCreatingList(KVRITTRS* iTTRS, KVRITPSList** ioList) = 0;
  // position 4
  virtual HRESULT GetComponentsList(KVRITTRS* iTTRS, KVRTPSScanComponentsMode iMode,
                                    KVRIUnknownList** ioList, KVRIUnknownList** ioSecondList) = 0;
  // position 5
  virtual HRESULT RetrieveParentTTRS(KVRITTRS* iTTRS, KVRITTRSList** ioList,
                                     unsigned char iWithItself) = 0;
  // position 6
  virtual HRESULT GetTPSLinkedToTTRSOfObject(KVRBaseUnknown* iObject, KVRITPSList** ioList,
                                             KVRRawCollint* iTagPath) = 0;
  // position 7
  virtual HRESULT GetTTRSOfSelectedObject(KVRBaseUnknown* iObject, int iMode, KVRITTRSList** ioList,
                                          KVRRawCollint* iTagPath) = 0;
  // position 8
  virtual HRESULT GetTTRSFromSelection(KVRBaseUnknown* iSelected, KVRIUnknownList** ioList) = 0;
  // position 9
  virtual HRESULT GetK1SelectionComponents(KVRBaseUnknown* iObject, KVRIUnknownList** ioList) = 0;
  // position 10
  virtual HRESULT GetTPSLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList) = 0;
  // position 11
  virtual HRESULT GetPointingTTRS(KVRIRGE* iRGE, KVRITTRSList** ioList) = 0;
  // position 12
  virtual HRESULT GetTTRSComposedOfTTRS(KVRITTRS* iTTRS, KVRITTRSList** ioList) = 0;
  // position 13
  virtual HRESULT RemoveTTRSIfPossible(KVRITTRS* iTTRS) = 0;
  // position 14
  virtual HRESULT GetRepresentingTTRS(KVRITTRS* iTTRS, int iFlags, KVRITTRSList** ioList,
                                      unsigned char iNoComposedSearch) = 0;
  // position 15
  virtual HRESULT ChangeTTRSProperties(KVRITTRS* iTTRS, KVRTTRSCanonicityRespecType iType,
                                       KVRMmrTTRSClass iClass, unsigned char iFlag) = 0;
  // position 16
  virtual HRESULT ChangeTTRSBlocMath(KVRITTRS* iTTRS, KVRMathPoint iPoint,
                                     KVRMathDirection iDirection, double iValue) = 0;
  // position 17
  virtual HRESULT CreateCurve(KVRITTRS* iTTRS, const char* iComponentClass, int* ioCount,
                              KVRMathPoint** oPoints, KVRMathVector** oFirst,
                              KVRMathVector** oSecond, int** oInts, double* oValue,
                              unsigned char* oFlag, unsigned char iOption) = 0;
  // position 18
  virtual HRESULT GetConstructedGeomFromTTRS(KVRITTRS* iTTRS, KVRISpecObject** oGeometry) = 0;
  // position 19
  virtual HRESULT GetRefProduct(KVRITTRS* iTTRS, KVRIProduct** oProduct) = 0;
  // position 20
  virtual HRESULT GetZKBIdPath(KVRIRGE* iRGE, KVRPathElement* iContext, KVRRawCollPV* oPaths) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSTTRSServices);
