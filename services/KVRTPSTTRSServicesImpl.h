// The TTRS services component (TPS 1). It runs the shared walks of its base and sends every
// method that depends on the generation of the model object to the K1 delegate (TPS 16) or
// the K2 delegate (TPS 17), chosen per call from the object passed in: an object whose
// life-cycle implementation is a kind of "KVRElement" is K1, every other object (null or
// without a life cycle too) is K2. Each delegate is made on its first choice and kept.
#pragma once

#include "services/KVRITPSTTRSServices.h"

class KVR_EXPORT KVRTPSTTRSServicesImpl : public KVRTPSTTRSServices {
  KVR_DECLARE_CLASS(KVRTPSTTRSServicesImpl, KVRBaseUnknown)
public:
  KVRTPSTTRSServicesImpl();
  ~KVRTPSTTRSServicesImpl() override;

  HRESULT RemoveTTRSIfPossible(KVRITTRS* iTTRS) override;
  HRESULT ChangeTTRSProperties(KVRITTRS* iTTRS, KVRTTRSCanonicityRespecType iType,
                               KVRMmrTTRSClass iClass, unsigned char iFlag) override;
  HRESULT ChangeTTRSBlocMath(KVRITTRS* iTTRS, KVRMathPoint iPoint, KVRMathDirection iDirection,
                             double iValue) override;
  HRESULT GetRefProduct(KVRITTRS* iTTRS, KVRIProduct** oProduct) override;
  HRESULT GetPointingTTRS(KVRIRGE* iRGE, KVRITTRSList** ioList) override;
  HRESULT GetTPSLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList) override;
  HRESULT GetTPSGeomLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList) override;
  HRESULT GetTTRSComposedOfTTRS(KVRITTRS* iTTRS, KVRITTRSList** ioList) override;

  // The list-creating form of GetTPSLinkedToTTRS.
  virtual HRESULT GetTPSLinkedToTTRSCreatingList(KVRITTRS* iTTRS, KVRITPSList** ioList);
  virtual HRESULT GetTPSLinkedToTTRSOfObject(KVRBaseUnknown* iObject, KVRITPSList** ioList,
                                             KVRRawCollint* iTagPath);
  virtual HRESULT GetTTRSOfSelectedObject(KVRBaseUnknown* iObject, int iMode, KVRITTRSList** ioList,
                                          KVRRawCollint* iTagPath);
  virtual HRESULT GetTTRSFromSelection(KVRBaseUnknown* iSelected, KVRIUnknownList** ioList,
                                       int* oSetKind, KVRBaseUnknown* iProduct);
  virtual HRESULT GetTTRSFromSelection(KVRBaseUnknown* iSelected, KVRIUnknownList** ioList);
  virtual HRESULT GetK1SelectionComponents(KVRBaseUnknown* iObject, KVRIUnknownList** ioList);
  virtual HRESULT GetTTRSClassNLSName(KVRITTRS* iTTRS, KVRUnicodeString& oName);
  virtual HRESULT GetTTRSNodeType(KVRITTRS* iTTRS, KVRUnicodeString& oType);
  virtual HRESULT GetTPSAndViewsPointingObject(KVRBaseUnknown* iObject,
                                               KVRListValKVRBaseUnknown_var& oObjects);

private:
  // The delegate of iObject's generation, made on first need; null when it cannot be made
  // (the next call tries again).
  KVRITPSTTRSServices* DelegateFor(IUnknown* iObject);
  KVRITPSTTRSServices* Delegate(bool iK1);

  KVRITPSTTRSServices_var _K1Delegate;
  KVRITPSTTRSServices_var _K2Delegate;
};
