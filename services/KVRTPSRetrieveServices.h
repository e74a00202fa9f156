// The retrieve services component: from selected geometry, features and selection paths to
// the annotations and TTRS that concern them, and from annotations and TTRS back to features.
// Reached by name ("KVRTPSRetrieveServices") through KVRIQDMRetrieveServices and
// KVRITPSRetrieveServices; GetFeatureFromTTRS needs no instance.
#pragma once

#include "services/KVRIQDMRetrieveServices.h"
#include "services/KVRITPSTTRSServices.h"

class KVRITTRS;
class KVRITTRSList;

class KVR_EXPORT KVRTPSRetrieveServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRTPSRetrieveServices, KVRBaseUnknown)
public:
  // Makes the TTRS services (TPS 1) and the retrieval engine (QDM 51); a component that is not
  // available leaves its member null.
  KVRTPSRetrieveServices();
  ~KVRTPSRetrieveServices() override;
  KVRTPSRetrieveServices(const KVRTPSRetrieveServices&) = delete;
  KVRTPSRetrieveServices& operator=(const KVRTPSRetrieveServices&) = delete;

  static HRESULT GetFeatureFromTTRS(const KVRITTRS* iTTRS, KVRListValKVRBaseUnknown_var** oList);

  HRESULT RetrieveTPSAndTTRSOfPaths(KVRRawCollPV* iPaths, KVRRawCollPV* oTPSLists,
                                    KVRRawCollPV* oTTRSLists, double iParameter,
                                    unsigned char* oFlag);
  HRESULT GetTPSOfPath(KVRPathElement* iPath, void* iUnused, KVRITPSList** ioList);
  HRESULT GetTPSOfFeature(KVRBaseUnknown* iFeature, KVRListValKVRBaseUnknown_var** oList,
                          unsigned char iMode);
  HRESULT GetTPSLinkedToFeature(KVRBaseUnknown* iFeature, KVRITPSList** ioList);
  HRESULT GetFeaturesOfTPS(KVRITPS* iTPS, KVRListValKVRBaseUnknown_var** oList);
  HRESULT GetRelatedTPSAndComponents(IUnknown* iTPS, KVRITPSList** ioList,
                                     KVRIUnknownList** ioComponents);
  HRESULT GetPickPathFromZKBIds(KVRPickPath** oPath, KVRRawCollint* iCellIds,
                                KVRRawCollint* iPrefixIds, IUnknown* iRoot);
  HRESULT GetPickPathOfRGE(KVRPickPath** oPath, IUnknown* iObject, KVRPathElement* iContext,
                           KVRITPS* iTPS);
  HRESULT IsSetInActiveContext(KVRITPSSet* iSet, unsigned char* oFlag,
                               KVRMathTransformation* oPosition, KVRBaseUnknown** oContext);

private:
  friend struct KVRTPSRetrieveServicesAccess;

  static HRESULT GetFeaturesOfComponent(KVRBaseUnknown* iComponent,
                                        KVRListValKVRBaseUnknown_var& ioList);
  HRESULT GetTPSAndTTRSOfFeature(KVRBaseUnknown* iFeature, KVRITPSList** ioTPS,
                                 KVRITTRSList** ioTTRS);
  // The RGE among the candidates (the RGE of the feature's part) that stand for a feature other
  // than a part, appended: chosen by their kind and support, or by the feature's cells, and
  // kept when their pick path goes through the feature.
  static void AddRGEThroughFeature(KVRBaseUnknown* iFeature, KVRIUnknownList* iCandidates,
                                   KVRListValKVRBaseUnknown_var& ioRGE);
  // The cells of every body of the feature's geometrical elements, appended once each.
  static void GetCellsOfFeature(KVRBaseUnknown* iFeature, KVRListValKVRBaseUnknown_var& oCells);
  // The feature itself when it is a geometrical element, else the geometrical elements among
  // its body's results for the default view (appended).
  static void GetGeometricalElements(KVRBaseUnknown* iFeature,
                                     KVRListValKVRBaseUnknown_var& oElements);
  // The RGE that stand on the cells, through the cell-to-RGE lookup of the feature's
  // annotation set (appended once each).
  static void GetRGEOfCells(KVRBaseUnknown* iFeature, const KVRListValKVRBaseUnknown_var& iCells,
                            KVRListValKVRBaseUnknown_var& oRGE);
  // The annotations of the TTRS pointing at each RGE and of the TTRS composed of those, into
  // ioList; each TTRS met is appended once to ioTTRS when it is given. The answer is that of
  // the last annotation query, or iAnswer when none ran.
  HRESULT AddTPSOfRGE(const KVRListValKVRBaseUnknown_var& iRGE, KVRITPSList** ioList,
                      KVRITTRSList* ioTTRS, HRESULT iAnswer);
  // The annotations of the RGE, or of the feature's own links when they give none, merged into
  // the caller's list: 0 once there was something to merge, else the last query's answer.
  HRESULT MergeTPSOfRGE(const KVRListValKVRBaseUnknown_var& iRGE, KVRBaseUnknown* iFeature,
                        KVRITPSList** ioList, KVRITTRSList* ioTTRS);
  // The annotations of the pick paths, under the current root, of the B-rep accesses of a
  // shape body's result that go through the feature (in an assembly, process or cluster only),
  // and those of the feature's own links when it is a high-level feature.
  HRESULT AddTPSOfShapeBodyPaths(KVRBaseUnknown* iFeature, KVRBaseUnknown* iResult,
                                 KVRITPSList** ioList, HRESULT iAnswer);
  // The shape-body and fallback steps shared by both feature searches.
  HRESULT AddTPSOfShapeBodyOrObject(KVRBaseUnknown* iFeature, KVRITPSList** ioList,
                                    HRESULT iAnswer);

  HRESULT RetrieveForPaths(KVRRawCollPV* iPaths, KVRRawCollPV* ioTPSLists,
                           KVRRawCollPV* ioTTRSLists);
  HRESULT GetConnectorsPointingLeaf(KVRPathElement* iPath, KVRIUnknownList** oList);
  HRESULT AddDefaultAnnotationsOfPath(KVRPathElement* iPath, KVRITPSList** ioList);
  HRESULT AddTPSOfModelSurfaces(KVRPathElement* iPath, KVRITPSList** ioList);
  HRESULT AddCounterpartsOfPreviousAnnotations(KVRITPSList** ioList);
  // The model-surface (TPS 11) and previous-annotation (TPS 9) services, made on first need.
  IUnknown* ModelSurfaceService();
  IUnknown* PreviousAnnotationService();

  KVRITPSTTRSServices* _ttrsServices = nullptr;
  IUnknown* _modelSurfaceService = nullptr;
  IUnknown* _previousAnnotationService = nullptr;
  IUnknown* _retrievalEngine = nullptr;
  bool _modelSurfaceAsked = false;
  bool _previousAnnotationAsked = false;
};
