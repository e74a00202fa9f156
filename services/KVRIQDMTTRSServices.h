// The wider interface of the TTRS services component: that of KVRITPSTTRSServices, with the
// selection, modeler-tag, featurizing and broken-status queries besides.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"
#include "services/KVRTPSTTRSServices.h"
#include "system/KVRUnicodeString.h"

// The position numbers follow the declaration order and must stay in step with it, because callers
// reach a method by its slot. Two names are overloaded: GetTTRSFromSelection (8 and 9) is told
// apart by the number of arguments, GetZKBIdPath (21 and 22) by their types as well. Position 24
// is the only method that returns a path and not an HRESULT, so it has no error code to give.
// Positions 24 and 27 take a pointer by reference and can change the caller's own variable. In
// position 18, ioCount is the only count that goes with the arrays.
class KVR_EXPORT KVRIQDMTTRSServices : public virtual KVRBaseUnknown {
  // This identifier is what a client passes to QueryInterface, and it stands for the exact list of
  // methods below. If their order or signatures changed under the same identifier, a client built
  // against the earlier layout would still get the interface but call the wrong slot. The base is
  // KVRBaseUnknown, so a pointer to this interface can be passed where the methods here take a
  // KVRBaseUnknown.
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMTTRSServices, KVRBaseUnknown,
                             "{291A5D68-5BBA-4CE4-8A53-0146B3A3AED2}")
public:
  // position 1
  virtual HRESULT GetTTRSClassNLSName(KVRITTRS* iTTRS, KVRUnicodeString& oName) = 0;
  // position 2
  virtual HRESULT GetTTRSNodeType(KVRITTRS* iTTRS, KVRUnicodeString& oType) = 0;
  // position 3: the list-creating form (see KVRITPSTTRSServices).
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
  // position 8: oSetKind receives the kind of set the TTRS belong to; iProduct may be null.
  virtual HRESULT GetTTRSFromSelection(KVRBaseUnknown* iSelected, KVRIUnknownList** ioList,
                                       int* oSetKind, KVRBaseUnknown* iProduct) = 0;
  // position 9
  virtual HRESULT GetTTRSFromSelection(KVRBaseUnknown* iSelected, KVRIUnknownList** ioList) = 0;
  // position 10
  virtual HRESULT GetK1SelectionComponents(KVRBaseUnknown* iObject, KVRIUnknownList** ioList) = 0;
  // position 11
  virtual HRESULT GetTPSLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList) = 0;
  // position 12
  virtual HRESULT GetPointingTTRS(KVRIRGE* iRGE, KVRITTRSList** ioList) = 0;
  // position 13
  virtual HRESULT GetTTRSComposedOfTTRS(KVRITTRS* iTTRS, KVRITTRSList** ioList) = 0;
  // position 14
  virtual HRESULT RemoveTTRSIfPossible(KVRITTRS* iTTRS) = 0;
  // position 15
  virtual HRESULT GetRepresentingTTRS(KVRITTRS* iTTRS, int iFlags, KVRITTRSList** ioList,
                                      unsigned char iNoComposedSearch) = 0;
  // position 16
  virtual HRESULT ChangeTTRSProperties(KVRITTRS* iTTRS, KVRTTRSCanonicityRespecType iType,
                                       KVRMmrTTRSClass iClass, unsigned char iFlag) = 0;
  // position 17
  virtual HRESULT ChangeTTRSBlocMath(KVRITTRS* iTTRS, KVRMathPoint iPoint,
                                     KVRMathDirection iDirection, double iValue) = 0;
  // position 18
  virtual HRESULT CreateCurve(KVRITTRS* iTTRS, const char* iComponentClass, int* ioCount,
                              KVRMathPoint** oPoints, KVRMathVector** oFirst,
                              KVRMathVector** oSecond, int** oInts, double* oValue,
                              unsigned char* oFlag, unsigned char iOption) = 0;
  // position 19
  virtual HRESULT GetConstructedGeomFromTTRS(KVRITTRS* iTTRS, KVRISpecObject** oGeometry) = 0;
  // position 20
  virtual HRESULT GetRefProduct(KVRITTRS* iTTRS, KVRIProduct** oProduct) = 0;
  // position 21
  virtual HRESULT GetZKBIdPath(KVRPathElement* iPath, KVRRawCollint& oIds) = 0;
  // position 22
  virtual HRESULT GetZKBIdPath(KVRIRGE* iRGE, KVRPathElement* iContext, KVRRawCollPV* oPaths) = 0;
  // position 23
  virtual HRESULT AdaptFeaturizeMode(KVRPathElement* iPath, unsigned int& ioMode) = 0;
  // position 24
  virtual KVRPathElement* FeaturizeSelectionInProductWithAConnector(KVRPathElement* iPath,
                                                                    KVRIProduct*& ioProduct) = 0;
  // position 25
  virtual HRESULT GetAllTPSLinkedToRGE(KVRIRGE* iRGE, KVRITPSList** ioList) = 0;
  // position 26
  virtual HRESULT GetAllTPSViewLinkedToRGE(KVRIRGE* iRGE, KVRListValKVRBaseUnknown_var& oViews) = 0;
  // position 27
  virtual HRESULT ManagePrdQDMSetFilter(KVRIQDMSet*& ioSet) = 0;
  // position 28
  virtual HRESULT ManageRGEBrokenStatus(KVRBaseUnknown* iRGE, unsigned char& ioStatus) = 0;
  // position 29
  virtual HRESULT GetTPSGeomLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList) = 0;
  // position 30
  virtual HRESULT GetTPSAndViewsPointingObject(KVRBaseUnknown* iObject,
                                               KVRListValKVRBaseUnknown_var& oObjects) = 0;
};
// Declares the handler type KVRIQDMTTRSServices_var, which holds a reference for its lifetime and
// gives it back when it goes out of scope. A handler made from an object that does not answer the
// interface is null, so it must be tested before the first call.
KVR_DECLARE_HANDLER(KVRIQDMTTRSServices);
