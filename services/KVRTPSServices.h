// The general services of the annotation model, as an exported class whose methods other
// libraries may call on an instance. Components 56 and 0 give them through their interfaces
// (KVRTPSServicesImpl).
#pragma once

#include "drafting/KVRIDftStandard.h"
#include "services/KVRIQDMServices.h"

class KVR_EXPORT KVRTPSServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRTPSServices, KVRBaseUnknown)
public:
  // The resource that GetNLSRessource builds.
  enum NLSRessourceType { IconName = 0, TypeName = 1, SuperTypeName = 2 };

  KVRTPSServices();
  KVRTPSServices(const KVRTPSServices& iOther);
  ~KVRTPSServices() override;

  // Pick path of a set in the current editor.
  virtual HRESULT GetContextPath(KVRITPSSet* iSet, KVRPathElement** oPath);

  // Type names and icons.
  HRESULT GetNLSType(const KVRITPS* iTPS, KVRUnicodeString& oType);
  HRESULT GetNLSSuperType(const KVRITPS* iTPS, KVRUnicodeString& oSuperType);
  HRESULT GetNLSIcon(const IUnknown* iObject, KVRUnicodeString& oIcon);

  // Graphic update, display mode and workbench context of sets.
  HRESULT UpdateTolerancingSets(KVRTPSGraphicUpdateMode iMode, KVRITPSList* iSets, int iFlag);
  HRESULT UpdateTolerancingSets(KVRTPSGraphicUpdateMode iMode, int iFlag);
  HRESULT GetTPSSetsOfCurrentDocument(KVRITPSList** oSets);
  HRESULT SetVisu3dModeForAllTPSSets(KVRBoolean iMode, int iFlag);
  HRESULT SetWorkbenchContextForAllTPSSets(int iContext);
  HRESULT EvaluateWorkbenchContext(const KVRUnicodeString& iWorkbench, KVRBoolean& oContext);
  HRESULT ConvertToParallelOnScreen(KVRITPSSet* iSet, KVRBoolean iFirst, KVRBoolean iSecond);

  // Units and tolerance conversion.
  HRESULT ConvertTolerance(double iValue, const char16_t* iFirst, const char16_t* iSecond,
                           double* oFirst, double* oSecond);
  HRESULT ConvertParamUnitToMKS(double& ioLength, double& ioAngle);
  HRESULT GetCurrentUnit(KVRUnicodeString* oUnit);

  // High-level features, technological results and TTRS.
  HRESULT IsHighLevelFeature(KVRBaseUnknown* iObject, KVRBoolean& oFlag);
  HRESULT IsHighLevelPartFeature(KVRBaseUnknown* iObject, KVRBoolean& oFlag);
  HRESULT IsHighLevelUDFFeature(KVRBaseUnknown* iObject, KVRBoolean& oFlag);
  HRESULT IsHighLevelBodyFeature(KVRBaseUnknown* iObject, KVRBoolean& oFlag);
  HRESULT ExtractTRPathElement(KVRITerTechRes* iTechRes, KVRPathElement** oPath);
  HRESULT RetrieveFacesfromTR(const KVRBaseUnknown_var& iTechRes, KVRSO** oFaces);
  HRESULT GetReferenceGeomFromConnector(KVRBaseUnknown_var& ioObject);
  HRESULT AddTRGeometryToHSO(KVRBaseUnknown* iTechRes, KVRHSO* iHSO, KVRBoolean iFirst,
                             KVRBoolean iSecond);
  HRESULT GetTRGeomFromFace(KVRPathElement* iPath, KVRBaseUnknown** oObject);
  HRESULT IsHighLevelTTRS(KVRITTRS* iTTRS, KVRBoolean& oFlag);
  HRESULT GetTPSLinkedToHighLevelGeom(KVRITPSTTRSServices* iServices, KVRPathElement* iPath,
                                      KVRITPSList** oList);
  HRESULT CreateDrwConnectorOnTR(KVRPathElement*& ioPath);
  KVRBoolean CheckValidTTRS(KVRITPS* iTPS, KVRITTRS* iTTRS);
  HRESULT IsTTRSGeometryValidForAllTPS(IUnknown* iObject, KVRBoolean& oFlag);
  HRESULT GetImpactingFeatureList(IUnknown* iObject, KVRListValKVRBaseUnknown_var& oFeatures);

  // Views and captures.
  HRESULT CheckViewOrCapture(IUnknown* iObject);

  // Standards.
  HRESULT GetStandardandSetInfo(IUnknown* iObject, KVRBoolean& oStandardVersion, KVRBoolean& oISO,
                                int& oLevel);
  HRESULT GetListOfReferencedStandards(KVRIQDMSet* iSet, KVRListValKVRUnicodeString& oTexts);
  KVRBoolean Is_ISO_14405_2016_Supported(const KVRIQDMSet_var& iSet);
  KVRBoolean IsAsmeOrAnsiStandard(const KVRIQDMSet_var& iSet);
  KVRBoolean Is_ASME_145_2018_Supported(IUnknown* iObject, KVRBoolean iIgnoreStandard);

  // Engineering symbols of notes.
  HRESULT GetListOfEngSymbolsForNotes(const KVRIQDMSet_var& iSet,
                                      KVRListValKVRUnicodeString& oNames,
                                      KVRListValKVRUnicodeString& oCharacters);
  HRESULT GetEngSymbolImage(const KVRIQDMSet_var& iSet, KVRUnicodeString& iName,
                            unsigned char*& oImage, unsigned int& oSize, KVRBoolean& oNormalSize);

protected:
  HRESULT GetNLSRessource(const IUnknown* iObject, KVRUnicodeString& oText, NLSRessourceType iKind);

private:
  HRESULT GetStringFromIID(const IID& iIID, KVRUnicodeString& oText);
  HRESULT GetDftStandard(const KVRIQDMSet_var& iSet, KVRIDftStandard** oStandard);
  HRESULT UpdateUCAndSymbolList(KVRIDftStandard* iStandard, KVRListValKVRUnicodeString& ioNames,
                                KVRListValKVRUnicodeString& oCharacters);
  HRESULT GetStandardandSetInfoFromCurrentTPSSet(const KVRIQDMSet_var& iSet,
                                                 KVRBoolean& oStandardVersion, KVRBoolean& oISO,
                                                 int& oLevel);
};
