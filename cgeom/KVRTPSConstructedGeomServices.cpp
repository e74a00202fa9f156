#include "cgeom/KVRTPSConstructedGeomServices.h"

#include "om/KVRICreateInstance.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRComponentTables.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRIVisProperties.h"
#include "vis/KVRNotification.h"

namespace {

constexpr int kTPSTTRSServices = 1;
constexpr int kQDMSetManager = 23;
constexpr int kTPSTTRSFactoryComponent = 26;

// The element interface in which the smaller interface hands out constructed geometry.
constexpr IID kITPSCGElement = KVR_IID("{8C4CF0D0-CEE1-11D6-BEC6-000347C379C9}");

// The services as their main interface, asked of the object itself so that the smaller
// interface runs exactly what other libraries reach through component 40.
KVRIQDMConstructedGeomServices_var MainInterfaceOf(KVRBaseUnknown* iObject) {
  return KVRIQDMConstructedGeomServices_var(iObject);
}

// The new constructed geometry as its element interface into *oCG; E_FAIL when the creation
// failed or gave nothing.
HRESULT HandOutAsElement(HRESULT iCreation, KVRITPSCGFeature* iCG, KVRITPSCGElement** oCG) {
  if (FAILED(iCreation) || !iCG)
    return E_FAIL;
  return iCG->QueryInterface(kITPSCGElement, reinterpret_cast<void**>(oCG));
}

} // namespace

KVRTPSConstructedGeomServices::KVRTPSConstructedGeomServices() = default;

KVRTPSConstructedGeomServices::~KVRTPSConstructedGeomServices() = default;

void KVRTPSConstructedGeomServices::CreateMembers() {
  // The methods that need a missing member answer E_FAIL.
  if (FAILED(KVRTPSInstantiateComponent(kTPSTTRSServices, _TTRSServices.Out())))
    _TTRSServices = nullptr;
  if (FAILED(KVRQDMInstantiateComponent(kQDMSetManager, _setManager.Out())))
    _setManager = nullptr;
  if (FAILED(KVRTPSInstantiateComponent(kTPSTTRSFactoryComponent, _TTRSFactoryComponent.Out())))
    _TTRSFactoryComponent = nullptr;
}

// Creation from TTRS and the queries around it.

HRESULT KVRTPSConstructedGeomServices::CreatePointFromTTRS(KVRITTRS*, KVRBaseUnknown*,
                                                           KVRQDMCGType, KVRITPSCGFeature**,
                                                           unsigned char*, int) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreateAxisFromTTRS(KVRITTRS*, KVRBaseUnknown*,
                                                          KVRQDMCGType, KVRITPSCGFeature**,
                                                          unsigned char*, int) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreateCircleFromTTRS(KVRITTRS*, KVRBaseUnknown*,
                                                            KVRQDMCGType, KVRITPSCGFeature*,
                                                            KVRITPSCGFeature**, unsigned char*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreatePlaneFromTTRS(KVRITTRS*, KVRBaseUnknown*,
                                                           KVRQDMCGType, KVRITPSCGFeature**,
                                                           KVRRawCollPV*, unsigned char*, int) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreateCylinderFromTTRS(KVRITTRS*, KVRBaseUnknown*,
                                                              KVRQDMCGType, KVRITPSCGFeature**,
                                                              unsigned char*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::GetTTRSListOfElement(KVRBaseUnknown*, KVRITTRSList**,
                                                            unsigned char*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::GetCGOfElement(KVRITTRS*, KVRITPSCGFeature**) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::GetCGTypeFromGeometry(KVRBaseUnknown*, KVRQDMCGType*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::SetCGAxis(KVRITPSCGFeature*, const double[3],
                                                 const double[3], double*, KVRITTRS*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::FilterCGType(const KVRQDMCGType* iType,
                                                    KVRQDMCGType* oType) {
  if (!oType)
    return E_FAIL;
  *oType = KVRQDMCGUnset;
  if (iType && KVRQDMIsFilteredCGType(*iType))
    *oType = *iType;
  return S_OK;
}

HRESULT KVRTPSConstructedGeomServices::GetTTRSOfCG(KVRITPSCGFeature*, KVRBaseUnknown*,
                                                   KVRITTRS**) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreateSpecialCGFromTTRS(KVRITTRS*, KVRITTRS*,
                                                               KVRBaseUnknown*, KVRQDMCGType,
                                                               KVRITPSCGFeature**,
                                                               unsigned char*, int) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreateSpecialCG(KVRBaseUnknown*, KVRBaseUnknown*,
                                                       KVRBaseUnknown*, KVRISpecObject**,
                                                       KVRQDMCGType, int, int) {
  return E_NOTIMPL;
}

// Where constructed geometry lives.

HRESULT KVRTPSConstructedGeomServices::CreateCGFakeProduct(KVRISpecObject**) { return E_NOTIMPL; }

HRESULT KVRTPSConstructedGeomServices::CreateCGFakePart(KVRIProduct*, KVRISpecObject**) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::GetCGContainer(KVRBaseUnknown*, int, KVRIPrtContainer**) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::FixCGInProduct(KVRIProduct*, KVRIProduct*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::SetCGShow(IUnknown* iObject, KVRShowAttribut* iShow) {
  // A missing show state is refused like a missing object: there is nothing to apply.
  if (!iObject || !iShow)
    return E_FAIL;
  KVRIVisProperties_var properties(iObject);
  KVRIModelEvents_var dispatcher(iObject);
  if (!properties || !dispatcher)
    return E_FAIL;
  KVRVisPropertiesValues values;
  values.SetShowAttr(*iShow);
  properties->SetPropertiesAtt(values, KVRVisPropertyShow);
  // The visualisation learns the new state from the model events of the object itself.
  KVRModifyShowAttribut notification(properties->GetImpl(), *iShow, 1, 0);
  dispatcher->Dispatch(notification);
  return S_OK;
}

HRESULT KVRTPSConstructedGeomServices::GetOrCreateCGOpenBody(unsigned char, KVRBaseUnknown*, int,
                                                             KVRIPXVTool**, unsigned char*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::GetAllCGs(KVRIUnknownList**, KVRIProduct*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::GetConstructedGeomManager(KVRBaseUnknown*, IUnknown**) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::GetPartContainers(KVRIProduct*, KVRRawCollPV*,
                                                         unsigned char*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::GetGeometricFactory(KVRITPSCGFeature*, KVRGeoFactory**,
                                                           unsigned char*) {
  return E_NOTIMPL;
}

// Creation of constructed-geometry features.

HRESULT KVRTPSConstructedGeomServices::CreatePointCG(KVRITTRS*, KVRBaseUnknown*,
                                                     KVRISpecObject**, KVRQDMCGType,
                                                     unsigned char*, int) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreateAxisCG(KVRITTRS*, KVRBaseUnknown*, KVRISpecObject**,
                                                    KVRQDMCGType, unsigned char*, int) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreatePlaneCG(KVRITTRS*, KVRBaseUnknown*,
                                                     KVRISpecObject**, KVRQDMCGType,
                                                     unsigned char*, int) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreateCircleCG(KVRITTRS*, KVRBaseUnknown*,
                                                      KVRISpecObject*, KVRISpecObject**,
                                                      KVRQDMCGType, unsigned char*, int) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreateCylinderCG(KVRITTRS*, KVRBaseUnknown*, KVRITTRS*,
                                                        KVRISpecObject**, KVRQDMCGType,
                                                        unsigned char*, int) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreateCGFromTwoElements(KVRITTRS*, KVRBaseUnknown*,
                                                               KVRISpecObject**, KVRQDMCGType,
                                                               unsigned char*, int,
                                                               KVRBaseUnknown*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreateElementsThreadCG(KVRBaseUnknown*, KVRITTRS*,
                                                              KVRBaseUnknown*, KVRISpecObject**,
                                                              KVRQDMCGType, unsigned char*, int) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CreateElementsThreadCGForFeature(
    KVRBaseUnknown*, KVRITTRS*, KVRBaseUnknown*, KVRISpecObject**, int, unsigned char*, int) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::CheckConstructedGeomManager(KVRBaseUnknown*) {
  return E_NOTIMPL;
}

// Threads.

HRESULT KVRTPSConstructedGeomServices::GetThreadCharacteristics(
    KVRITPSCGFeature*, KVRITTRS*, double*, double*, double*, KVRMathPoint*, KVRMathDirection*,
    KVRMathPoint*, KVRMathPoint*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::FindElementsThreadCG(KVRBaseUnknown*, KVRITTRS*,
                                                            KVRBaseUnknown*, KVRIQDMSet*,
                                                            KVRISpecObject**, unsigned char*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::GetThreadInfoFromPath(KVRPathElement*, KVRBaseUnknown**,
                                                             KVRBaseUnknown**) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::IsThreadRepresentedAsCircle(unsigned char*,
                                                                   KVRBaseUnknown*) {
  return E_NOTIMPL;
}

HRESULT KVRTPSConstructedGeomServices::IsThreadCircleRepresentationDefault() { return E_NOTIMPL; }

HRESULT KVRTPSConstructedGeomServices::GetThreadStandard(KVRITPSCGFeature*, KVRUnicodeString&,
                                                         KVRUnicodeString&, double*,
                                                         unsigned int*, double*) {
  return E_NOTIMPL;
}

// The smaller interface.

HRESULT KVRTPSConstructedGeomServices::CreatePointFromTTRS(KVRITTRS* iTTRS,
                                                           KVRBaseUnknown* iContext,
                                                           KVRQDMCGType iType,
                                                           KVRITPSCGElement** oCG,
                                                           unsigned char* oSupported) {
  KVRIQDMConstructedGeomServices_var services = MainInterfaceOf(this);
  if (!services || !oCG)
    return E_FAIL;
  KVRITPSCGFeature_var created;
  const HRESULT result =
      services->CreatePointFromTTRS(iTTRS, iContext, iType, created.OutTyped(), oSupported, 0);
  return HandOutAsElement(result, created, oCG);
}

HRESULT KVRTPSConstructedGeomServices::CreateAxisFromTTRS(KVRITTRS* iTTRS,
                                                          KVRBaseUnknown* iContext,
                                                          KVRQDMCGType iType,
                                                          KVRITPSCGElement** oCG,
                                                          unsigned char* oSupported) {
  KVRIQDMConstructedGeomServices_var services = MainInterfaceOf(this);
  if (!services || !oCG)
    return E_FAIL;
  KVRITPSCGFeature_var created;
  const HRESULT result =
      services->CreateAxisFromTTRS(iTTRS, iContext, iType, created.OutTyped(), oSupported, 0);
  return HandOutAsElement(result, created, oCG);
}

HRESULT KVRTPSConstructedGeomServices::CreateCircleFromTTRS(KVRITTRS* iTTRS,
                                                            KVRBaseUnknown* iContext,
                                                            KVRQDMCGType iType,
                                                            KVRBaseUnknown* iReference,
                                                            KVRITPSCGElement** oCG,
                                                            unsigned char* oSupported) {
  // Only the intersecting circle is built without a reference constructed geometry.
  if (!iReference && iType != KVRQDMCGIntersectingCircle)
    return E_FAIL;
  KVRIQDMConstructedGeomServices_var services = MainInterfaceOf(this);
  if (!services || !oCG)
    return E_FAIL;
  KVRITPSCGFeature_var reference(iReference);
  KVRITPSCGFeature_var created;
  const HRESULT result = services->CreateCircleFromTTRS(iTTRS, iContext, iType, reference,
                                                        created.OutTyped(), oSupported);
  return HandOutAsElement(result, created, oCG);
}

HRESULT KVRTPSConstructedGeomServices::CreatePlaneFromTTRS(KVRITTRS* iTTRS,
                                                           KVRBaseUnknown* iContext,
                                                           KVRQDMCGType iType,
                                                           KVRITPSCGElement** oCG,
                                                           KVRRawCollPV* iParameters,
                                                           unsigned char* oSupported) {
  KVRIQDMConstructedGeomServices_var services = MainInterfaceOf(this);
  if (!services || !oCG)
    return E_FAIL;
  KVRITPSCGFeature_var created;
  const HRESULT result = services->CreatePlaneFromTTRS(iTTRS, iContext, iType, created.OutTyped(),
                                                       iParameters, oSupported, 0);
  return HandOutAsElement(result, created, oCG);
}

HRESULT KVRTPSConstructedGeomServices::CreateCylinderFromTTRS(KVRITTRS* iTTRS,
                                                              KVRBaseUnknown* iContext,
                                                              KVRQDMCGType iType,
                                                              KVRITPSCGElement** oCG,
                                                              unsigned char* oSupported) {
  KVRIQDMConstructedGeomServices_var services = MainInterfaceOf(this);
  if (!services || !oCG)
    return E_FAIL;
  KVRITPSCGFeature_var created;
  const HRESULT result =
      services->CreateCylinderFromTTRS(iTTRS, iContext, iType, created.OutTyped(), oSupported);
  return HandOutAsElement(result, created, oCG);
}

// The class factory: a new component with its three members.
class TIEKVRICreateInstanceKVRTPSConstructedGeomServices
    : public KVRTie<KVRICreateInstance, KVRTPSConstructedGeomServices> {
public:
  using KVRTie::KVRTie;
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_FAIL;
    *oPPV = nullptr;
    auto* services = new KVRTPSConstructedGeomServices;
    services->CreateMembers();
    *oPPV = static_cast<KVRBaseUnknown*>(services);
    return S_OK;
  }
};

class TIEKVRIQDMConstructedGeomServicesKVRTPSConstructedGeomServices
    : public KVRTie<KVRIQDMConstructedGeomServices, KVRTPSConstructedGeomServices> {
public:
  using KVRTie::KVRTie;
  HRESULT CreatePointFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                              KVRITPSCGFeature** d, unsigned char* e, int f) override {
    return Impl()->CreatePointFromTTRS(a, b, c, d, e, f);
  }
  HRESULT CreateAxisFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                             KVRITPSCGFeature** d, unsigned char* e, int f) override {
    return Impl()->CreateAxisFromTTRS(a, b, c, d, e, f);
  }
  HRESULT CreateCircleFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                               KVRITPSCGFeature* d, KVRITPSCGFeature** e,
                               unsigned char* f) override {
    return Impl()->CreateCircleFromTTRS(a, b, c, d, e, f);
  }
  HRESULT CreatePlaneFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                              KVRITPSCGFeature** d, KVRRawCollPV* e, unsigned char* f,
                              int g) override {
    return Impl()->CreatePlaneFromTTRS(a, b, c, d, e, f, g);
  }
  HRESULT CreateCylinderFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                                 KVRITPSCGFeature** d, unsigned char* e) override {
    return Impl()->CreateCylinderFromTTRS(a, b, c, d, e);
  }
  HRESULT CreateCGFakeProduct(KVRISpecObject** a) override {
    return Impl()->CreateCGFakeProduct(a);
  }
  HRESULT CreateCGFakePart(KVRIProduct* a, KVRISpecObject** b) override {
    return Impl()->CreateCGFakePart(a, b);
  }
  HRESULT GetCGContainer(KVRBaseUnknown* a, int b, KVRIPrtContainer** c) override {
    return Impl()->GetCGContainer(a, b, c);
  }
  HRESULT FixCGInProduct(KVRIProduct* a, KVRIProduct* b) override {
    return Impl()->FixCGInProduct(a, b);
  }
  HRESULT SetCGShow(IUnknown* a, KVRShowAttribut* b) override { return Impl()->SetCGShow(a, b); }
  HRESULT GetOrCreateCGOpenBody(unsigned char a, KVRBaseUnknown* b, int c, KVRIPXVTool** d,
                                unsigned char* e) override {
    return Impl()->GetOrCreateCGOpenBody(a, b, c, d, e);
  }
  HRESULT GetAllCGs(KVRIUnknownList** a, KVRIProduct* b) override {
    return Impl()->GetAllCGs(a, b);
  }
  HRESULT GetTTRSListOfElement(KVRBaseUnknown* a, KVRITTRSList** b, unsigned char* c) override {
    return Impl()->GetTTRSListOfElement(a, b, c);
  }
  HRESULT GetCGOfElement(KVRITTRS* a, KVRITPSCGFeature** b) override {
    return Impl()->GetCGOfElement(a, b);
  }
  HRESULT CreatePointCG(KVRITTRS* a, KVRBaseUnknown* b, KVRISpecObject** c, KVRQDMCGType d,
                        unsigned char* e, int f) override {
    return Impl()->CreatePointCG(a, b, c, d, e, f);
  }
  HRESULT CreateAxisCG(KVRITTRS* a, KVRBaseUnknown* b, KVRISpecObject** c, KVRQDMCGType d,
                       unsigned char* e, int f) override {
    return Impl()->CreateAxisCG(a, b, c, d, e, f);
  }
  HRESULT CreatePlaneCG(KVRITTRS* a, KVRBaseUnknown* b, KVRISpecObject** c, KVRQDMCGType d,
                        unsigned char* e, int f) override {
    return Impl()->CreatePlaneCG(a, b, c, d, e, f);
  }
  HRESULT CreateCircleCG(KVRITTRS* a, KVRBaseUnknown* b, KVRISpecObject* c, KVRISpecObject** d,
                         KVRQDMCGType e, unsigned char* f, int g) override {
    return Impl()->CreateCircleCG(a, b, c, d, e, f, g);
  }
  HRESULT CreateCylinderCG(KVRITTRS* a, KVRBaseUnknown* b, KVRITTRS* c, KVRISpecObject** d,
                           KVRQDMCGType e, unsigned char* f, int g) override {
    return Impl()->CreateCylinderCG(a, b, c, d, e, f, g);
  }
  HRESULT CreateCGFromTwoElements(KVRITTRS* a, KVRBaseUnknown* b, KVRISpecObject** c,
                                  KVRQDMCGType d, unsigned char* e, int f,
                                  KVRBaseUnknown* g) override {
    return Impl()->CreateCGFromTwoElements(a, b, c, d, e, f, g);
  }
  HRESULT CreateElementsThreadCG(KVRBaseUnknown* a, KVRITTRS* b, KVRBaseUnknown* c,
                                 KVRISpecObject** d, KVRQDMCGType e, unsigned char* f,
                                 int g) override {
    return Impl()->CreateElementsThreadCG(a, b, c, d, e, f, g);
  }
  HRESULT CreateElementsThreadCGForFeature(KVRBaseUnknown* a, KVRITTRS* b, KVRBaseUnknown* c,
                                           KVRISpecObject** d, int e, unsigned char* f,
                                           int g) override {
    return Impl()->CreateElementsThreadCGForFeature(a, b, c, d, e, f, g);
  }
  HRESULT GetConstructedGeomManager(KVRBaseUnknown* a, IUnknown** b) override {
    return Impl()->GetConstructedGeomManager(a, b);
  }
  HRESULT CheckConstructedGeomManager(KVRBaseUnknown* a) override {
    return Impl()->CheckConstructedGeomManager(a);
  }
  HRESULT GetPartContainers(KVRIProduct* a, KVRRawCollPV* b, unsigned char* c) override {
    return Impl()->GetPartContainers(a, b, c);
  }
  HRESULT GetCGTypeFromGeometry(KVRBaseUnknown* a, KVRQDMCGType* b) override {
    return Impl()->GetCGTypeFromGeometry(a, b);
  }
  HRESULT GetGeometricFactory(KVRITPSCGFeature* a, KVRGeoFactory** b, unsigned char* c) override {
    return Impl()->GetGeometricFactory(a, b, c);
  }
  HRESULT GetThreadCharacteristics(KVRITPSCGFeature* a, KVRITTRS* b, double* c, double* d,
                                   double* e, KVRMathPoint* f, KVRMathDirection* g,
                                   KVRMathPoint* h, KVRMathPoint* i) override {
    return Impl()->GetThreadCharacteristics(a, b, c, d, e, f, g, h, i);
  }
  HRESULT SetCGAxis(KVRITPSCGFeature* a, const double b[3], const double c[3], double* d,
                    KVRITTRS* e) override {
    return Impl()->SetCGAxis(a, b, c, d, e);
  }
  HRESULT FilterCGType(const KVRQDMCGType* a, KVRQDMCGType* b) override {
    return Impl()->FilterCGType(a, b);
  }
  HRESULT GetTTRSOfCG(KVRITPSCGFeature* a, KVRBaseUnknown* b, KVRITTRS** c) override {
    return Impl()->GetTTRSOfCG(a, b, c);
  }
  HRESULT FindElementsThreadCG(KVRBaseUnknown* a, KVRITTRS* b, KVRBaseUnknown* c, KVRIQDMSet* d,
                               KVRISpecObject** e, unsigned char* f) override {
    return Impl()->FindElementsThreadCG(a, b, c, d, e, f);
  }
  HRESULT GetThreadInfoFromPath(KVRPathElement* a, KVRBaseUnknown** b,
                                KVRBaseUnknown** c) override {
    return Impl()->GetThreadInfoFromPath(a, b, c);
  }
  HRESULT IsThreadRepresentedAsCircle(unsigned char* a, KVRBaseUnknown* b) override {
    return Impl()->IsThreadRepresentedAsCircle(a, b);
  }
  HRESULT IsThreadCircleRepresentationDefault() override {
    return Impl()->IsThreadCircleRepresentationDefault();
  }
  HRESULT CreateSpecialCGFromTTRS(KVRITTRS* a, KVRITTRS* b, KVRBaseUnknown* c, KVRQDMCGType d,
                                  KVRITPSCGFeature** e, unsigned char* f, int g) override {
    return Impl()->CreateSpecialCGFromTTRS(a, b, c, d, e, f, g);
  }
  HRESULT CreateSpecialCG(KVRBaseUnknown* a, KVRBaseUnknown* b, KVRBaseUnknown* c,
                          KVRISpecObject** d, KVRQDMCGType e, int f, int g) override {
    return Impl()->CreateSpecialCG(a, b, c, d, e, f, g);
  }
  HRESULT GetThreadStandard(KVRITPSCGFeature* a, KVRUnicodeString& b, KVRUnicodeString& c,
                            double* d, unsigned int* e, double* f) override {
    return Impl()->GetThreadStandard(a, b, c, d, e, f);
  }
};

class TIEKVRITPSConstructedGeomServicesKVRTPSConstructedGeomServices
    : public KVRTie<KVRITPSConstructedGeomServices, KVRTPSConstructedGeomServices> {
public:
  using KVRTie::KVRTie;
  HRESULT CreatePointFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                              KVRITPSCGElement** d, unsigned char* e) override {
    return Impl()->CreatePointFromTTRS(a, b, c, d, e);
  }
  HRESULT CreateAxisFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                             KVRITPSCGElement** d, unsigned char* e) override {
    return Impl()->CreateAxisFromTTRS(a, b, c, d, e);
  }
  HRESULT CreateCircleFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c, KVRBaseUnknown* d,
                               KVRITPSCGElement** e, unsigned char* f) override {
    return Impl()->CreateCircleFromTTRS(a, b, c, d, e, f);
  }
  HRESULT CreatePlaneFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                              KVRITPSCGElement** d, KVRRawCollPV* e, unsigned char* f) override {
    return Impl()->CreatePlaneFromTTRS(a, b, c, d, e, f);
  }
  HRESULT CreateCylinderFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                                 KVRITPSCGElement** d, unsigned char* e) override {
    return Impl()->CreateCylinderFromTTRS(a, b, c, d, e);
  }
};

KVR_IMPLEMENT_CLASS(KVRTPSConstructedGeomServices, Implementation, "KVRTPSConstructedGeomServices")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSConstructedGeomServices,
                        TIEKVRICreateInstanceKVRTPSConstructedGeomServices)
KVR_TIE_FORWARDER_ENTRY(KVRIQDMConstructedGeomServices, KVRTPSConstructedGeomServices,
                        TIEKVRIQDMConstructedGeomServicesKVRTPSConstructedGeomServices)
KVR_TIE_FORWARDER_ENTRY(KVRITPSConstructedGeomServices, KVRTPSConstructedGeomServices,
                        TIEKVRITPSConstructedGeomServicesKVRTPSConstructedGeomServices)
