// The K1 delegate of the TTRS services (TPS 16), as the host's other library gives it. Its
// inner working lies outside the library: it records every call in the session's call log as
// "TPS16.<method> <late type of the object or null>" and answers what the test scripted under
// "TPS16.<method>" (success by default; the four-argument GetTTRSFromSelection is
// "GetTTRSFromSelection4"). Its creation is logged as "TPS16 created".
#pragma once

#include "om/KVRICreateInstance.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"

#include <string>

namespace kvrpeer {

class KVR_EXPORT KVRTPSTTRSServicesK1Delegate : public KVRITPSTTRSServices,
                                                public KVRIQDMTTRSServices,
                                                public KVRICreateInstance {
  KVR_DECLARE_CLASS(KVRTPSTTRSServicesK1Delegate, KVRBaseUnknown, KVRITPSTTRSServices,
                    KVRIQDMTTRSServices, KVRICreateInstance)
public:
  HRESULT CreateInstance(void** oPPV) override;

  HRESULT GetTTRSClassNLSName(KVRITTRS* iTTRS, KVRUnicodeString&) override;
  HRESULT GetTTRSNodeType(KVRITTRS* iTTRS, KVRUnicodeString&) override;
  HRESULT GetTPSLinkedToTTRSCreatingList(KVRITTRS* iTTRS, KVRITPSList**) override;
  HRESULT GetComponentsList(KVRITTRS* iTTRS, KVRTPSScanComponentsMode, KVRIUnknownList**,
                            KVRIUnknownList**) override;
  HRESULT RetrieveParentTTRS(KVRITTRS* iTTRS, KVRITTRSList**, unsigned char) override;
  HRESULT GetTPSLinkedToTTRSOfObject(KVRBaseUnknown* iObject, KVRITPSList**,
                                     KVRRawCollint*) override;
  HRESULT GetTTRSOfSelectedObject(KVRBaseUnknown* iObject, int, KVRITTRSList**,
                                  KVRRawCollint*) override;
  HRESULT GetTTRSFromSelection(KVRBaseUnknown* iSelected, KVRIUnknownList**, int*,
                               KVRBaseUnknown*) override;
  HRESULT GetTTRSFromSelection(KVRBaseUnknown* iSelected, KVRIUnknownList**) override;
  HRESULT GetK1SelectionComponents(KVRBaseUnknown* iObject, KVRIUnknownList**) override;
  HRESULT GetTPSLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList**) override;
  HRESULT GetPointingTTRS(KVRIRGE* iRGE, KVRITTRSList**) override;
  HRESULT GetTTRSComposedOfTTRS(KVRITTRS* iTTRS, KVRITTRSList**) override;
  HRESULT RemoveTTRSIfPossible(KVRITTRS* iTTRS) override;
  HRESULT GetRepresentingTTRS(KVRITTRS* iTTRS, int, KVRITTRSList**, unsigned char) override;
  HRESULT ChangeTTRSProperties(KVRITTRS* iTTRS, KVRTTRSCanonicityRespecType, KVRMmrTTRSClass,
                               unsigned char) override;
  HRESULT ChangeTTRSBlocMath(KVRITTRS* iTTRS, KVRMathPoint, KVRMathDirection, double) override;
  HRESULT CreateCurve(KVRITTRS* iTTRS, const char*, int*, KVRMathPoint**, KVRMathVector**,
                      KVRMathVector**, int**, double*, unsigned char*, unsigned char) override;
  HRESULT GetConstructedGeomFromTTRS(KVRITTRS* iTTRS, KVRISpecObject**) override;
  HRESULT GetRefProduct(KVRITTRS* iTTRS, KVRIProduct**) override;
  HRESULT GetZKBIdPath(KVRPathElement*, KVRRawCollint&) override;
  HRESULT GetZKBIdPath(KVRIRGE* iRGE, KVRPathElement*, KVRRawCollPV*) override;
  HRESULT AdaptFeaturizeMode(KVRPathElement*, unsigned int&) override;
  KVRPathElement* FeaturizeSelectionInProductWithAConnector(KVRPathElement*,
                                                            KVRIProduct*&) override;
  HRESULT GetAllTPSLinkedToRGE(KVRIRGE* iRGE, KVRITPSList**) override;
  HRESULT GetAllTPSViewLinkedToRGE(KVRIRGE* iRGE, KVRListValKVRBaseUnknown_var&) override;
  HRESULT ManagePrdQDMSetFilter(KVRIQDMSet*&) override;
  HRESULT ManageRGEBrokenStatus(KVRBaseUnknown* iRGE, unsigned char&) override;
  HRESULT GetTPSGeomLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList**) override;
  HRESULT GetTPSAndViewsPointingObject(KVRBaseUnknown* iObject,
                                       KVRListValKVRBaseUnknown_var&) override;

private:
  // Logs the call on iObject and gives the scripted answer.
  static HRESULT Record(const char* iMethod, IUnknown* iObject);
};

} // namespace kvrpeer
