// The constructed-geometry services (component 40): creation of constructed geometry from TTRS
// and elements, where it lives (annotation set or geometrical set of a part, fake part or fake
// product), and the queries that other libraries and the characteristic-geometry engine use.
// The methods stand in their interface order. Out pointers receive a reference for the caller.
// Two methods answer a truth value in the result: CheckConstructedGeomManager and
// IsThreadCircleRepresentationDefault give 1 or 0.
#pragma once

#include "cgeom/KVRQDMCGType.h"
#include "om/KVRHandler.h"
#include "system/KVRRawCollPV.h"
#include "tolerancing/KVRIQDMGeometry.h"
#include "vis/KVRShowAttribut.h"

// Forward declarations are enough for pointer and reference parameters; code that calls through
// one of these types must include its own header.
class KVRGeoFactory;
class KVRIPrtContainer;
class KVRIPXVTool;
class KVRIProduct;
class KVRIQDMSet;
class KVRISpecObject;
class KVRITTRS;
class KVRITTRSList;
class KVRIUnknownList;
class KVRMathDirection;
class KVRMathPoint;
class KVRPathElement;
class KVRUnicodeString;

// Other libraries call these methods by their position in the virtual table, so a method that is
// moved, inserted in the middle or given another signature breaks callers built against the
// present order.
class KVR_EXPORT KVRIQDMConstructedGeomServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMConstructedGeomServices, KVRBaseUnknown,
                             "{03E683BA-00DB-41DC-B788-8D210140376D}")
public:
  // 1-5: constructed geometry of a family made from a TTRS, with its own TTRS linked to it.
  virtual HRESULT CreatePointFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                      KVRQDMCGType iType, KVRITPSCGFeature** oCG,
                                      unsigned char* oSupported, int iReuseMode) = 0;
  // Takes types 6 to 11 and fails on others before the TTRS is asked. oSupported may be null; a
  // failure with 1 in it means that the type fits the TTRS but the creation went wrong.
  virtual HRESULT CreateAxisFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                     KVRQDMCGType iType, KVRITPSCGFeature** oCG,
                                     unsigned char* oSupported, int iReuseMode) = 0;
  // Takes types 20, 21 and 30. The first input of iReference must be iTTRS itself. There is no
  // reuse mode, because a success gives a new circle.
  virtual HRESULT CreateCircleFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                       KVRQDMCGType iType, KVRITPSCGFeature* iReference,
                                       KVRITPSCGFeature** oCG, unsigned char* oSupported) = 0;
  // iParameters is read for type 16 alone: its first entry points at a double, the angle in
  // radians, which stays the caller's.
  virtual HRESULT CreatePlaneFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                      KVRQDMCGType iType, KVRITPSCGFeature** oCG,
                                      KVRRawCollPV* iParameters, unsigned char* oSupported,
                                      int iReuseMode) = 0;
  // Type 24 needs a composed TTRS, whose first component serves as the reference; the other
  // cylinder types work without one.
  virtual HRESULT CreateCylinderFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                         KVRQDMCGType iType, KVRITPSCGFeature** oCG,
                                         unsigned char* oSupported) = 0;
  // 6-12: the homes of constructed geometry.
  virtual HRESULT CreateCGFakeProduct(KVRISpecObject** oFakeProduct) = 0;
  // A null iFather stands for the current product.
  virtual HRESULT CreateCGFakePart(KVRIProduct* iFather, KVRISpecObject** oFakePart) = 0;
  // iMode 0 creates a missing fake product or fake part on the way to the container; other values
  // fail instead.
  virtual HRESULT GetCGContainer(KVRBaseUnknown* iContext, int iMode,
                                 KVRIPrtContainer** oContainer) = 0;
  // iProduct is the one held in place, iFather the product in which the constraint is made.
  virtual HRESULT FixCGInProduct(KVRIProduct* iProduct, KVRIProduct* iFather) = 0;
  virtual HRESULT SetCGShow(IUnknown* iObject, KVRShowAttribut* iShow) = 0;
  // iMode 0 creates the geometrical set when none is recorded, other values just look it up.
  // iSetCurrent and ioFlag matter only when a set is created.
  virtual HRESULT GetOrCreateCGOpenBody(unsigned char iSetCurrent, KVRBaseUnknown* iContext,
                                        int iMode, KVRIPXVTool** oGeometricalSet,
                                        unsigned char* ioFlag) = 0;
  // A null *ioList is replaced by a new list, a given one is added to. With iProduct null the
  // search covers the current part, or the current product and what lies below it.
  virtual HRESULT GetAllCGs(KVRIUnknownList** ioList, KVRIProduct* iProduct) = 0;
  // 13-14: TTRS and constructed geometry of an element.
  virtual HRESULT GetTTRSListOfElement(KVRBaseUnknown* iElement, KVRITTRSList** ioList,
                                       unsigned char* oFound) = 0;
  // Hands out the first constructed geometry met on the paths of the TTRS's support components.
  virtual HRESULT GetCGOfElement(KVRITTRS* iTTRS, KVRITPSCGFeature** oCG) = 0;
  // 15-22: creation of constructed-geometry features; iReuseMode 0 always creates, 1 gives back
  // an existing one of the same type on the same TTRS, any other value fails on one.
  virtual HRESULT CreatePointCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRISpecObject** oCG,
                                KVRQDMCGType iType, unsigned char* ioFlag, int iReuseMode) = 0;
  virtual HRESULT CreateAxisCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRISpecObject** oCG,
                               KVRQDMCGType iType, unsigned char* ioFlag, int iReuseMode) = 0;
  // oCreated may be null; it gets 0 when an existing plane is handed back.
  virtual HRESULT CreatePlaneCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext, KVRISpecObject** oCG,
                                KVRQDMCGType iType, unsigned char* oCreated, int iReuseMode) = 0;
  // iReference may be null for type 30 alone.
  virtual HRESULT CreateCircleCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                 KVRISpecObject* iReference, KVRISpecObject** oCG,
                                 KVRQDMCGType iType, unsigned char* ioFlag, int iReuseMode) = 0;
  // iReference goes to the factory together with a mark that is 1 for type 24 and 0 otherwise.
  virtual HRESULT CreateCylinderCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                   KVRITTRS* iReference, KVRISpecObject** oCG, KVRQDMCGType iType,
                                   unsigned char* ioFlag, int iReuseMode) = 0;
  // The result is hidden on success, whether new or reused. The search for a reusable one goes by
  // iFirst and iType.
  virtual HRESULT CreateCGFromTwoElements(KVRITTRS* iFirst, KVRBaseUnknown* iContext,
                                          KVRISpecObject** oCG, KVRQDMCGType iType,
                                          unsigned char* ioFlag, int iReuseMode,
                                          KVRBaseUnknown* iSecond) = 0;
  // A thread geometry that the annotation set already holds for this element is handed back
  // whatever iReuseMode says.
  virtual HRESULT CreateElementsThreadCG(KVRBaseUnknown* iElement, KVRITTRS* iElementTTRS,
                                         KVRBaseUnknown* iContext, KVRISpecObject** oCG,
                                         KVRQDMCGType iType, unsigned char* ioFlag,
                                         int iReuseMode) = 0;
  // Looks for a thread geometry that points at the element. When there is none it creates one if
  // iMode is 2, with iValue as its type, and fails otherwise.
  virtual HRESULT CreateElementsThreadCGForFeature(KVRBaseUnknown* iElement,
                                                   KVRITTRS* iElementTTRS,
                                                   KVRBaseUnknown* iContext,
                                                   KVRISpecObject** oCG, int iValue,
                                                   unsigned char* oFound, int iMode) = 0;
  // 23-27
  virtual HRESULT GetConstructedGeomManager(KVRBaseUnknown* iContext, IUnknown** oManager) = 0;
  // 1 selects geometrical-set mode, 0 set mode.
  virtual HRESULT CheckConstructedGeomManager(KVRBaseUnknown* iContext) = 0;
  // The pointers appended to oContainers carry a reference each, which the caller must release,
  // since the collection holds bare pointers.
  virtual HRESULT GetPartContainers(KVRIProduct* iProduct, KVRRawCollPV* oContainers,
                                    unsigned char* oIsPart) = 0;
  // Answers 0, 6, 12, 27 or 28, judged by the first geometry alone.
  virtual HRESULT GetCGTypeFromGeometry(KVRBaseUnknown* iGeometry, KVRQDMCGType* oType) = 0;
  // oCreated is written only when a new factory is made, so set it to 0 before the call.
  virtual HRESULT GetGeometricFactory(KVRITPSCGFeature* iCG, KVRGeoFactory** oFactory,
                                      unsigned char* oCreated) = 0;
  // 28-31
  virtual HRESULT GetThreadCharacteristics(KVRITPSCGFeature* iCG, KVRITTRS* iTTRS,
                                           double* oSizeValue, double* oDepth,
                                           double* oSecondSizeValue, KVRMathPoint* oMiddle,
                                           KVRMathDirection* oDirection, KVRMathPoint* oOrigin,
                                           KVRMathPoint* oEnd) = 0;
  // iValue is read, not written, and must be given. A null iTTRS stands for the first entry of
  // iCG's own TTRS list.
  virtual HRESULT SetCGAxis(KVRITPSCGFeature* iCG, const double iPoint[3],
                            const double iDirection[3], double* iValue, KVRITTRS* iTTRS) = 0;
  // The type itself when the filter lets it through, else 100.
  virtual HRESULT FilterCGType(const KVRQDMCGType* iType, KVRQDMCGType* oType) = 0;
  // Asks the factories of the context for a TTRS that has iCG as its single element.
  virtual HRESULT GetTTRSOfCG(KVRITPSCGFeature* iCG, KVRBaseUnknown* iContext,
                              KVRITTRS** oTTRS) = 0;
  // 32-38: threads and the special constructed geometry.
  virtual HRESULT FindElementsThreadCG(KVRBaseUnknown* iElement, KVRITTRS* iElementTTRS,
                                       KVRBaseUnknown* iContext, KVRIQDMSet* iSet,
                                       KVRISpecObject** oCG, unsigned char* oFound) = 0;
  // oThreadable gets the threadable feature and oValue the path that leads to it. iPath must pass
  // through a user feature whose "Threaded" parameter is not 0.
  virtual HRESULT GetThreadInfoFromPath(KVRPathElement* iPath, KVRBaseUnknown** oThreadable,
                                        KVRBaseUnknown** oValue) = 0;
  // A null iElement asks the annotation set of the current product.
  virtual HRESULT IsThreadRepresentedAsCircle(unsigned char* oCircle,
                                              KVRBaseUnknown* iElement) = 0;
  // 1 or 0.
  virtual HRESULT IsThreadCircleRepresentationDefault() = 0;
  // iType must be 31 and both TTRS must be given, else the answer is E_INVALIDARG.
  virtual HRESULT CreateSpecialCGFromTTRS(KVRITTRS* iTTRS, KVRITTRS* iSecondTTRS,
                                          KVRBaseUnknown* iContext, KVRQDMCGType iType,
                                          KVRITPSCGFeature** oCG, unsigned char* oSupported,
                                          int iReuseMode) = 0;
  // iFirst must be a TTRS, since the search for a reusable one goes by it. iIgnored is not read.
  virtual HRESULT CreateSpecialCG(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond,
                                  KVRBaseUnknown* iContext, KVRISpecObject** oCG,
                                  KVRQDMCGType iType, int iIgnored, int iReuseMode) = 0;
  // oName and oText are set to "NoStandard" and to empty text before the first test, so they are
  // defined on failure too. The three pointers may be null.
  virtual HRESULT GetThreadStandard(KVRITPSCGFeature* iCG, KVRUnicodeString& oName,
                                    KVRUnicodeString& oText, double* oValueA,
                                    unsigned int* oKind, double* oValueB) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMConstructedGeomServices);
