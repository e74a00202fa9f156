// The TTRS services of the annotation model, as an exported base class: the walks of the
// composition tree and of the representation links of TTRS, shared by the service component
// and its K2 delegate, which derive from it.
#pragma once

#include "math/KVRMathDirection.h"
#include "math/KVRMathPoint.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRRawCollPV.h"
#include "system/KVRRawCollint.h"
#include "tolerancing/KVRITPSList.h"
#include "ttrs/KVRITTRSCanonicity.h"
#include "ttrs/KVRITTRSList.h"

class KVRPathElement;
class KVRIProduct;
class KVRIQDMSet;
class KVRIRGE;
class KVRISpecObject;
class KVRMathVector;

// What GetComponentsList collects from the tree below a TTRS.
enum KVRTPSScanComponentsMode : int {
  KVRTPSScanElementaryTTRS = 0,
  KVRTPSScanSupports = 1,
  KVRTPSScanAllTTRS = 2,
  KVRTPSScanRGE = 3,
  KVRTPSScanTopology = 4
};

class KVR_EXPORT KVRTPSTTRSServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRTPSTTRSServices, KVRBaseUnknown)
public:
  KVRTPSTTRSServices();
  KVRTPSTTRSServices(const KVRTPSTTRSServices& iOther);
  ~KVRTPSTTRSServices() override;

  // slot 1
  virtual HRESULT GetComponentsList(KVRITTRS* iTTRS, KVRTPSScanComponentsMode iMode,
                                    KVRIUnknownList** ioList, KVRIUnknownList** ioSecondList);
  // slot 2
  virtual HRESULT RetrieveParentTTRS(KVRITTRS* iTTRS, KVRITTRSList** ioList,
                                     unsigned char iWithItself);
  // slot 3
  virtual HRESULT RemoveTTRSIfPossible(KVRITTRS* iTTRS);
  // slot 4: flags 1 the direct representing TTRS, 2 theirs in turn, 4 the direct representing
  // TTRS of the components, 8 theirs in turn.
  virtual HRESULT GetRepresentingTTRS(KVRITTRS* iTTRS, int iFlags, KVRITTRSList** ioList,
                                      unsigned char iNoComposedSearch);
  // slot 5
  virtual HRESULT ChangeTTRSProperties(KVRITTRS* iTTRS, KVRTTRSCanonicityRespecType iType,
                                       KVRMmrTTRSClass iClass, unsigned char iFlag);
  // slot 6
  virtual HRESULT ChangeTTRSBlocMath(KVRITTRS* iTTRS, KVRMathPoint iPoint,
                                     KVRMathDirection iDirection, double iValue);
  // slot 7
  virtual HRESULT CreateCurve(KVRITTRS* iTTRS, const char* iComponentClass, int* ioCount,
                              KVRMathPoint** oPoints, KVRMathVector** oFirst,
                              KVRMathVector** oSecond, int** oInts, double* oValue,
                              unsigned char* oFlag, unsigned char iOption);
  // slot 8
  virtual HRESULT GetConstructedGeomFromTTRS(KVRITTRS* iTTRS, KVRISpecObject** oGeometry);
  // slot 9
  virtual HRESULT GetRefProduct(KVRITTRS* iTTRS, KVRIProduct** oProduct);
  // slot 10
  virtual HRESULT GetZKBIdPath(KVRPathElement* iPath, KVRRawCollint& oIds);
  // slot 11
  virtual HRESULT GetZKBIdPath(KVRIRGE* iRGE, KVRPathElement* iContext, KVRRawCollPV* oPaths);
  // slot 12
  virtual HRESULT GetPointingTTRS(KVRIRGE* iRGE, KVRITTRSList** ioList);
  // slot 13
  virtual HRESULT AdaptFeaturizeMode(KVRPathElement* iPath, unsigned int& ioMode);
  // slot 14
  virtual KVRPathElement* FeaturizeSelectionInProductWithAConnector(KVRPathElement* iPath,
                                                                    KVRIProduct*& ioProduct);
  // slot 15
  virtual HRESULT GetAllTPSLinkedToRGE(KVRIRGE* iRGE, KVRITPSList** ioList);
  // slot 16
  virtual HRESULT GetTPSLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList);
  // slot 17
  virtual HRESULT GetTPSGeomLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList);
  // slot 18
  virtual HRESULT GetTTRSComposedOfTTRS(KVRITTRS* iTTRS, KVRITTRSList** ioList);
  // slot 19
  virtual HRESULT ManagePrdQDMSetFilter(KVRIQDMSet*& ioSet);
  // slot 20
  virtual HRESULT ManageRGEBrokenStatus(KVRBaseUnknown* iRGE, unsigned char& ioStatus);

  // The views pointing at the TTRS that point at an RGE; the answer tells whether the last of
  // those TTRS had views.
  HRESULT GetAllTPSViewLinkedToRGE(KVRIRGE* iRGE, KVRListValKVRBaseUnknown_var& oViews);

protected:
  // The annotations of the document's light annotation sets that list the TTRS, once per
  // listing.
  HRESULT GetLightTPSWithTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList);

private:
  friend struct KVRTPSTTRSServicesAccess;

  // Whether the tag path a is included in b, or ends with the same id.
  static unsigned char IsListIncludeInList(const KVRRawCollint* iFirst,
                                           const KVRRawCollint* iSecond);

  // The TTRS of one walk, by implementation, beside the lists the walk fills.
  class TTRSSet;
  // The state of one RetrieveParentTTRS walk.
  struct ParentWalk;

  // Recomputes the broken look of the annotations of an RGE from its broken state.
  HRESULT UpdateBrokenStatusofTPS(KVRIRGE* iRGE);

  HRESULT AddTTRSInList(KVRITTRS* iTTRS, KVRITTRSList** ioList);
  HRESULT GetDirectIndirectRepTTRS(KVRITTRS* iTTRS, bool iDirect, bool iIndirect,
                                   const TTRSSet& iVisited, KVRITTRSList** ioList,
                                   TTRSSet& ioOnPath);
  HRESULT GetDirectIndirectCompRepTTRS(KVRITTRS* iTTRS, bool iDirect, bool iIndirect,
                                       TTRSSet& ioVisited, KVRITTRSList** ioList,
                                       unsigned char iNoComposedSearch, TTRSSet& ioOnPath);
  // ioComponents is the caller's scratch list for the TTRS's components, emptied here.
  HRESULT GetReferencedSurfaces(KVRITTRS* iTTRS, bool iTopology, KVRIUnknownList* ioList,
                                KVRIUnknownList* ioSecondList,
                                KVRListValKVRBaseUnknown_var& ioComponents);
  HRESULT IncludedTTRS(KVRITTRS* iFirst, KVRITTRS* iSecond, unsigned char& oIncluded);
  HRESULT MergeKVRITTRSLists(KVRITTRSList* iSource, KVRITTRSList** ioTarget);
  HRESULT Search(KVRITTRSList* iList, KVRITTRS* iTTRS, unsigned char& oFound);

  // The RetrieveParentTTRS walk in progress (null between walks): the TTRS of its list, so
  // that a large tree is not scanned once per TTRS, and its scratch lists.
  ParentWalk* _parentWalk = nullptr;
};
