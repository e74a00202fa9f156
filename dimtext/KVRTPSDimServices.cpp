#include "dimtext/KVRTPSDimServices.h"

#include "common/KVRAssertionReport.h"
#include "dimtext/KVRTPSSemanticDimBAULTextServices.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRRegistration.h"
#include "services/KVRIQDMServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPS.h"
#include "ttrs/KVRITTRSAdvanced.h"
#include "ttrs/KVRITTRSFeatureType.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/KVRTTRSStructServices.h"
#include "ttrs/KVRTTRSUtility.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kQDMGeneralServices = 56;

bool OneOf(int iValue, std::initializer_list<int> iValues) {
  return std::find(iValues.begin(), iValues.end(), iValue) != iValues.end();
}

// The first TTRS of an annotation's TTRS list; null without one.
KVRITTRS_var FirstTTRSOf(IUnknown* iAnnotation) {
  KVRITPS_var annotation = MakeBaseUnknownVar(iAnnotation);
  KVRITTRSList_var list;
  int count = 0;
  if (!annotation || FAILED(annotation->GetTTRS(list.OutTyped())) || !list ||
      FAILED(list->Count(&count)) || count < 1)
    return KVRITTRS_var();
  KVRITTRS_var ttrs;
  if (FAILED(list->Item(0, ttrs.OutTyped())))
    return KVRITTRS_var();
  return ttrs;
}

int SubTypeOf(const KVRBaseUnknown_var& iTTRS) {
  KVRITTRSAdvanced_var advanced(iTTRS);
  int subType = 0;
  if (advanced && FAILED(advanced->GetGeometrySubType(&subType)))
    subType = 0;
  return subType;
}

// The ASME flag of the object's set, as the general services give it.
bool IsAsmeObject(KVRBaseUnknown* iObject) {
  KVRIQDMServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(kQDMGeneralServices, services.Out())) || !services)
    return false;
  return services->IsAsmeOrAnsiStandard(iObject) != 0;
}

} // namespace

KVRTPSDimServices::KVRTPSDimServices() = default;
KVRTPSDimServices::~KVRTPSDimServices() = default;

bool KVRTPSDimServices::SizeInputs::Has(int iType) const {
  return std::find(FT.begin(), FT.end(), iType) != FT.end();
}

KVRTPSDimServices::SizeInputs KVRTPSDimServices::ReadSizeInputs(KVRITPSAdvDim* iDim) {
  SizeInputs in;
  if (!iDim)
    return in;
  iDim->GetDimensionType(&in.DT);
  iDim->GetDimensionSubType(&in.DU);
  KVRITTRS_var ttrs = FirstTTRSOf(iDim);
  if (!ttrs)
    return in;
  int invariance = 6;
  if (SUCCEEDED(ttrs->GetInvarianceClass(&invariance)))
    in.IC = invariance;
  in.CX = ttrs->GetCompositionKind() == 1 ? 1 : 0;
  if (KVRITTRSFeatureType_var types(ttrs); types) {
    KVRRawCollint codes;
    types->GetFeatureTypes(codes, IsAsmeObject(iDim) ? 1 : 0);
    for (int i = 1; i <= codes.Size(); ++i)
      in.FT.push_back(codes[i]);
  }
  KVRITTRSAdvanced_var advanced(ttrs);
  in.hasAdvanced = static_cast<bool>(advanced);
  in.G = SubTypeOf(ttrs);
  if (advanced) {
    in.classCode = [advanced]() {
      int code = 0;
      return SUCCEEDED(advanced->GetTypeCode(&code)) ? code : 0;
    };
    in.mask = [advanced]() {
      unsigned int bits = 0;
      return SUCCEEDED(advanced->GetGeometryBits(&bits)) ? bits : 0u;
    };
  }
  if (in.CX == 1) {
    KVRListValKVRBaseUnknown_var components;
    if (SUCCEEDED(KVRTTRSStructServices::GetComponentsList(ttrs, 0, components)) &&
        components.Size() >= 2) {
      in.G1 = SubTypeOf(components[1]);
      in.G2 = SubTypeOf(components[2]);
    }
  }
  auto members = std::make_shared<KVRListValKVRBaseUnknown_var>();
  ttrs->GetComponents(*members);
  in.sameGender = [members] { return KVRTTRSUtility::AreSameGender(*members) != 0; };
  in.spheresSameRadius = [members] {
    return KVRTTRSUtility::AreSpheresWithSameRadius(*members) != 0;
  };
  in.cylindersSameDiameter = [members] {
    return KVRTTRSUtility::AreCylindersWithSameDiameter(*members) != 0;
  };
  in.circlesSameDiameter = [members] {
    return KVRTTRSUtility::AreCirclesWithSameDiameter(*members) != 0;
  };
  in.toriSameMajor = [members] {
    return KVRTTRSUtility::AreToriWithSameHighDiameter(*members, 0) != 0;
  };
  in.toriSameMinor = [members] {
    return KVRTTRSUtility::AreToriWithSameMinorDiameter(*members, 0) != 0;
  };
  const std::vector<int> types = in.FT;
  in.coplanar = [ttrs, types] { return AreComponentsCoplanar(ttrs.get(), types); };
  return in;
}

void KVRTPSDimServices::ClassifySize(const SizeInputs& in, int& oSize, int& oSub) {
  oSize = 0;
  oSub = 0;
  const int IC = in.IC, CX = in.CX, G = in.G, G1 = in.G1, G2 = in.G2, DT = in.DT, DU = in.DU;
  auto has = [&in](int iType) { return in.Has(iType); };
  auto set = [&](int iSize, int iSub) {
    oSize = iSize;
    oSub = iSub;
  };
  if (DU == 2) {
    if (IC == 0 && (has(20) || has(29)))
      return set(19, CX == 0 && has(29) && G == 2 ? 41 : CX == 1 && has(20) ? 43 : 42);
    if (OneOf(IC, {0, 4, 5}) && has(46))
      return set(19, 44);
    if (IC == 1 && (has(24) || has(31)))
      return set(20, CX == 0 && has(31) && G == 8 ? 47
                     : CX == 0 && has(24)         ? 48
                     : CX == 1 && has(24)         ? 49
                                                  : 0);
    if (OneOf(IC, {1, 3, 5}) && has(50))
      return set(20, 50);
    if (IC == 4 && CX == 0 && has(32)) {
      if (G == 3)
        set(21, 53);
      else if (G == 4 && DT == 1)
        set(22, 59);
      else if (G == 4 && DT == 3)
        set(23, 65);
      return;
    }
    if (IC == 4 && has(26))
      return set(21, CX == 1 ? 55 : 54);
    if (OneOf(IC, {4, 5}) && has(52))
      return set(21, 56);
    if (IC == 4 && has(28))
      return DT == 3 ? set(23, CX == 1 ? 67 : 66) : set(22, CX == 1 ? 61 : 60);
    if (OneOf(IC, {4, 5}) && has(54))
      return DT == 3 ? set(23, 68) : set(22, 62);
    if (IC == 5 && CX == 0 && (has(84) || has(34))) {
      if (G == 21)
        set(24, has(34) ? 72 : 71);
      else if (G == 18)
        set(24, has(34) ? 74 : 73);
      return;
    }
    if (!OneOf(IC, {0, 1, 3, 4, 5}))
      return;
    if (has(45) && in.hasAdvanced && in.sameGender()) {
      const unsigned int M = in.mask();
      if ((M & 8u) && in.spheresSameRadius())
        set(19, G == 2 ? 46 : 45);
      else if ((M & 0x80u) && in.cylindersSameDiameter())
        set(20, G == 8 ? 52 : 51);
      else if ((M & 0x1000u) && in.circlesSameDiameter())
        set(21, G == 3 ? 58 : 57);
      else if (M & 0x80000u) {
        if (DT == 1 && in.toriSameMajor())
          set(22, G == 4 ? 64 : 63);
        else if (DT == 3 && in.toriSameMinor())
          set(23, G == 4 ? 70 : 69);
      }
    }
    return;
  }
  if (CX == 1 && has(86)) {
    switch (IC) {
    case 0:
      return set(1, 0);
    case 1:
      return set(2, 0);
    case 4:
      if (G1 == G2 && OneOf(G1, {3, 4, 5, 6}))
        set(G1 == 5 ? 3 : G1 == 4 ? 4 : G1 == 3 ? 5 : 6, 0);
      return;
    case 3:
      return set(7, 0);
    case 5:
      return set(8, 0);
    default:
      break;
    }
  }
  if (IC == 3 && CX != 1)
    return;
  if ((IC == 0 && (has(20) || has(29))) || (OneOf(IC, {0, 4, 5}) && has(46)))
    return set(9, CX == 0 && G == 2 && has(29) ? 1
                  : CX == 0 && has(20)         ? 2
                  : CX == 1 && has(20)         ? 3
                  : has(46)                    ? 4
                                               : 0);
  if (CX == 1 && ((IC == 2 && (has(35) || has(42))) || (OneOf(IC, {2, 3, 5}) && has(55)))) {
    if (has(35))
      return set(10, 5);
    if (has(42))
      return set(10, in.classCode() == 222 && G1 == 7 && G2 == 7 ? 6 : 0);
    if (OneOf(IC, {3, 5}))
      return set(10, 7);
    return set(10, in.coplanar() ? 8 : 9);
  }
  if ((IC == 1 && (has(24) || has(31))) || (CX == 1 && OneOf(IC, {1, 3, 5}) && has(50)))
    return set(11, CX == 0 && has(24)           ? 11
                   : CX == 0 && G == 8 && has(31) ? 10
                   : CX == 1 && has(24)           ? 12
                                                  : 13);
  if ((IC == 4 && has(26)) || (OneOf(IC, {4, 5}) && CX == 1 && has(52)))
    return set(12, CX == 0 && has(26) ? 15 : CX == 1 && has(26) ? 16 : 17);
  if ((IC == 4 && has(28)) || (OneOf(IC, {4, 5}) && CX == 1 && has(54))) {
    const int offset = CX == 0 && has(28) ? 0 : CX == 1 && has(28) ? 1 : 2;
    if (DT == 3 && DU == 1)
      set(14, 23 + offset);
    else if (DT == 1 && DU == 1)
      set(13, 19 + offset);
    return;
  }
  if (CX == 1 && ((IC == 3 && (has(37) || has(57))) || (IC == 5 && has(57)))) {
    if (has(37))
      return set(15, 26);
    if (IC == 3)
      return set(15, in.coplanar() ? 28 : 29);
    return set(15, 30);
  }
  if (IC == 5 && CX == 0 && has(84))
    return set(16, 40);
  if ((IC == 4 && has(27)) || (OneOf(IC, {4, 5}) && CX == 1 && has(53)))
    return set(17, CX == 0 && has(27) ? 32 : CX == 1 && has(27) ? 33 : 34);
  if (CX == 1 && ((IC == 3 && (has(36) || has(56))) || (IC == 5 && has(56)))) {
    if (has(36))
      return set(18, 35);
    if (IC == 3)
      return set(18, in.coplanar() ? 37 : 38);
    return set(18, 39);
  }
  if (CX != 1) {
    if (CX == 0 && IC == 4 && has(32)) {
      if (G == 3)
        set(12, 14);
      else if (G == 4)
        DT == 3 ? set(14, 22) : set(13, 18);
      else if (G == 5)
        set(17, 31);
    }
    return;
  }
  if (IC == 3 && has(42)) {
    const int code = in.classCode();
    if ((code == 223 || code == 220) && G1 == 7 && G2 == 7)
      set(18, 36);
    else if (code == 332 && ((G1 == 20 && G2 == 20) || (G1 == 8 && G2 == 8)))
      set(15, 27);
  }
}

void KVRTPSDimServices::GetSizeFeatureKind(KVRITPSAdvDim* iDim, KVRTPSSizeCase& oSizeCase,
                                           KVRTPSSubSizeCase& oSubSizeCase) {
  if (!iDim)
    return;
  int size = 0, sub = 0;
  ClassifySize(ReadSizeInputs(iDim), size, sub);
  oSizeCase = static_cast<KVRTPSSizeCase>(size);
  oSubSizeCase = static_cast<KVRTPSSubSizeCase>(sub);
}

int KVRTPSDimServices::SizeClassOfDimension(KVRITPSAdvDim* iDim) {
  int size = 0, sub = 0;
  if (iDim)
    ClassifySize(ReadSizeInputs(iDim), size, sub);
  return KVRTPSSizeClassOf(size);
}

HRESULT KVRTPSDimServices::GetTTRSOfTPS(KVRBaseUnknown* iAnnotation, KVRITTRS_var& oTTRS) {
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iAnnotation);
  KVRITPS_var annotation(object);
  KVRITTRSList_var list;
  if (!annotation || FAILED(annotation->GetTTRS(list.OutTyped())) || !list)
    return E_FAIL;
  KVRITTRS_var ttrs;
  const HRESULT result = list->Item(0, ttrs.OutTyped());
  if (SUCCEEDED(result))
    oTTRS = ttrs;
  return result;
}

KVRBoolean KVRTPSDimServices::IsSizeFeatureKindSupported(KVRITPSAdvDim* iDim,
                                                         KVRTPSSizeCase iSizeCase) {
  if (!iDim)
    return 0;
  int size = iSizeCase;
  if (size == 0) {
    KVRTPSSizeCase found = KVRTPSSizeCaseNone;
    KVRTPSSubSizeCase sub = KVRTPSSubSizeCaseNone;
    GetSizeFeatureKind(iDim, found, sub);
    size = found;
  }
  return OneOf(size, {1, 2, 3, 4, 5, 6, 7, 10, 15}) ? 1 : 0;
}

// Methods whose Parts are not built yet.
void KVRTPSDimServices::GetFeatureCounts(KVRITPSAdvDim*, KVRTPSSubSizeCase, int&, int&,
                                         KVRRawCollint&) {}
HRESULT KVRTPSDimServices::GetVSlotLengthsAndAngles(KVRITPSAdvDim*, double&, double&, double&,
                                                    double&) {
  return E_NOTIMPL;
}
HRESULT KVRTPSDimServices::GetPlanarComponentGroups(KVRITPSAdvDim*, KVRListValKVRBaseUnknown_var&,
                                                    KVRListValKVRBaseUnknown_var&) {
  return E_NOTIMPL;
}
HRESULT KVRTPSDimServices::GetAxialComponentGroups(KVRITPSAdvDim*, KVRListValKVRBaseUnknown_var&,
                                                   KVRListValKVRBaseUnknown_var&) {
  return E_NOTIMPL;
}
KVRBoolean KVRTPSDimServices::IsTTRSValidForFeatureKind(KVRTPSSizeCase, KVRITTRS*, KVRITTRS*,
                                                        KVRBoolean) {
  return 0;
}
KVRBoolean KVRTPSDimServices::IsTTRSOrientationValidForFeatureKind(KVRTPSSizeCase, int, KVRITTRS*,
                                                                   KVRITTRS*, KVRBoolean) {
  return 0;
}
int KVRTPSDimServices::GetCircleFromEdge(const KVRBaseUnknown_var&, KVRMathLine&, double&,
                                         KVRMathPoint&) {
  return -1;
}
HRESULT KVRTPSDimServices::CreateBodyFromTTRS(KVRGeoFactory*, KVRITTRS*, KVRBody**) {
  return E_NOTIMPL;
}
HRESULT KVRTPSDimServices::CreateBodyFromPlane(KVRGeoFactory*, KVRITTRS*, const KVRMathPlane&,
                                               KVRBody**) {
  return E_NOTIMPL;
}
HRESULT KVRTPSDimServices::GetIntersectionWireFrameBody(KVRGeoFactory*, KVRBody*, KVRBody*,
                                                        KVRBody**) {
  return E_NOTIMPL;
}
bool KVRTPSDimServices::AreComponentsCoplanar(KVRITTRS*, const std::vector<int>&) { return false; }


KVRUnicodeString KVRTPSDimServices::BuildRepetitionText(KVRTPSSubSizeCase, int,
                                                        KVRTPSCTorCFModifierType) {
  return KVRUnicodeString();
}
KVRUnicodeString KVRTPSDimServices::GetFOSUFLabel(KVRTPSSubSizeCase, int, const KVRRawCollint&,
                                                  KVRTPSUFModifierType) {
  return KVRUnicodeString();
}
KVRBoolean KVRTPSDimServices::GetSemanticSizeRuleName(KVRITPSAdvDim*, const KVRBaseUnknown_var&,
                                                      int*, KVRString*) {
  return 0;
}
KVRBoolean KVRTPSDimServices::AreFeatureCountsRegular(const KVRRawCollint&, KVRBoolean) {
  return 0;
}

void KVRTPSDimServices::GetSizeModifierForFeature(KVRITPSAdvDim*, KVRBoolean&, int&, int&,
                                                  int&) {}
void KVRTPSDimServices::ConvertSizeModifierForFeature(KVRITPSAdvDim*, int, int, const KVRBoolean*,
                                                      KVRTPSDimensionValueType, KVRTPSSingleLimit,
                                                      KVRBoolean, KVRBoolean&, int&, int&, int&) {}
HRESULT KVRTPSDimServices::UpdateISOSizeModifiersForFeature(KVRITPSAdvDim*) { return E_NOTIMPL; }
HRESULT KVRTPSDimServices::SetISOSizeModifiersUndefined(KVRITPSAdvDim*) { return E_NOTIMPL; }
HRESULT KVRTPSDimServices::ResetISOSizeModifiers(KVRITPSAdvDim*) { return E_NOTIMPL; }
void KVRTPSDimServices::RefreshNumericalToleranceValues(KVRITPSAdvDim*) {}
KVRBoolean KVRTPSDimServices::IsSizeModifierApplicable(KVRITPSAdvDim*, KVRBoolean,
                                                       KVRTPSSubSizeCase) {
  return 0;
}
void KVRTPSDimServices::UpdateDimFOSAttrOnASMEToISOStdSwitch(KVRITPSAdvDim*) {}
void KVRTPSDimServices::UpdateDimFOSAttrOnISOToASMEStdSwitch(KVRITPSAdvDim*) {}
KVRBoolean KVRTPSDimServices::UpdateISOSizeModifiersOnSetChange(KVRBaseUnknown*, KVRBaseUnknown*) {
  return 1;
}
KVRUnicodeString KVRTPSDimServices::GetEnumCorrespondingModString(int iCode) {
  KVRTPSSemanticDimBAULTextServices services(nullptr);
  return services.GetEnumCorrespondingModString(iCode);
}
HRESULT KVRTPSDimServices::UpdatedDimAttributeValuesForAddDimRep(KVRBaseUnknown*) {
  return E_NOTIMPL;
}
HRESULT KVRTPSDimServices::UpdatedDimAttributeValuesForAddDRT2Description(KVRBaseUnknown*) {
  return E_NOTIMPL;
}
HRESULT KVRTPSDimServices::TransferISOSizeModifiers(const KVRBaseUnknown_var&, KVRITPSAdvDim*,
                                                    KVRITPSAdvDim*, int, KVRBoolean, const int&,
                                                    const int&) {
  return E_NOTIMPL;
}

// The class factory and the forwarder of KVRIQDMDimServices.
class TIEKVRICreateInstanceKVRTPSDimServices
    : public KVRTie<KVRICreateInstance, KVRTPSDimServices> {
public:
  using KVRTie::KVRTie;
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_FAIL;
    *oPPV = static_cast<KVRBaseUnknown*>(new KVRTPSDimServices);
    return S_OK;
  }
};

class TIEKVRIQDMDimServicesKVRTPSDimServices
    : public KVRTie<KVRIQDMDimServices, KVRTPSDimServices> {
public:
  using KVRTie::KVRTie;
  void GetSizeFeatureKind(KVRITPSAdvDim* a, KVRTPSSizeCase& b, KVRTPSSubSizeCase& c) override {
    Impl()->GetSizeFeatureKind(a, b, c);
  }
  void GetFeatureCounts(KVRITPSAdvDim* a, KVRTPSSubSizeCase b, int& c, int& d,
                        KVRRawCollint& e) override {
    Impl()->GetFeatureCounts(a, b, c, d, e);
  }
  HRESULT GetVSlotLengthsAndAngles(KVRITPSAdvDim* a, double& b, double& c, double& d,
                                   double& e) override {
    return Impl()->GetVSlotLengthsAndAngles(a, b, c, d, e);
  }
  KVRUnicodeString BuildRepetitionText(KVRTPSSubSizeCase a, int b,
                                       KVRTPSCTorCFModifierType c) override {
    return Impl()->BuildRepetitionText(a, b, c);
  }
  KVRUnicodeString GetFOSUFLabel(KVRTPSSubSizeCase a, int b, const KVRRawCollint& c,
                                 KVRTPSUFModifierType d) override {
    return Impl()->GetFOSUFLabel(a, b, c, d);
  }
  KVRBoolean GetSemanticSizeRuleName(KVRITPSAdvDim* a, const KVRBaseUnknown_var& b, int* c,
                                     KVRString* d) override {
    return Impl()->GetSemanticSizeRuleName(a, b, c, d);
  }
  HRESULT GetPlanarComponentGroups(KVRITPSAdvDim* a, KVRListValKVRBaseUnknown_var& b,
                                   KVRListValKVRBaseUnknown_var& c) override {
    return Impl()->GetPlanarComponentGroups(a, b, c);
  }
  HRESULT GetAxialComponentGroups(KVRITPSAdvDim* a, KVRListValKVRBaseUnknown_var& b,
                                  KVRListValKVRBaseUnknown_var& c) override {
    return Impl()->GetAxialComponentGroups(a, b, c);
  }
  HRESULT GetTTRSOfTPS(KVRBaseUnknown* a, KVRITTRS_var& b) override {
    return Impl()->GetTTRSOfTPS(a, b);
  }
  void GetSizeModifierForFeature(KVRITPSAdvDim* a, KVRBoolean& b, int& c, int& d,
                                 int& e) override {
    Impl()->GetSizeModifierForFeature(a, b, c, d, e);
  }
  void ConvertSizeModifierForFeature(KVRITPSAdvDim* a, int b, int c, const KVRBoolean* d,
                                     KVRTPSDimensionValueType e, KVRTPSSingleLimit f,
                                     KVRBoolean g, KVRBoolean& h, int& i, int& j,
                                     int& k) override {
    Impl()->ConvertSizeModifierForFeature(a, b, c, d, e, f, g, h, i, j, k);
  }
  HRESULT UpdateISOSizeModifiersForFeature(KVRITPSAdvDim* a) override {
    return Impl()->UpdateISOSizeModifiersForFeature(a);
  }
  HRESULT SetISOSizeModifiersUndefined(KVRITPSAdvDim* a) override {
    return Impl()->SetISOSizeModifiersUndefined(a);
  }
  HRESULT ResetISOSizeModifiers(KVRITPSAdvDim* a) override {
    return Impl()->ResetISOSizeModifiers(a);
  }
  void RefreshNumericalToleranceValues(KVRITPSAdvDim* a) override {
    Impl()->RefreshNumericalToleranceValues(a);
  }
  KVRBoolean IsSizeFeatureKindSupported(KVRITPSAdvDim* a, KVRTPSSizeCase b) override {
    return Impl()->IsSizeFeatureKindSupported(a, b);
  }
  KVRBoolean IsTTRSValidForFeatureKind(KVRTPSSizeCase a, KVRITTRS* b, KVRITTRS* c,
                                       KVRBoolean d) override {
    return Impl()->IsTTRSValidForFeatureKind(a, b, c, d);
  }
  KVRBoolean IsTTRSOrientationValidForFeatureKind(KVRTPSSizeCase a, int b, KVRITTRS* c,
                                                  KVRITTRS* d, KVRBoolean e) override {
    return Impl()->IsTTRSOrientationValidForFeatureKind(a, b, c, d, e);
  }
  KVRBoolean IsSizeModifierApplicable(KVRITPSAdvDim* a, KVRBoolean b,
                                      KVRTPSSubSizeCase c) override {
    return Impl()->IsSizeModifierApplicable(a, b, c);
  }
  int GetCircleFromEdge(const KVRBaseUnknown_var& a, KVRMathLine& b, double& c,
                        KVRMathPoint& d) override {
    return Impl()->GetCircleFromEdge(a, b, c, d);
  }
  HRESULT CreateBodyFromTTRS(KVRGeoFactory* a, KVRITTRS* b, KVRBody** c) override {
    return Impl()->CreateBodyFromTTRS(a, b, c);
  }
  HRESULT CreateBodyFromPlane(KVRGeoFactory* a, KVRITTRS* b, const KVRMathPlane& c,
                              KVRBody** d) override {
    return Impl()->CreateBodyFromPlane(a, b, c, d);
  }
  HRESULT GetIntersectionWireFrameBody(KVRGeoFactory* a, KVRBody* b, KVRBody* c,
                                       KVRBody** d) override {
    return Impl()->GetIntersectionWireFrameBody(a, b, c, d);
  }
  void UpdateDimFOSAttrOnASMEToISOStdSwitch(KVRITPSAdvDim* a) override {
    Impl()->UpdateDimFOSAttrOnASMEToISOStdSwitch(a);
  }
  void UpdateDimFOSAttrOnISOToASMEStdSwitch(KVRITPSAdvDim* a) override {
    Impl()->UpdateDimFOSAttrOnISOToASMEStdSwitch(a);
  }
  KVRBoolean UpdateISOSizeModifiersOnSetChange(KVRBaseUnknown* a, KVRBaseUnknown* b) override {
    return Impl()->UpdateISOSizeModifiersOnSetChange(a, b);
  }
  KVRUnicodeString GetEnumCorrespondingModString(int a) override {
    return Impl()->GetEnumCorrespondingModString(a);
  }
  HRESULT UpdatedDimAttributeValuesForAddDimRep(KVRBaseUnknown* a) override {
    return Impl()->UpdatedDimAttributeValuesForAddDimRep(a);
  }
  HRESULT UpdatedDimAttributeValuesForAddDRT2Description(KVRBaseUnknown* a) override {
    return Impl()->UpdatedDimAttributeValuesForAddDRT2Description(a);
  }
  KVRBoolean AreFeatureCountsRegular(const KVRRawCollint& a, KVRBoolean b) override {
    return Impl()->AreFeatureCountsRegular(a, b);
  }
  HRESULT TransferISOSizeModifiers(const KVRBaseUnknown_var& a, KVRITPSAdvDim* b,
                                   KVRITPSAdvDim* c, int d, KVRBoolean e, const int& f,
                                   const int& g) override {
    return Impl()->TransferISOSizeModifiers(a, b, c, d, e, f, g);
  }
};

KVR_IMPLEMENT_CLASS(KVRTPSDimServices, Implementation, "KVRTPSDimServices")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSDimServices,
                        TIEKVRICreateInstanceKVRTPSDimServices)
KVR_TIE_FORWARDER_ENTRY(KVRIQDMDimServices, KVRTPSDimServices,
                        TIEKVRIQDMDimServicesKVRTPSDimServices)
