// The general services of the annotation model, as an exported class whose methods other
// libraries may call on an instance. Components 56 and 0 give them through their interfaces
// (KVRTPSServicesImpl).
#pragma once

#include "drafting/KVRIDftStandard.h"
#include "services/KVRIQDMServices.h"

#include <string>
#include <unordered_set>

class KVRDocument;
class KVRINavigateObject;
class KVRIModelEvents;
class KVRNotification;
class KVRVisManager;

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
  KVRBoolean Is_ISO_14405_2016_Supported(const KVRBaseUnknown_var& iObject);
  KVRBoolean IsAsmeOrAnsiStandard(const KVRBaseUnknown_var& iObject);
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

  // Graphic update of sets.
  KVRDocument* GetCurrentDocumentFromEditor();
  HRESULT RedrawGraphOfTolerancingSets(IUnknown* iSet);
  void DeconnectAllVisuLinks(KVRITPSSet* iSet);
  // Sends the notification through the model events, else through the visualisation manager's
  // commit, and hands it to the transaction's cleaner in every case.
  void DispatchNotification(KVRNotification* iNotification, KVRIModelEvents* iEvents,
                            KVRVisManager* iManager);
  HRESULT MirrorAnnotations(KVRITPSSet* iSet);
  // The path from iNode down to the father of iTarget, put in front of ioPath when found. The
  // nodes of the current descent are kept in ioOnPath: a node met again on the way down ends
  // that branch.
  HRESULT SearchPathW(KVRBaseUnknown* iTarget, KVRINavigateObject* iNode, KVRPathElement* ioPath,
                      std::unordered_set<KVRBaseUnknown*>* ioOnPath = nullptr);
  // The walk of a node's children that the path search makes: products are searched, any
  // other child is compared with the target. True when the target was found below.
  bool SearchChildrenForPath(KVRBaseUnknown* iTarget, KVRINavigateObject* iNode,
                             KVRPathElement* ioPath, std::unordered_set<KVRBaseUnknown*>& ioOnPath);
  // The update of one set's display in modes 1, 2 and 4 to 7.
  void UpdateDisplayOfSet(int iMode, KVRBaseUnknown* iSet, const std::string& iType);
};
