// The K2 delegate of the TTRS services (TPS 17). It runs the shared walks of its base and
// answers the K2 model's own queries. It sits on the placeholder late type "KVRNull", so its
// dictionary entries are keyed by its class name and extend no other object.
#pragma once

#include "services/KVRIQDMClusterServices.h"
#include "services/KVRTPSTTRSServices.h"
#include "system/KVRUnicodeString.h"
#include "tolerancing/KVRIQDMServicesContainers.h"

#include <unordered_set>

class KVRIQDMDynamicManagerForRGEs;

class KVR_EXPORT KVRTPSTTRSServicesK2Impl : public KVRTPSTTRSServices {
  KVR_DECLARE_CLASS(KVRTPSTTRSServicesK2Impl, KVRBaseUnknown)
public:
  // Makes the annotation-model manager (QDM 23) and the cluster services (QDM 46) it uses; a
  // component that cannot be made stays null.
  KVRTPSTTRSServicesK2Impl();
  ~KVRTPSTTRSServicesK2Impl() override;

  HRESULT RemoveTTRSIfPossible(KVRITTRS* iTTRS) override;
  HRESULT ChangeTTRSProperties(KVRITTRS* iTTRS, KVRTTRSCanonicityRespecType iType,
                               KVRMmrTTRSClass iClass, unsigned char iFlag) override;
  HRESULT ChangeTTRSBlocMath(KVRITTRS* iTTRS, KVRMathPoint iPoint, KVRMathDirection iDirection,
                             double iValue) override;
  HRESULT GetPointingTTRS(KVRIRGE* iRGE, KVRITTRSList** ioList) override;
  HRESULT GetTPSLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList) override;
  HRESULT GetTPSGeomLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList) override;
  HRESULT GetTTRSComposedOfTTRS(KVRITTRS* iTTRS, KVRITTRSList** ioList) override;
  // The national-language name of the TTRS's class and its node type ("Node" for a TTRS made
  // of TTRS, "Support" otherwise), answered by the delegate's interfaces.
  HRESULT GetTTRSClassNLSName(KVRITTRS* iTTRS, KVRUnicodeString& oName);
  HRESULT GetTTRSNodeType(KVRITTRS* iTTRS, KVRUnicodeString& oType);

  // The RGE of a selected object, found through the set's dynamic RGE manager, by comparing
  // geometry, or through the RGE pointing at it; each goes into *ioRGEs (made when null).
  HRESULT GetTTRSFromSelection(KVRBaseUnknown* iSelected, KVRIUnknownList** ioRGEs, int* iSetKind,
                               KVRBaseUnknown* iProduct);
  // The TTRS on those RGE and the TTRS composed of them, and, by modeler tag, the TTRS of the
  // document's light sets.
  HRESULT GetTTRSOfSelectedObject(KVRBaseUnknown* iSelected, int iMode, KVRITTRSList** ioTTRS,
                                  KVRRawCollint* iTagPath);
  // The annotations of those TTRS.
  HRESULT GetTPSLinkedToTTRSOfObject(KVRBaseUnknown* iSelected, KVRITPSList** ioAnnotations,
                                     KVRRawCollint* iTagPath);

  KVRIQDMServicesContainers* ModelManager() const { return _modelManager.get(); }
  KVRIQDMClusterServices* ClusterServices() const { return _clusterServices.get(); }

private:
  // The dynamic RGE manager of the set of the product (the current product when none is
  // given), in a part context only.
  HRESULT FindRGEManager(int iSetKind, KVRBaseUnknown* iProduct,
                         KVRIQDMDynamicManagerForRGEs** oManager);
  // The RGE of a selected B-rep element in its part: by the manager, else by comparison.
  HRESULT SearchPartRGE(KVRBaseUnknown* iSelected, int iSetKind, KVRBaseUnknown* iProduct,
                        KVRIUnknownList* ioRGEs);
  // The RGE of a selected feature, wireframe element or drafting connector (iDrafting).
  HRESULT SearchFeatureRGE(KVRBaseUnknown* iSelected, bool iDrafting, int iSetKind,
                           KVRBaseUnknown* iProduct, KVRIUnknownList* ioRGEs);
  // The TTRS of the light sets of the current document whose tag paths carry the tag.
  HRESULT GetLightTTRSOfTag(KVRRawCollint* iTagPath, int iTag, KVRITTRSList** ioTTRS);

  // The TTRS composed of iTTRS, each followed by those composed of it; ioOnPath holds the
  // TTRS of the walk so that a stored cycle ends.
  HRESULT ComposedOf(KVRITTRS* iTTRS, KVRITTRSList* ioList,
                     std::unordered_set<KVRBaseUnknown*>& ioOnPath);

  KVRIQDMServicesContainers_var _modelManager;
  KVRIQDMClusterServices_var _clusterServices;
};
