// The general services of the annotation model (component 56 of KVRQDMInstantiateComponent):
// type names and icons, graphic update of sets, display and workbench context, standards,
// engineering symbols, units, high-level features, technological results and TTRS checks.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"
#include "services/KVRTPSGraphicUpdateMode.h"
#include "system/KVRListValKVRUnicodeString.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSList.h"
#include "tolerancing/KVRITPSSet.h"
#include "ttrs/KVRITTRS.h"

// These types appear in the signatures only behind pointers, so a forward declaration is enough; a
// user that calls into them must include their headers.
class KVRHSO;
class KVRITerTechRes;
class KVRITPSTTRSServices;
class KVRPathElement;
class KVRSO;

// The order of the methods is part of the contract, since callers reach them by slot. Slots count
// from 1 at GetNLSType, without those of IUnknown, which puts Is_ISO_14405_2016_Supported at 35. A
// method inserted higher up would shift all those below it.
class KVR_EXPORT KVRIQDMServices : public virtual IUnknown {
  KVR_DECLARE_INTERFACE(KVRIQDMServices, "{E8D822E5-2ED2-42DA-9B71-E09CBED98E1F}")
public:
  virtual HRESULT GetNLSType(const KVRITPS* iTPS, KVRUnicodeString& oType) = 0;
  virtual HRESULT GetNLSSuperType(const KVRITPS* iTPS, KVRUnicodeString& oSuperType) = 0;
  // Takes any IUnknown, where the two type-name queries above accept only an annotation.
  virtual HRESULT GetNLSIcon(const IUnknown* iObject, KVRUnicodeString& oIcon) = 0;
  virtual HRESULT DispatchToGenerationDelegate(IUnknown* iObject, void* iArgument) = 0;
  virtual HRESULT UpdateTolerancingSets(KVRTPSGraphicUpdateMode iMode, KVRITPSList* iSets,
                                        int iFlag) = 0;
  virtual HRESULT GetTPSSetsOfCurrentDocument(KVRITPSList** oSets) = 0;
  // Like the workbench call below, this has no set argument, so a caller cannot narrow it to
  // chosen sets.
  virtual HRESULT SetVisu3dModeForAllTPSSets(KVRBoolean iMode, int iFlag) = 0;
  virtual HRESULT SetWorkbenchContextForAllTPSSets(int iContext) = 0;
  virtual HRESULT EvaluateWorkbenchContext(const KVRUnicodeString& iWorkbench,
                                           KVRBoolean& oContext) = 0;
  virtual HRESULT GetContextPath(KVRITPSSet* iSet, KVRPathElement** oPath) = 0;
  virtual HRESULT ConvertToParallelOnScreen(KVRITPSSet* iSet, KVRBoolean iFirst,
                                            KVRBoolean iSecond) = 0;
  // One input value gives two results, each through its own pointer.
  virtual HRESULT ConvertTolerance(double iValue, const char16_t* iFirst, const char16_t* iSecond,
                                   double* oFirst, double* oSecond) = 0;
  virtual HRESULT DispatchToK2Delegate(void* iFirst, void* iSecond) = 0;
  // Both values are overwritten in place, so a caller that still needs the original numbers must
  // copy them first.
  virtual HRESULT ConvertParamUnitToMKS(double& ioLength, double& ioAngle) = 0;
  // The answer of these four queries is in oFlag: a successful HRESULT alone does not mean yes.
  virtual HRESULT IsHighLevelFeature(KVRBaseUnknown* iObject, KVRBoolean& oFlag) = 0;
  virtual HRESULT IsHighLevelPartFeature(KVRBaseUnknown* iObject, KVRBoolean& oFlag) = 0;
  virtual HRESULT IsHighLevelUDFFeature(KVRBaseUnknown* iObject, KVRBoolean& oFlag) = 0;
  virtual HRESULT IsHighLevelBodyFeature(KVRBaseUnknown* iObject, KVRBoolean& oFlag) = 0;
  virtual HRESULT ExtractTRPathElement(KVRITerTechRes* iTechRes, KVRPathElement** oPath) = 0;
  virtual HRESULT RetrieveFacesfromTR(const KVRBaseUnknown_var& iTechRes, KVRSO** oFaces) = 0;
  // The handler is passed by reference and can hold a different object after the call.
  virtual HRESULT GetReferenceGeomFromConnector(KVRBaseUnknown_var& ioObject) = 0;
  virtual HRESULT AddTRGeometryToHSO(KVRBaseUnknown* iTechRes, KVRHSO* iHSO, KVRBoolean iFirst,
                                     KVRBoolean iSecond) = 0;
  virtual HRESULT GetTRGeomFromFace(KVRPathElement* iPath, KVRBaseUnknown** oObject) = 0;
  virtual HRESULT IsHighLevelTTRS(KVRITTRS* iTTRS, KVRBoolean& oFlag) = 0;
  // There is no output argument, so the HRESULT is all the caller learns.
  virtual HRESULT CheckViewOrCapture(IUnknown* iObject) = 0;
  virtual HRESULT GetTPSLinkedToHighLevelGeom(KVRITPSTTRSServices* iServices, KVRPathElement* iPath,
                                              KVRITPSList** oList) = 0;
  // The caller's own pointer can be replaced; copies of it taken before the call are not updated.
  virtual HRESULT CreateDrwConnectorOnTR(KVRPathElement*& ioPath) = 0;
  // The result is the answer itself, as in the last three methods, so a failure cannot be told
  // apart from an ordinary answer.
  virtual KVRBoolean CheckValidTTRS(KVRITPS* iTPS, KVRITTRS* iTTRS) = 0;
  virtual HRESULT IsTTRSGeometryValidForAllTPS(IUnknown* iObject, KVRBoolean& oFlag) = 0;
  // Fills a list object that the caller owns, unlike GetTPSLinkedToHighLevelGeom, which hands out
  // a list pointer.
  virtual HRESULT GetImpactingFeatureList(IUnknown* iObject,
                                          KVRListValKVRBaseUnknown_var& oFeatures) = 0;
  virtual HRESULT GetStandardandSetInfo(IUnknown* iObject, KVRBoolean& oStandardVersion,
                                        KVRBoolean& oISO, int& oLevel) = 0;
  virtual HRESULT GetListOfReferencedStandards(KVRIQDMSet* iSet,
                                               KVRListValKVRUnicodeString& oTexts) = 0;
  virtual HRESULT GetListOfEngSymbolsForNotes(KVRIQDMSet* iSet, KVRListValKVRUnicodeString& oNames,
                                              KVRListValKVRUnicodeString& oCharacters) = 0;
  // oImage is a bare byte pointer without a length, so it must be read together with oSize. iName
  // is a non-const reference and needs a named string, not a temporary.
  virtual HRESULT GetEngSymbolImage(KVRIQDMSet* iSet, KVRUnicodeString& iName,
                                    unsigned char*& oImage, unsigned int& oSize,
                                    KVRBoolean& oNormalSize) = 0;
  // Slots 35 and 36 take any object: an annotation set, an annotation or a TTRS.
  virtual KVRBoolean Is_ISO_14405_2016_Supported(KVRBaseUnknown* iObject) = 0;
  virtual KVRBoolean IsAsmeOrAnsiStandard(KVRBaseUnknown* iObject) = 0;
  virtual KVRBoolean Is_ASME_145_2018_Supported(IUnknown* iObject, KVRBoolean iIgnoreStandard) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMServices);
