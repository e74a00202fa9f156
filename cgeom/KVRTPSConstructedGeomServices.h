// The constructed-geometry services component (component 40 of KVRQDMInstantiateComponent).
// It keeps three platform components, made once when it is created and each left null when it
// cannot be made: the TTRS services (TPS 1), the set manager (QDM 23) and the TTRS factory
// component (TPS 26). Both of its interfaces are answered by forwarders over this class.
// The members are made by the class factory, so that the object the object modeler keeps to
// answer the factory holds none.
#pragma once

#include "cgeom/KVRIQDMConstructedGeomServices.h"
#include "cgeom/KVRITPSConstructedGeomServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/KVRIQDMServicesContainers.h"
#include "tolerancing/KVRITPSCGContainerFactory.h"
#include "tolerancing/KVRITPSCGFactory.h"
#include "tolerancing/KVRITPSCGManager.h"
#include "tolerancing/KVRITPSUIServices.h"

#include <functional>
#include <unordered_set>

class KVR_EXPORT KVRTPSConstructedGeomServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRTPSConstructedGeomServices, KVRBaseUnknown)
public:
  KVRTPSConstructedGeomServices();
  ~KVRTPSConstructedGeomServices() override;

  // KVRIQDMConstructedGeomServices, in interface order.
  HRESULT CreatePointFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRQDMCGType iType,
                              KVRITPSCGFeature** oCG, unsigned char* oSupported, int iReuseMode);
  HRESULT CreateAxisFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRQDMCGType iType,
                             KVRITPSCGFeature** oCG, unsigned char* oSupported, int iReuseMode);
  HRESULT CreateCircleFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRQDMCGType iType,
                               KVRITPSCGFeature* iReference, KVRITPSCGFeature** oCG,
                               unsigned char* oSupported);
  HRESULT CreatePlaneFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRQDMCGType iType,
                              KVRITPSCGFeature** oCG, KVRRawCollPV* iParameters,
                              unsigned char* oSupported, int iReuseMode);
  HRESULT CreateCylinderFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRQDMCGType iType,
                                 KVRITPSCGFeature** oCG, unsigned char* oSupported);
  HRESULT CreateCGFakeProduct(KVRISpecObject** oFakeProduct);
  HRESULT CreateCGFakePart(KVRIProduct* iFather, KVRISpecObject** oFakePart);
  HRESULT GetCGContainer(KVRBaseUnknown* iContext, int iMode, KVRIPrtContainer** oContainer);
  HRESULT FixCGInProduct(KVRIProduct* iProduct, KVRIProduct* iFather);
  HRESULT SetCGShow(IUnknown* iObject, KVRShowAttribut* iShow);
  HRESULT GetOrCreateCGOpenBody(unsigned char iSetCurrent, KVRBaseUnknown* iContext, int iMode,
                                KVRIPXVTool** oGeometricalSet, unsigned char* ioFlag);
  HRESULT GetAllCGs(KVRIUnknownList** ioList, KVRIProduct* iProduct);
  HRESULT GetTTRSListOfElement(KVRBaseUnknown* iElement, KVRITTRSList** ioList,
                               unsigned char* oFound);
  HRESULT GetCGOfElement(KVRITTRS* iTTRS, KVRITPSCGFeature** oCG);
  HRESULT CreatePointCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRISpecObject** oCG,
                        KVRQDMCGType iType, unsigned char* ioFlag, int iReuseMode);
  HRESULT CreateAxisCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRISpecObject** oCG,
                       KVRQDMCGType iType, unsigned char* ioFlag, int iReuseMode);
  HRESULT CreatePlaneCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRISpecObject** oCG,
                        KVRQDMCGType iType, unsigned char* oCreated, int iReuseMode);
  HRESULT CreateCircleCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRISpecObject* iReference,
                         KVRISpecObject** oCG, KVRQDMCGType iType, unsigned char* ioFlag,
                         int iReuseMode);
  HRESULT CreateCylinderCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRITTRS* iReference,
                           KVRISpecObject** oCG, KVRQDMCGType iType, unsigned char* ioFlag,
                           int iReuseMode);
  HRESULT CreateCGFromTwoElements(KVRITTRS* iFirst, KVRBaseUnknown* iContext,
                                  KVRISpecObject** oCG, KVRQDMCGType iType,
                                  unsigned char* ioFlag, int iReuseMode, KVRBaseUnknown* iSecond);
  HRESULT CreateElementsThreadCG(KVRBaseUnknown* iElement, KVRITTRS* iElementTTRS,
                                 KVRBaseUnknown* iContext, KVRISpecObject** oCG,
                                 KVRQDMCGType iType, unsigned char* ioFlag, int iReuseMode);
  HRESULT CreateElementsThreadCGForFeature(KVRBaseUnknown* iElement, KVRITTRS* iElementTTRS,
                                           KVRBaseUnknown* iContext, KVRISpecObject** oCG,
                                           int iValue, unsigned char* oFound, int iMode);
  HRESULT GetConstructedGeomManager(KVRBaseUnknown* iContext, IUnknown** oManager);
  HRESULT CheckConstructedGeomManager(KVRBaseUnknown* iContext);
  HRESULT GetPartContainers(KVRIProduct* iProduct, KVRRawCollPV* oContainers,
                            unsigned char* oIsPart);
  HRESULT GetCGTypeFromGeometry(KVRBaseUnknown* iGeometry, KVRQDMCGType* oType);
  HRESULT GetGeometricFactory(KVRITPSCGFeature* iCG, KVRGeoFactory** oFactory,
                              unsigned char* oCreated);
  HRESULT GetThreadCharacteristics(KVRITPSCGFeature* iCG, KVRITTRS* iTTRS, double* oSizeValue,
                                   double* oDepth, double* oSecondSizeValue,
                                   KVRMathPoint* oMiddle, KVRMathDirection* oDirection,
                                   KVRMathPoint* oOrigin, KVRMathPoint* oEnd);
  HRESULT SetCGAxis(KVRITPSCGFeature* iCG, const double iPoint[3], const double iDirection[3],
                    double* iValue, KVRITTRS* iTTRS);
  HRESULT FilterCGType(const KVRQDMCGType* iType, KVRQDMCGType* oType);
  HRESULT GetTTRSOfCG(KVRITPSCGFeature* iCG, KVRBaseUnknown* iContext, KVRITTRS** oTTRS);
  HRESULT FindElementsThreadCG(KVRBaseUnknown* iElement, KVRITTRS* iElementTTRS,
                               KVRBaseUnknown* iContext, KVRIQDMSet* iSet, KVRISpecObject** oCG,
                               unsigned char* oFound);
  HRESULT GetThreadInfoFromPath(KVRPathElement* iPath, KVRBaseUnknown** oThreadable,
                                KVRBaseUnknown** oValue);
  HRESULT IsThreadRepresentedAsCircle(unsigned char* oCircle, KVRBaseUnknown* iElement);
  HRESULT IsThreadCircleRepresentationDefault();
  HRESULT CreateSpecialCGFromTTRS(KVRITTRS* iTTRS, KVRITTRS* iSecondTTRS,
                                  KVRBaseUnknown* iContext, KVRQDMCGType iType,
                                  KVRITPSCGFeature** oCG, unsigned char* oSupported,
                                  int iReuseMode);
  HRESULT CreateSpecialCG(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond,
                          KVRBaseUnknown* iContext, KVRISpecObject** oCG, KVRQDMCGType iType,
                          int iIgnored, int iReuseMode);
  HRESULT GetThreadStandard(KVRITPSCGFeature* iCG, KVRUnicodeString& oName,
                            KVRUnicodeString& oText, double* oValueA, unsigned int* oKind,
                            double* oValueB);

  // KVRITPSConstructedGeomServices: the creators above, handing the new constructed geometry
  // out as its element interface.
  HRESULT CreatePointFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRQDMCGType iType,
                              KVRITPSCGElement** oCG, unsigned char* oSupported);
  HRESULT CreateAxisFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRQDMCGType iType,
                             KVRITPSCGElement** oCG, unsigned char* oSupported);
  HRESULT CreateCircleFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRQDMCGType iType,
                               KVRBaseUnknown* iReference, KVRITPSCGElement** oCG,
                               unsigned char* oSupported);
  HRESULT CreatePlaneFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRQDMCGType iType,
                              KVRITPSCGElement** oCG, KVRRawCollPV* iParameters,
                              unsigned char* oSupported);
  HRESULT CreateCylinderFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRQDMCGType iType,
                                 KVRITPSCGElement** oCG, unsigned char* oSupported);

private:
  friend class TIEKVRICreateInstanceKVRTPSConstructedGeomServices;

  // What one creation method of the family does differently: the reuse check's TTRS and type,
  // the flag pointers, and its calls of the set's and of the part container's factory.
  struct CreationCall {
    KVRITTRS* ttrs;
    KVRQDMCGType type;
    int reuseMode;
    unsigned char* flag;
    unsigned char* created;
    std::function<HRESULT(KVRITPSCGFactory*, KVRBaseUnknown**)> setCall;
    std::function<HRESULT(KVRITPSCGContainerFactory*, KVRISpecObject**)> containerCall;
  };
  // What one from-TTRS creator does differently: its type range, its support query and its
  // creation call. writeOnlyWhenSupported: the supported flag stays untouched otherwise.
  struct FromTTRSCall {
    KVRITTRS* ttrs;
    KVRBaseUnknown* context;
    KVRQDMCGType type;
    KVRQDMCGType first;
    KVRQDMCGType last;
    bool extended;
    KVRRawCollPV* parameters;
    bool writeOnlyWhenSupported;
    std::function<HRESULT(KVRISpecObject**)> create;
  };
  // The list that CollectCGs fills, and the identities it already holds.
  struct CollectedCGs {
    explicit CollectedCGs(KVRIUnknownList* iList) : list(iList) {
      for (int i = 0, count = list ? list->Size() : 0; i < count; ++i)
        if (IUnknown_var item = list->At(i); item)
          held.insert(item.get());
    }
    KVRIUnknownList* list;
    std::unordered_set<IUnknown*> held;
  };

  // The given context, else the set manager's current one.
  HRESULT CurrentContext(KVRBaseUnknown* iContext, KVRBaseUnknown_var& oContext);
  // The CG manager of the context (or the current one) with the mode; null when none.
  KVRITPSCGManager_var FindCGManager(KVRBaseUnknown* iContext, int iMode, unsigned char* ioFlag);
  // The creation steps of GetOrCreateCGOpenBody.
  HRESULT CreateCGOpenBody(unsigned char iSetCurrent, KVRBaseUnknown* iContext,
                           KVRIPXVTool** oGeometricalSet, unsigned char* ioFlag);
  HRESULT CollectCGs(KVRBaseUnknown* iContext, CollectedCGs& ioCollected);
  HRESULT UpdateObject(KVRBaseUnknown* iObject);
  HRESULT FindReusableCG(KVRITTRS* iTTRS, KVRQDMCGType iType, KVRBaseUnknown_var& oFound,
                         unsigned char* oFoundFlag);
  // Whether the geometrical set of the TTRS's CG manager holds a constructed geometry whose own
  // TTRS list starts with iOwn.
  bool InGeometricalSetOfTTRS(KVRITTRS* iTTRS, KVRITTRS* iOwn);
  HRESULT RunCreation(KVRBaseUnknown* iContext, KVRISpecObject** oCG, const CreationCall& iCall);
  // Geometrical-set mode after the container's factory: the set, the update and the name.
  void PlaceInGeometricalSet(KVRISpecObject* iCG, KVRQDMCGType iType, unsigned char* ioFlag);
  HRESULT CreateFromTTRS(const FromTTRSCall& iCall, KVRITPSCGFeature** oCG,
                         unsigned char* oSupported);
  // The new constructed geometry as KVRITPSCGFeature, with its TTRS linked to the source TTRS.
  HRESULT FinishFromTTRS(HRESULT iCreation, KVRISpecObject* iCG, KVRITTRS* iSource,
                         KVRBaseUnknown* iContext, KVRITPSCGFeature** oCG);
  // Threads.
  HRESULT ResolveThreadable(const KVRBaseUnknown_var& iFeature, KVRBaseUnknown_var& oThreadable);
  HRESULT IsFaceOfThreadable(const KVRBaseUnknown_var& iSelection, KVRBaseUnknown* iThreadable);
  HRESULT RunThreadAnalysis(KVRBaseUnknown* iUserFeature, KVRBaseUnknown* iFather,
                            KVRBaseUnknown** oThreadable, KVRBaseUnknown** oValue);
  HRESULT CreateThreadCGParts(KVRBaseUnknown* iElement, KVRITTRS* iElementTTRS,
                              KVRBaseUnknown* iContext, KVRISpecObject** oCG);
  HRESULT SetUpThreadCGParts(KVRBaseUnknown* iElement, KVRITTRS* iElementTTRS,
                             KVRBaseUnknown* iContext, KVRISpecObject* iUpper,
                             KVRISpecObject* iLower, KVRISpecObject* iCylinder,
                             KVRISpecObject* iThread);
  HRESULT SetUpElementsThreadCGTTRS(KVRISpecObject* iCG, KVRBaseUnknown* iElement,
                                    KVRITTRS* iElementTTRS, KVRBaseUnknown* iContext);
  // Makes the three members in their order; one that cannot be made stays null.
  void CreateMembers();

  KVRITPSTTRSServices_var _TTRSServices;
  KVRIQDMServicesContainers_var _setManager;
  KVRITPSUIServices_var _TTRSFactoryComponent;
};
