/*
 * Classifies size dimensions by the geometry they are attached to and derives counts, texts, rule
 * checks and ISO size modifiers from that class. ReadSizeInputs gathers numbers and deferred
 * geometric tests from the dimension's first TTRS, and ClassifySize turns them into a size case
 * and a sub-size case, on which most of the other methods branch. The geometric helpers compare
 * lines and planes taken from TTRS records, and the V-slot measure builds temporary bodies in the
 * part's factory. On the modifier side, limits, set defaults and canonicity go through
 * MapSizeModifier, and the result is written into the dimension's modifier record. No method keeps
 * state in the class; what lasts is written to the annotations.
 */
#include "dimtext/KVRTPSDimServices.h"

#include "common/KVRAssertionReport.h"
#include "dimtext/KVRTPSSemanticDimBAULTextServices.h"
#include "dimtext/KVRTPSSetDefaultSizeOperator.h"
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

#include "drafting/KVRIDimCst.h"
#include "drafting/KVRIDrwConnector.h"
#include "drafting/KVRIDrwDimDimension.h"
#include "feature/KVRIPrtContainer.h"
#include "feature/KVRISpecObject.h"
#include "geometry/KVREdge.h"
#include "geometry/KVRFace.h"
#include "geometry/KVRTPSZKBOperatorsToolBox.h"
#include "geometry/KVRVertex.h"
#include "math/KVRMathCircle.h"
#include "math/KVRTolerance.h"
#include "system/KVRMsgCatalog.h"
#include "tolerancing/KVRITPSRelationAnalyser.h"
#include "system/KVRAllocString.h"
#include "tolerancing/KVRIQDMDrawable.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPSDimLimits.h"
#include "tolerancing/KVRITPSEnvelopCondition.h"
#include "tolerancing/KVRITPSSet.h"
#include "tolerancing/KVRITPSSetISODefaults.h"
#include "tolerancing/KVRTPSDimFOS.h"
#include "ttrs/KVRITTRSCanonicity.h"
#include "ttrs/KVRIQDMTTRS.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRIRGETopology.h"
#include "ttrs/KVRITTRSCGSupport.h"
#include "ttrs/KVRTTRSReferenceGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int kQDMGeneralServices = 56;
constexpr double kPi = 3.14159265358979323846;

bool OneOf(int iValue, std::initializer_list<int> iValues) {
  return std::find(iValues.begin(), iValues.end(), iValue) != iValues.end();
}

// The first TTRS of an annotation's TTRS list; null without one.
KVRITTRS_var FirstTTRSOf(IUnknown* iAnnotation) {
  // Each step depends on the one before, and a failure anywhere gives null, so callers test a
  // single handler.
  KVRITPS_var annotation = MakeBaseUnknownVar(iAnnotation);
  KVRITTRSList_var list;
  int count = 0;
  if (!annotation || FAILED(annotation->GetTTRS(list.OutTyped())) || !list ||
      FAILED(list->Count(&count)) || count < 1)
    return KVRITTRS_var();
  KVRITTRS_var ttrs;
  // Item counts from 0, while the KVRList and KVRRawColl collections used elsewhere in this code
  // count from 1.
  if (FAILED(list->Item(0, ttrs.OutTyped())))
    return KVRITTRS_var();
  return ttrs;
}

int SubTypeOf(const KVRBaseUnknown_var& iTTRS) {
  KVRITTRSAdvanced_var advanced(iTTRS);
  int subType = 0;
  // A failed call is put back to 0, so 0 stands both for a missing interface and for an unreadable
  // sub-type.
  if (advanced && FAILED(advanced->GetGeometrySubType(&subType)))
    subType = 0;
  return subType;
}

// The ASME flag of the object's set, as the general services give it.
bool IsAsmeObject(KVRBaseUnknown* iObject) {
  // Without the services the object counts as not ASME, and its feature types are then read with
  // flag 0.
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

// Collects what ClassifySize needs. A null dimension or one without TTRS returns the inputs filled
// so far. The geometric tests are stored as functions and not run here, so their cost arises only
// in the branches that ask for them.
KVRTPSDimServices::SizeInputs KVRTPSDimServices::ReadSizeInputs(KVRITPSAdvDim* iDim) {
  SizeInputs in;
  if (!iDim)
    return in;
  iDim->GetDimensionType(&in.DT);
  iDim->GetDimensionSubType(&in.DU);
  KVRITTRS_var ttrs = FirstTTRSOf(iDim);
  if (!ttrs)
    return in;
  // On failure in.IC keeps the value its type gives it, since the local number is copied only
  // after success.
  int invariance = 6;
  if (SUCCEEDED(ttrs->GetInvarianceClass(&invariance)))
    in.IC = invariance;
  // Reduced to 1 or 0; composition kinds other than 1 are treated alike.
  in.CX = ttrs->GetCompositionKind() == 1 ? 1 : 0;
  if (KVRITTRSFeatureType_var types(ttrs); types) {
    KVRRawCollint codes;
    // The second argument makes the feature types follow the standard of the dimension's set, so
    // one geometry may yield different codes under ASME and ISO.
    types->GetFeatureTypes(codes, IsAsmeObject(iDim) ? 1 : 0);
    for (int i = 1; i <= codes.Size(); ++i)
      in.FT.push_back(codes[i]);
  }
  KVRITTRSAdvanced_var advanced(ttrs);
  in.hasAdvanced = static_cast<bool>(advanced);
  in.G = SubTypeOf(ttrs);
  if (advanced) {
    // The function holds its own copy of the handler, because it is called after this method has
    // returned. It is set only when the interface exists; a failed call reads as 0.
    in.classCode = [advanced]() {
      int code = 0;
      return SUCCEEDED(advanced->GetTypeCode(&code)) ? code : 0;
    };
    in.mask = [advanced]() {
      unsigned int bits = 0;
      return SUCCEEDED(advanced->GetGeometryBits(&bits)) ? bits : 0u;
    };
  }
  // Sub-types of the first two components only; further components don't influence G1 and G2.
  if (in.CX == 1) {
    KVRListValKVRBaseUnknown_var components;
    if (SUCCEEDED(KVRTTRSStructServices::GetComponentsList(ttrs, 0, components)) &&
        components.Size() >= 2) {
      in.G1 = SubTypeOf(components[1]);
      in.G2 = SubTypeOf(components[2]);
    }
  }
  // One member list is shared by the functions below. The shared pointer keeps it alive as long as
  // any of them exists, beyond the end of this method.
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
  // A separate copy, so that the function doesn't refer to the inputs object being returned.
  const std::vector<int> types = in.FT;
  in.coplanar = [ttrs, types] { return AreComponentsCoplanar(ttrs.get(), types); };
  return in;
}

// A decision table over the inputs in which the first matching test wins. Several conditions
// overlap, so moving a test changes results. Both outputs start at 0, and a path that returns
// without calling set means no size case.
void KVRTPSDimServices::ClassifySize(const SizeInputs& in, int& oSize, int& oSub) {
  oSize = 0;
  oSub = 0;
  const int IC = in.IC, CX = in.CX, G = in.G, G1 = in.G1, G2 = in.G2, DT = in.DT, DU = in.DU;
  auto has = [&in](int iType) { return in.Has(iType); };
  auto set = [&](int iSize, int iSub) {
    oSize = iSize;
    oSub = iSub;
  };
  // Sub-type 2 has its own table, with size cases 19 to 24. Its last return keeps such dimensions
  // out of the tests further down, whether or not something matched.
  if (DU == 2) {
    // For example, a single TTRS (CX 0) with type 29 and G 2 gives 19/41; a composite with type 20
    // gives 19/43; what remains gives 42.
    if (IC == 0 && (has(20) || has(29)))
      return set(19, CX == 0 && has(29) && G == 2 ? 41 : CX == 1 && has(20) ? 43 : 42);
    if (OneOf(IC, {0, 4, 5}) && has(46))
      return set(19, 44);
    // The order inside the choice matters: type 31 with G 8 is tried before type 24. A combination
    // that fits none keeps size case 20 with sub-size case 0.
    if (IC == 1 && (has(24) || has(31)))
      return set(20, CX == 0 && has(31) && G == 8 ? 47
                     : CX == 0 && has(24)         ? 48
                     : CX == 1 && has(24)         ? 49
                                                  : 0);
    if (OneOf(IC, {1, 3, 5}) && has(50))
      return set(20, 50);
    // Type 32 is settled here even without a result: G 4 needs dimension type 1 or 3, and any
    // other combination leaves 0/0.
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
    // Dimension type 3 leads to size case 23 and any other type to 22; the composite flag then
    // picks the higher sub-size case of the pair.
    if (IC == 4 && has(28))
      return DT == 3 ? set(23, CX == 1 ? 67 : 66) : set(22, CX == 1 ? 61 : 60);
    if (OneOf(IC, {4, 5}) && has(54))
      return DT == 3 ? set(23, 68) : set(22, 62);
    // G chooses the pair 71/72 or 73/74, and type 34 selects the second of the pair: G 21 with
    // type 34 gives 72.
    if (IC == 5 && CX == 0 && (has(84) || has(34))) {
      if (G == 21)
        set(24, has(34) ? 72 : 71);
      else if (G == 18)
        set(24, has(34) ? 74 : 73);
      return;
    }
    if (!OneOf(IC, {0, 1, 3, 4, 5}))
      return;
    // hasAdvanced is tested before in.mask is called, because ReadSizeInputs sets that function
    // only with the interface. The gender test comes before the size comparisons.
    if (has(45) && in.hasAdvanced && in.sameGender()) {
      const unsigned int M = in.mask();
      // A bit alone isn't enough: when the matching equal-size test fails, the next bit is tried.
      // With 8 set and spheres of equal radius, G 2 gives 19/46 and another G gives 19/45.
      if ((M & 8u) && in.spheresSameRadius())
        set(19, G == 2 ? 46 : 45);
      else if ((M & 0x80u) && in.cylindersSameDiameter())
        set(20, G == 8 ? 52 : 51);
      else if ((M & 0x1000u) && in.circlesSameDiameter())
        set(21, G == 3 ? 58 : 57);
      else if (M & 0x80000u) {
        // Dimension type 1 compares the major diameters and type 3 the minor ones; other types, or
        // unequal diameters, leave 0/0.
        if (DT == 1 && in.toriSameMajor())
          set(22, G == 4 ? 64 : 63);
        else if (DT == 3 && in.toriSameMinor())
          set(23, G == 4 ? 70 : 69);
      }
    }
    return;
  }
  // Composites with type 86 take size cases 1 to 8, without a sub-size case. Invariance classes
  // not listed drop out of the switch and go on to the tests below.
  if (CX == 1 && has(86)) {
    switch (IC) {
    case 0:
      return set(1, 0);
    case 1:
      return set(2, 0);
    case 4:
      // Both components need the same sub-type: two of 5 give size case 3, two of 4 give 4, two of
      // 3 give 5 and two of 6 give 6. The return ends the search even when they differ.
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
  // From here on invariance class 3 counts only for composites, so a single TTRS of that class
  // ends with 0/0.
  if (IC == 3 && CX != 1)
    return;
  if ((IC == 0 && (has(20) || has(29))) || (OneOf(IC, {0, 4, 5}) && has(46)))
    return set(9, CX == 0 && G == 2 && has(29) ? 1
                  : CX == 0 && has(20)         ? 2
                  : CX == 1 && has(20)         ? 3
                  : has(46)                    ? 4
                                               : 0);
  // Types are tried in the order 35, 42, 55, so a TTRS carrying several of them takes the first.
  if (CX == 1 && ((IC == 2 && (has(35) || has(42))) || (OneOf(IC, {2, 3, 5}) && has(55)))) {
    if (has(35))
      return set(10, 5);
    // The size case stays 10 whatever the class code says; code 222 with both components of
    // sub-type 7 decides between sub-size case 6 and 0.
    if (has(42))
      return set(10, in.classCode() == 222 && G1 == 7 && G2 == 7 ? 6 : 0);
    if (OneOf(IC, {3, 5}))
      return set(10, 7);
    // The coplanarity test runs only here, after the cheaper tests have left no other answer.
    return set(10, in.coplanar() ? 8 : 9);
  }
  // Sub-size case 13 is what remains when none of the three earlier combinations fits.
  if ((IC == 1 && (has(24) || has(31))) || (CX == 1 && OneOf(IC, {1, 3, 5}) && has(50)))
    return set(11, CX == 0 && has(24)           ? 11
                   : CX == 0 && G == 8 && has(31) ? 10
                   : CX == 1 && has(24)           ? 12
                                                  : 13);
  if ((IC == 4 && has(26)) || (OneOf(IC, {4, 5}) && CX == 1 && has(52)))
    return set(12, CX == 0 && has(26) ? 15 : CX == 1 && has(26) ? 16 : 17);
  if ((IC == 4 && has(28)) || (OneOf(IC, {4, 5}) && CX == 1 && has(54))) {
    // The offset is added to 23 or 19, so the three variants stay in step. A composite with type
    // 28 has offset 1: dimension type 3 gives 14/24, type 1 gives 13/20.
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
    // Invariance class 3 is divided by coplanarity into 28 and 29; class 5 goes to 30 without that
    // test.
    if (IC == 3)
      return set(15, in.coplanar() ? 28 : 29);
    return set(15, 30);
  }
  if (IC == 5 && CX == 0 && has(84))
    return set(16, 40);
  if ((IC == 4 && has(27)) || (OneOf(IC, {4, 5}) && CX == 1 && has(53)))
    return set(17, CX == 0 && has(27) ? 32 : CX == 1 && has(27) ? 33 : 34);
  // The same scheme as for types 37 and 57 above, with types 36 and 56 and the results 35, 37, 38
  // and 39.
  if (CX == 1 && ((IC == 3 && (has(36) || has(56))) || (IC == 5 && has(56)))) {
    if (has(36))
      return set(18, 35);
    if (IC == 3)
      return set(18, in.coplanar() ? 37 : 38);
    return set(18, 39);
  }
  if (CX != 1) {
    // Single TTRS of class 4 with type 32, told apart by G alone, except that G 4 also looks at
    // the dimension type: type 3 gives 14/22, any other 13/18.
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
  // A last chance for composites with type 42, where class code and both component sub-types must
  // agree. Code 223 or 220 with two of sub-type 7 gives 18/36.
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
  // A null dimension returns before the outputs are written, so callers start theirs at "none".
  if (!iDim)
    return;
  int size = 0, sub = 0;
  ClassifySize(ReadSizeInputs(iDim), size, sub);
  oSizeCase = static_cast<KVRTPSSizeCase>(size);
  oSubSizeCase = static_cast<KVRTPSSubSizeCase>(sub);
}

// Reduces the size case to the coarser class on which MapSizeModifier branches. A null dimension
// is passed on as size case 0.
int KVRTPSDimServices::SizeClassOfDimension(KVRITPSAdvDim* iDim) {
  int size = 0, sub = 0;
  if (iDim)
    ClassifySize(ReadSizeInputs(iDim), size, sub);
  return KVRTPSSizeClassOf(size);
}

// oTTRS is written only on success. E_FAIL means there was no list; otherwise the answer of Item
// is handed on unchanged.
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
  // A given size case is taken as it stands; 0 asks for it to be worked out from the dimension.
  if (size == 0) {
    KVRTPSSizeCase found = KVRTPSSizeCaseNone;
    KVRTPSSubSizeCase sub = KVRTPSSubSizeCaseNone;
    GetSizeFeatureKind(iDim, found, sub);
    size = found;
  }
  return OneOf(size, {1, 2, 3, 4, 5, 6, 7, 10, 15}) ? 1 : 0;
}

namespace {

// AreCoaxial uses this number both for the mismatch of the scalar products and for the distance
// between origins.
constexpr double kCoaxiality = 0.001;
constexpr double kLineTolerance = 0.01;
constexpr double kParameterBound = 1e12;
constexpr double kLengthDivisor = 1000.0;
constexpr double kContinuity = 0.0087266463;
constexpr int kIntersectingAxis = 11;
constexpr int kPassingPlane = 14;
constexpr int kMedianPlane = 15;

double Resolution() { return KVRGetDefaultTolerance().GetResolution(); }

// A constructed geometry of a TTRS of the given type: its line or its plane (whichever the
// caller asks for), the out objects deleted after use. False when the query fails or gives no
// such object.
bool ConstructedGeometry(KVRITTRS* iTTRS, int iType, KVRMathLine* oLine, KVRMathPlane* oPlane) {
  KVRITTRSCGSupport_var support(iTTRS);
  if (!support)
    return false;
  KVRMathPoint* point = nullptr;
  KVRMathLine* line = nullptr;
  KVRMathPlane* plane = nullptr;
  KVRRawCollPV parameters;
  unsigned char supported = 0;
  const HRESULT result =
      support->GetCGGeometry(iType, nullptr, &point, &line, &plane, &parameters, &supported, 1);
  // The copy is made before the deletes below; each object must also be present, because a
  // successful call alone doesn't show which kind it produced.
  bool found = SUCCEEDED(result);
  if (oLine)
    found = found && line && (*oLine = *line, true);
  if (oPlane)
    found = found && plane && (*oPlane = *plane, true);
  // Runs on the failing paths too. Deleting a null pointer does nothing, so the three objects need
  // no tests.
  delete point;
  delete line;
  delete plane;
  // The parameters arrive as untyped pointers and are deleted as doubles, the type they have to be
  // released with.
  for (int i = 1; i <= parameters.Size(); ++i)
    delete static_cast<double*>(parameters[i]);
  return found;
}

bool ConstructedLine(KVRITTRS* iTTRS, int iType, KVRMathLine& oLine) {
  return ConstructedGeometry(iTTRS, iType, &oLine, nullptr);
}

bool ConstructedPlane(KVRITTRS* iTTRS, int iType, KVRMathPlane& oPlane) {
  return ConstructedGeometry(iTTRS, iType, nullptr, &oPlane);
}

// False also means that one of the two planes couldn't be constructed, not just that they differ.
bool CoincidentPlanes(KVRITTRS* iFirst, KVRITTRS* iSecond) {
  KVRMathPlane first, second;
  if (!ConstructedPlane(iFirst, kMedianPlane, first) ||
      !ConstructedPlane(iSecond, kMedianPlane, second))
    return false;
  return KVRTPSDimServices::AreCoplanar(first, second);
}

bool CoincidentLines(KVRITTRS* iFirst, KVRITTRS* iSecond) {
  KVRMathLine first, second;
  if (!ConstructedLine(iFirst, kIntersectingAxis, first) ||
      !ConstructedLine(iSecond, kIntersectingAxis, second))
    return false;
  // Diagnosis 2 is accepted at once and 0 needs a distance below the resolution. The start value 1
  // matches neither, so an output left unset counts as not coincident.
  int diagnosis = 1;
  const double distance = first.DistanceTo(second, diagnosis);
  return diagnosis == 2 || (diagnosis == 0 && distance < Resolution());
}

// The canonical geometry of a TTRS: its record's line or plane; the plane falls back to the
// plane through the record's point normal to its line.
bool CanonicalLine(KVRITTRS* iTTRS, KVRMathLine& oLine) {
  KVRTTRSReferenceGeometry* record = nullptr;
  if (!iTTRS || iTTRS->GetReferenceGeometry(&record) < 0 || !record)
    return false;
  // The record's getters answer 0 for success. The record belongs to the caller here, so it is
  // deleted on both outcomes.
  const bool found = record->GetLine(oLine) == 0;
  delete record;
  return found;
}

bool CanonicalPoint(KVRITTRS* iTTRS, KVRMathPoint& oPoint) {
  KVRTTRSReferenceGeometry* record = nullptr;
  if (!iTTRS || iTTRS->GetReferenceGeometry(&record) < 0 || !record)
    return false;
  const bool found = record->GetPoint(oPoint) == 0;
  delete record;
  return found;
}

bool CanonicalPlane(KVRITTRS* iTTRS, KVRMathPlane& oPlane) {
  KVRTTRSReferenceGeometry* record = nullptr;
  if (!iTTRS || iTTRS->GetReferenceGeometry(&record) < 0 || !record)
    return false;
  bool found = record->GetPlane(oPlane) == 0;
  // The fallback needs point and line together; with one missing, oPlane isn't replaced by a
  // constructed plane and the answer is false.
  if (!found) {
    KVRMathPoint point;
    KVRMathLine line;
    if (record->GetPoint(point) == 0 && record->GetLine(line) == 0) {
      oPlane = KVRMathPlane(point, line.GetDirection());
      found = true;
    }
  }
  delete record;
  return found;
}

// A TTRS without the feature-type interface gives an empty list, which makes later Contains tests
// false.
std::vector<int> FeatureTypesOf(KVRITTRS* iTTRS, int iFlag) {
  std::vector<int> types;
  KVRITTRSFeatureType_var featureTypes(iTTRS);
  if (!featureTypes)
    return types;
  KVRRawCollint codes;
  featureTypes->GetFeatureTypes(codes, iFlag);
  for (int i = 1; i <= codes.Size(); ++i)
    types.push_back(codes[i]);
  return types;
}

bool Contains(const std::vector<int>& iTypes, int iType) {
  return std::find(iTypes.begin(), iTypes.end(), iType) != iTypes.end();
}

// The members (fifth method) of a TTRS.
KVRListValKVRBaseUnknown_var MembersOf(KVRITTRS* iTTRS) {
  KVRListValKVRBaseUnknown_var members;
  if (iTTRS)
    iTTRS->GetComponents(members);
  return members;
}

// Makes an angle independent of the sense of the directions: 2.0 rad lies above a right angle and
// becomes pi - 2.0, about 1.14. Meant for the 0 to pi range that AngleBetween returns.
double Fold(double iAngle) {
  const double a = std::fabs(iAngle);
  return a <= kPi / 2 ? a : kPi - a;
}

double AngleBetween(const KVRMathVector& iA, const KVRMathVector& iB) {
  // A zero vector has no direction, and the test avoids dividing by 0; the negated form also
  // catches a norm that is not a number.
  const double norms = iA.Norm() * iB.Norm();
  if (!(norms > 0.0))
    return 0.0;
  // Rounding can push the quotient slightly beyond 1, for which acos gives no number, hence the
  // clamp.
  return std::acos(std::clamp((iA * iB) / norms, -1.0, 1.0));
}

// Compares implementation objects, since two interface pointers on one object needn't be equal.
// Two nulls are not the same object.
bool SameObject(IUnknown* iA, IUnknown* iB) {
  KVRBaseUnknown_var a = MakeBaseUnknownVar(iA), b = MakeBaseUnknownVar(iB);
  return a && b && a->GetImpl() == b->GetImpl();
}

KVRCell* CellKey(const KVRCell_var& iCell) { return iCell.get(); }

} // namespace

// Two conditions: the directions are parallel, in either sense, and the line joining the origins
// is parallel to them too. With d1 = (0,0,1), an offset (0,0,5) gives |5| - 5 = 0 and passes,
// while (1,0,0) gives |0 - 1| = 1 and fails.
bool KVRTPSDimServices::AreCoaxial(const KVRMathLine& iFirst, const KVRMathLine& iSecond) {
  const KVRMathVector& d1 = iFirst.GetDirection();
  const KVRMathVector& d2 = iSecond.GetDirection();
  if (!(std::fabs(std::fabs(d1 * d2) - d1.Norm() * d2.Norm()) < kCoaxiality))
    return false;
  const KVRMathVector w = iSecond.GetOrigin() - iFirst.GetOrigin();
  // Origins this close give no usable direction between them, so the parallel directions alone
  // decide.
  if (w.Norm() < kCoaxiality)
    return true;
  return std::fabs(std::fabs(w * d1) - d1.Norm() * w.Norm()) < kCoaxiality;
}

bool KVRTPSDimServices::AreCoplanar(const KVRMathPlane& iFirst, const KVRMathPlane& iSecond) {
  KVRMathLine meeting;
  // Diagnosis 2 settles it; with 0 the second plane's origin must also lie in the first plane
  // within the resolution. Other diagnoses mean not coplanar.
  const int diagnosis = iFirst.Intersect(iSecond, meeting);
  return diagnosis == 2 ||
         (diagnosis == 0 && iFirst.DistanceTo(iSecond.GetOrigin()) <= Resolution());
}

// Compares every further member with the first one. Members that aren't TTRS are skipped, but at
// least one real comparison must have taken place, or the answer is false.
bool KVRTPSDimServices::AreComponentsCoplanar(KVRITTRS* iTTRS,
                                              const std::vector<int>& iFeatureTypes) {
  const KVRListValKVRBaseUnknown_var members = MembersOf(iTTRS);
  if (members.Size() < 2)
    return false;
  KVRITTRS_var first(members[1]);
  if (!first)
    return false;
  // Types 57 and 55 ask for coincident planes; type 56 asks for coincident lines as well, and only
  // when neither of the others is present. Other types are never coplanar here.
  const bool planes = Contains(iFeatureTypes, 57) || Contains(iFeatureTypes, 55);
  const bool planesAndLines = !planes && Contains(iFeatureTypes, 56);
  if (!planes && !planesAndLines)
    return false;
  bool found = false;
  for (int i = 2; i <= members.Size(); ++i) {
    KVRITTRS_var member(members[i]);
    if (!member)
      continue;
    found = true;
    if (!CoincidentPlanes(first.get(), member.get()))
      return false;
    if (planesAndLines && !CoincidentLines(first.get(), member.get()))
      return false;
  }
  return found;
}

// Sorts the two sides of each pair in a pattern into two groups, so that one group holds the sides
// lying on a common axis or plane. The first pair sets the reference, and later pairs may list
// their sides in either order.
HRESULT KVRTPSDimServices::GroupComponents(KVRITPSAdvDim* iDim, bool iAxial,
                                           KVRListValKVRBaseUnknown_var& oGroup1,
                                           KVRListValKVRBaseUnknown_var& oGroup2) {
  KVRITTRS_var ttrs = iDim ? FirstTTRSOf(iDim) : KVRITTRS_var();
  if (!ttrs)
    return E_FAIL;
  const KVRListValKVRBaseUnknown_var members = MembersOf(ttrs.get());
  // After a failure both groups are emptied, so a caller that ignores the result doesn't work with
  // half-filled ones.
  auto fail = [&]() {
    oGroup1.RemoveAll();
    oGroup2.RemoveAll();
    return E_FAIL;
  };
  if (members.Size() < 1)
    return fail();
  KVRMathLine lineA, lineB;
  KVRMathPlane planeA, planeB;
  // The reference geometry of A and B of member 1.
  KVRMathLine refLineA, refLineB;
  KVRMathPlane refPlaneA, refPlaneB;
  auto goesTo = [](KVRITTRS* iX, KVRListValKVRBaseUnknown_var& ioGroup) -> bool {
    if (iX->GetCompositionKind() != 0)
      return false;
    return SUCCEEDED(iX->GetComponents(ioGroup));
  };
  for (int i = 1; i <= members.Size(); ++i) {
    KVRITTRS_var member(members[i]);
    if (!member)
      return fail();
    const KVRListValKVRBaseUnknown_var pair = MembersOf(member.get());
    if (pair.Size() != 2)
      return fail();
    KVRITTRS_var a(pair[1]), b(pair[2]);
    if (!a || !b)
      return fail();
    // Both sides must yield the geometry asked for; one side without a line or plane fails the
    // whole grouping.
    const bool geometry = iAxial ? CanonicalLine(a.get(), lineA) && CanonicalLine(b.get(), lineB)
                                 : CanonicalPlane(a.get(), planeA) &&
                                       CanonicalPlane(b.get(), planeB);
    if (!geometry)
      return fail();
    bool straight = true;
    // The first pair defines which side is which and is taken as straight; nothing is compared for
    // it.
    if (i == 1) {
      refLineA = lineA;
      refLineB = lineB;
      refPlaneA = planeA;
      refPlaneB = planeB;
    } else {
      auto same = [iAxial](const KVRMathLine& iRefLine, const KVRMathPlane& iRefPlane,
                           const KVRMathLine& iLine, const KVRMathPlane& iPlane) {
        return iAxial ? AreCoaxial(iRefLine, iLine) : AreCoplanar(iRefPlane, iPlane);
      };
      // The listed order is tried before the swapped one. If pair 2 lists its sides the other way
      // round, straight becomes false and its a goes to group 2 and its b to group 1. A pair
      // matching in neither order fails the whole call.
      if (same(refLineA, refPlaneA, lineA, planeA) && same(refLineB, refPlaneB, lineB, planeB))
        straight = true;
      else if (same(refLineA, refPlaneA, lineB, planeB) && same(refLineB, refPlaneB, lineA, planeA))
        straight = false;
      else
        return fail();
    }
    // A goes to its group first; the step stands on B's member query.
    if (a->GetCompositionKind() != 0)
      return fail();
    a->GetComponents(straight ? oGroup1 : oGroup2);
    if (!goesTo(b.get(), straight ? oGroup2 : oGroup1))
      return fail();
  }
  return S_OK;
}

HRESULT KVRTPSDimServices::GetPlanarComponentGroups(KVRITPSAdvDim* iDim,
                                                    KVRListValKVRBaseUnknown_var& oGroup1,
                                                    KVRListValKVRBaseUnknown_var& oGroup2) {
  return GroupComponents(iDim, false, oGroup1, oGroup2);
}

HRESULT KVRTPSDimServices::GetAxialComponentGroups(KVRITPSAdvDim* iDim,
                                                   KVRListValKVRBaseUnknown_var& oGroup1,
                                                   KVRListValKVRBaseUnknown_var& oGroup2) {
  return GroupComponents(iDim, true, oGroup1, oGroup2);
}

// Decides whether two cells belong to one feature: they must share a border cell and, for certain
// geometries, also continue smoothly across it. Arguments that aren't cells are not adjacent.
bool KVRTPSDimServices::AreCellsAdjacent(KVRBaseUnknown* iA, KVRBaseUnknown* iB, int iIC,
                                         int iG) {
  KVRCell_var a(iA), b(iB);
  if (!a || !b)
    return false;
  short dimension = 1;
  bool check = false;
  if (OneOf(iG, {3, 4, 5, 9})) {
    // Edges meet in a vertex (dimension 0) and faces in an edge (dimension 1). The first cell
    // alone decides; if the second is of another kind, the continuity test below rejects the pair.
    dimension = KVREdge_var(a) ? 0 : 1;
    check = true;
  } else if (iG == 20) {
    // For sub-type 20 a shared vertex is enough, and continuity isn't asked.
    dimension = 0;
  } else {
    check = OneOf(iIC, {3, 4, 5});
  }
  KVRListPtrKVRCell common;
  a->GetCommonBorder(b.get(), dimension, common);
  if (common.Size() < 1)
    return false;
  if (!check)
    return true;
  int flag = 0;
  // Only the first common border cell is examined, and the answer requires flag 2 from the
  // continuity call. The conversions to vertex, edge or face act as type tests.
  if (dimension == 0) {
    KVRVertex_var vertex(common[1]);
    KVREdge_var first(a), second(b);
    return vertex && first && second &&
           SUCCEEDED(vertex->GetContinuity(first.get(), second.get(), kContinuity, &flag)) &&
           flag == 2;
  }
  KVREdge_var edge(common[1]);
  KVRFace_var first(a), second(b);
  return edge && first && second &&
         SUCCEEDED(edge->GetContinuity(first.get(), second.get(), nullptr, kContinuity, &flag)) &&
         flag == 2;
}

// Counts connected groups of cells under a TTRS: cells that touch, directly or through others,
// count as one feature. Four cells of which two touch each other give 3. Null or a failed
// component query gives 0.
int KVRTPSDimServices::FeatureCountOf(KVRITTRS* iTTRS, int iIC, int iG) {
  if (!iTTRS)
    return 0;
  KVRListValKVRBaseUnknown_var elementary;
  if (FAILED(KVRTTRSStructServices::GetComponentsList(KVRITTRS_var(iTTRS), 3, elementary)))
    return 0;
  // The cells of the RGE among the elementary components, each once, in order.
  std::vector<KVRCell_var> cells;
  // A cell reached through several components would otherwise be counted again.
  std::unordered_set<KVRCell*> seen;
  for (int i = 1; i <= elementary.Size(); ++i) {
    KVRIRGETopology_var topology(elementary[i]);
    if (!topology || !KVRIRGE_var(elementary[i]))
      continue;
    KVRBaseUnknown_var cell, second;
    if (FAILED(topology->GetCell(cell, second)) || !cell || !second)
      continue;
    KVRCell_var asCell(cell);
    if (asCell && seen.insert(CellKey(asCell)).second)
      cells.push_back(asCell);
  }
  // None or one cell needs no adjacency test, and the grouping below relies on cell 0 existing.
  const int n = static_cast<int>(cells.size());
  if (n <= 1)
    return n;
  // Cells can only be adjacent when they share a border cell, and then they share a vertex
  // (a common edge brings its vertices). The pairs (vertex, cell), sorted once, give each cell
  // the cells it may touch, so that adjacency is asked only of those, and the groups come out
  // as the scan of every group and member in order would make them.
  // The cells of each vertex, gathered through a hash table so that the index stays linear.
  std::unordered_map<KVRCell*, std::vector<int>> byVertex;
  byVertex.reserve(static_cast<std::size_t>(n) * 2);
  for (int i = 0; i < n; ++i) {
    KVRListPtrKVRCell vertices;
    cells[i]->GetBoundingCells(vertices, 0);
    for (int k = 1; k <= vertices.Size(); ++k)
      byVertex[CellKey(vertices[k])].push_back(i);
  }
  std::vector<std::vector<int>> near(n);
  for (const auto& [vertex, around] : byVertex)
    for (int i : around)
      for (int k : around)
        if (i != k)
          near[i].push_back(k);
  // Two cells sharing several vertices appear several times in each other's lists; removing
  // repeats spares repeated adjacency calls.
  for (std::vector<int>& list : near) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  auto neighbours = [&near](int iCell) -> const std::vector<int>& { return near[iCell]; };
  auto adjacent = [&](int iFirst, int iSecond) {
    return AreCellsAdjacent(cells[iFirst].get(), cells[iSecond].get(), iIC, iG);
  };
  std::vector<std::vector<int>> groups;
  // groupOf is -1 until a cell is placed. join is the only place that sets the position, so the
  // two vectors and the groups agree during the first pass.
  std::vector<int> groupOf(n, -1), positionOf(n, -1);
  auto join = [&](int iCell, int iGroup) {
    groupOf[iCell] = iGroup;
    positionOf[iCell] = static_cast<int>(groups[iGroup].size());
    groups[iGroup].push_back(iCell);
  };
  groups.push_back({});
  join(0, 0);
  // First pass: each cell joins the earliest group holding a cell it touches, or opens a new one.
  // Neighbours with higher numbers aren't placed yet and are skipped.
  for (int c = 1; c < n; ++c) {
    // The first member, by group then by position, that is adjacent to c.
    int bestGroup = -1, bestPosition = -1;
    for (int m : neighbours(c)) {
      if (groupOf[m] < 0)
        continue;
      // The cheap order test comes before the geometric one, so adjacency is asked only for
      // neighbours that could improve the choice. A cell touching groups 2 and 0 goes to 0; the
      // merge below unites the two.
      const bool earlier = bestGroup < 0 || groupOf[m] < bestGroup ||
                           (groupOf[m] == bestGroup && positionOf[m] < bestPosition);
      if (earlier && adjacent(m, c)) {
        bestGroup = groupOf[m];
        bestPosition = positionOf[m];
      }
    }
    if (bestGroup < 0) {
      groups.push_back({});
      bestGroup = static_cast<int>(groups.size()) - 1;
    }
    join(c, bestGroup);
  }
  // Merging: each group in order takes every later group that one of its members (also those
  // it has taken) touches.
  std::vector<bool> removed(groups.size(), false);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (removed[i])
      continue;
    // The size is read again on each turn because the group grows inside the loop. That is how
    // groups touching only a newly taken member are found as well.
    for (std::size_t k = 0; k < groups[i].size(); ++k) {
      const int a = groups[i][k];
      std::vector<int> later;
      for (int b : neighbours(a)) {
        const int j = groupOf[b];
        // Earlier groups have already had their turn, so only later ones that are still present
        // are candidates.
        if (j > static_cast<int>(i) && !removed[j] && adjacent(b, a))
          later.push_back(j);
      }
      std::sort(later.begin(), later.end());
      // Two neighbours may lie in the same later group, which must be taken just once.
      later.erase(std::unique(later.begin(), later.end()), later.end());
      for (int j : later) {
        for (int member : groups[j]) {
          // groupOf has to follow the move, since later turns look groups up through it.
          // positionOf isn't updated because nothing reads it after the first pass.
          groupOf[member] = static_cast<int>(i);
          groups[i].push_back(member);
        }
        groups[j].clear();
        removed[j] = true;
      }
    }
  }
  // Groups that were taken over are marked, not erased, so the unmarked ones are the features.
  return static_cast<int>(std::count(removed.begin(), removed.end(), false));
}

void KVRTPSDimServices::GetFeatureCounts(KVRITPSAdvDim* iDim, KVRTPSSubSizeCase iSubSizeCase,
                                         int& oComponents, int& oElementary,
                                         KVRRawCollint& oCounts) {
  if (!iDim)
    return;
  // Outputs are reset once a dimension is given, so a missing TTRS reports zeros and an empty
  // list. A null dimension leaves them alone.
  oComponents = 0;
  oElementary = 0;
  oCounts.RemoveAll();
  KVRITTRS_var ttrs = FirstTTRSOf(iDim);
  if (!ttrs)
    return;
  int invariance = 6, subType = 0;
  if (SUCCEEDED(ttrs->GetInvarianceClass(&invariance)))
    subType = SubTypeOf(ttrs);
  KVRListValKVRBaseUnknown_var elementary;
  KVRTTRSStructServices::GetComponentsList(ttrs, 3, elementary);
  oElementary = elementary.Size();
  // A composite is counted component by component, unless its sub-size case is listed, in which
  // case the whole TTRS is one component. Three components of two features each give oComponents 3
  // and counts {2, 2, 2}.
  if (ttrs->GetCompositionKind() == 1 &&
      !OneOf(iSubSizeCase, {3, 16, 20, 43, 46, 55, 58, 61, 64})) {
    KVRListValKVRBaseUnknown_var components;
    KVRTTRSStructServices::GetComponentsList(ttrs, 0, components);
    oComponents = components.Size();
    // An entry that isn't a TTRS adds no count, so the list can be shorter than oComponents.
    for (int i = 1; i <= components.Size(); ++i)
      if (KVRITTRS_var component(components[i]); component)
        oCounts.Append(FeatureCountOf(component.get(), invariance, subType));
    return;
  }
  oComponents = 1;
  oCounts.Append(FeatureCountOf(ttrs.get(), invariance, subType));
}

KVRBoolean KVRTPSDimServices::IsTTRSValidForFeatureKind(KVRTPSSizeCase iSizeCase,
                                                        KVRITTRS* iReference,
                                                        KVRITTRS* iCandidate, KVRBoolean iFlag) {
  if (!iReference || !iCandidate || iSizeCase == 0)
    return 0;
  // The candidate's types are read with flag 0, whatever the standard of its set.
  const std::vector<int> types = FeatureTypesOf(iCandidate, 0);
  KVRIQDMTTRS_var pair(iCandidate);
  int code = 0;
  // A class code is required for every size case. Without one the answer is 0, even for a
  // candidate that is a component of the reference.
  if (!pair || FAILED(pair->GetClassCode(iReference, &code)))
    return 0;
  // Types 24 and 27 always qualify; 23 and 85 qualify only while iFlag is 0.
  const bool qualifies = Contains(types, 24) || Contains(types, 27) ||
                         (!iFlag && (Contains(types, 23) || Contains(types, 85)));
  // Applies to a reference of exactly two components, both TTRS, and compares by object identity.
  auto partOfReference = [&]() {
    KVRListValKVRBaseUnknown_var components;
    if (FAILED(KVRTTRSStructServices::GetComponentsList(KVRITTRS_var(iReference), 0, components)) ||
        components.Size() != 2 || !KVRITTRS_var(components[1]) || !KVRITTRS_var(components[2]))
      return false;
    return SameObject(components[1].get(), iCandidate) ||
           SameObject(components[2].get(), iCandidate);
  };
  bool valid = false;
  // Size cases 1 to 7 and 15 also accept a component of the reference itself, whatever its types;
  // 9, 10, 11 and 14 demand matching types and code. Cases not listed are invalid.
  switch (static_cast<int>(iSizeCase)) {
  case 1:
    valid = (Contains(types, 20) && code == 111) || partOfReference();
    break;
  case 9:
    valid = Contains(types, 20) && code == 111;
    break;
  case 10:
    valid = qualifies && OneOf(code, {233, 253});
    break;
  case 2: case 3: case 4: case 5: case 6:
    valid = (qualifies && OneOf(code, {331, 351, 551})) || partOfReference();
    break;
  case 11: case 14:
    valid = qualifies && OneOf(code, {331, 351, 551});
    break;
  case 7: case 15:
    valid = (qualifies && OneOf(code, {362, 562})) || partOfReference();
    break;
  // valid stays false for size cases without a rule here.
  default:
    break;
  }
  return valid ? 1 : 0;
}

// Tests the direction of a candidate for size cases 10 and 15. Case 10 is decided by type and
// class code alone; case 15 measures the candidate against a plane constructed from the reference.
KVRBoolean KVRTPSDimServices::IsTTRSOrientationValidForFeatureKind(KVRTPSSizeCase iSizeCase,
                                                                   int iSelector,
                                                                   KVRITTRS* iReference,
                                                                   KVRITTRS* iCandidate,
                                                                   KVRBoolean iFlag) {
  if (!iReference || !iCandidate || iSizeCase == 0)
    return 0;
  int invariance = 6;
  // 6 stands for an unknown invariance class and fails the comparisons with 2 below.
  if (FAILED(iCandidate->GetInvarianceClass(&invariance)))
    invariance = 6;
  KVRIQDMTTRS_var pair(iCandidate);
  if (!pair)
    return 0;
  const std::vector<int> types = FeatureTypesOf(iCandidate, 0);
  int code = 0;
  pair->GetClassCode(iReference, &code);
  const bool qualifies = Contains(types, 24) || Contains(types, 27) ||
                         (!iFlag && (Contains(types, 23) || Contains(types, 85)));
  if (iSizeCase == 10) {
    // Selector 2 takes the qualifying types with code 233 or 253, and selector 1 takes invariance
    // class 2 with code 221 or 222.
    if (iSelector == 2)
      return qualifies && OneOf(code, {233, 253}) ? 1 : 0;
    if (iSelector == 1)
      return invariance == 2 && OneOf(code, {221, 222}) ? 1 : 0;
    return 0;
  }
  if (iSizeCase != 15)
    return 0;
  KVRMathPlane passing;
  if (!ConstructedPlane(iReference, kPassingPlane, passing))
    return 0;
  const KVRMathVector normal = passing.GetNormal();
  const double tolerance = KVRGetDefaultTolerance().GetAngleTolerance();
  // Selector 2 compares the candidate's line with the plane's normal, selector 1 the candidate's
  // own normal. A candidate without that geometry gives 0.
  if (iSelector == 2 && qualifies) {
    KVRMathLine line;
    return CanonicalLine(iCandidate, line) && AngleBetween(normal, line.GetDirection()) < tolerance
               ? 1
               : 0;
  }
  if (iSelector == 1 && invariance == 2) {
    KVRMathPlane plane;
    return CanonicalPlane(iCandidate, plane) &&
                   AngleBetween(normal, plane.GetNormal()) < tolerance
               ? 1
               : 0;
  }
  return 0;
}

int KVRTPSDimServices::GetCircleFromEdge(const KVRBaseUnknown_var& iEdge, KVRMathLine& oLine,
                                         double& oRadius, KVRMathPoint& oCentre) {
  KVREdge_var edge(iEdge);
  if (!edge)
    return -1;
  KVRCurve_var curve = edge->GetCurve();
  if (!curve)
    return -1;
  // The math form handed out has to be deleted by the receiver, and the pointer does so on each
  // return.
  std::unique_ptr<KVRMathCurve> form(curve->GetMathForm());
  if (!form)
    return -1;
  // The class name is what makes the casts below valid. Each branch writes only its own outputs: a
  // circle leaves oLine alone, a line leaves radius and centre alone.
  const std::string name = form->ClassName();
  if (name == "KVRMathCircle") {
    const auto& circle = static_cast<const KVRMathCircle&>(*form);
    oCentre = circle.GetCenter();
    oRadius = circle.GetRadius();
    return 1;
  }
  if (name == "KVRMathLine") {
    oLine = static_cast<const KVRMathLine&>(*form);
    return 2;
  }
  return -1;
}

HRESULT KVRTPSDimServices::LengthsAndAngles(const KVRMathLine& iL1, const KVRMathLine& iL2,
                                            const KVRMathLine& iL3, double& oLength1,
                                            double& oLength2, double& oAngle1, double& oAngle2) {
  // Only the answer 1 counts as a crossing point.
  auto meet = [](const KVRMathLine& iA, const KVRMathLine& iB, KVRMathPoint& oPoint) {
    return iA.Intersect(iB, oPoint, kLineTolerance, kParameterBound) == 1;
  };
  KVRMathPoint p12(0, 0, 0), p13(0, 0, 0), p23;
  if (!meet(iL1, iL2, p12))
    p12 = KVRMathPoint(0, 0, 0);
  if (!meet(iL1, iL3, p13))
    p13 = KVRMathPoint(0, 0, 0);
  if (meet(iL2, iL3, p23)) {
    oLength1 = (p12 - p23).Norm() / kLengthDivisor;
    oLength2 = (p13 - p23).Norm() / kLengthDivisor;
    oAngle1 = Fold(AngleBetween(iL2.GetDirection(), iL1.GetDirection()));
    oAngle2 = Fold(AngleBetween(iL1.GetDirection(), iL3.GetDirection()));
    return S_OK;
  }
  int diagnosis = 1;
  iL2.DistanceTo(iL3, diagnosis);
  if (diagnosis != 0)
    return E_FAIL;
  const double d = (p12 - p13).Norm();
  const double a = Fold(AngleBetween(iL1.GetDirection(), iL2.GetDirection()));
  oAngle1 = a;
  oAngle2 = kPi / 2 - a;
  oLength1 = std::fabs(std::cos(a) * d) / kLengthDivisor;
  oLength2 = std::fabs(std::sin(a) * d) / kLengthDivisor;
  return S_OK;
}

namespace {

// The bodies a measure makes in a factory, removed from it when the measure ends, whatever
// path it ends on.
class TemporaryBodies {
public:
  explicit TemporaryBodies(KVRGeoFactory* iFactory) : _factory(iFactory) {}
  // A copy would remove the same bodies from the factory a second time.
  TemporaryBodies(const TemporaryBodies&) = delete;
  TemporaryBodies& operator=(const TemporaryBodies&) = delete;
  // The bodies are removed while both members still exist. The handlers are released afterwards,
  // the list before the factory because it is declared later.
  ~TemporaryBodies() {
    for (const KVRBody_var& body : _bodies)
      _factory->RemoveBody(body.get());
  }
  // Keeps a body made by a call that answered iResult; whether the body is there to use.
  bool Keep(HRESULT iResult, const KVRBody_var& iBody) {
    // A body delivered by a failing call is kept too, so that it is removed, though the answer
    // tells the caller not to use it.
    if (iBody)
      _bodies.push_back(iBody);
    return SUCCEEDED(iResult) && iBody;
  }

private:
  KVRGeoFactory_var _factory;
  std::vector<KVRBody_var> _bodies;
};

// The geometries the connectors of a drafting dimension's constraint point at, in order.
std::vector<KVRBaseUnknown_var> ConnectedGeometries(KVRBaseUnknown* iDrafting) {
  std::vector<KVRBaseUnknown_var> geometries;
  KVRIDrwDimDimension_var drafting = MakeBaseUnknownVar(iDrafting);
  KVRIDimCst_var constraint;
  if (!drafting || FAILED(drafting->GetDimCst(constraint.OutTyped())) || !constraint)
    return geometries;
  int count = 0;
  // The array has three places, and the loop below stops at three even if the count reported is
  // higher.
  KVRBaseUnknown_var elements[3];
  if (FAILED(constraint->GetGeometries(nullptr, count, elements)))
    return geometries;
  for (int i = 0; i < std::min(count, 3); ++i) {
    KVRIDrwConnector_var connector(elements[i]);
    KVRBaseUnknown_var geometry;
    // A connector that can't be resolved is left out. The result then has fewer than three
    // entries, and GetVSlotLengthsAndAngles refuses it.
    if (connector && SUCCEEDED(connector->GetPointedObject(geometry.OutTyped())) && geometry)
      geometries.push_back(geometry);
  }
  return geometries;
}

// The geometric factory of the part an annotation lives in: its container's.
KVRGeoFactory_var FactoryOfAnnotation(IUnknown* iAnnotation) {
  KVRISpecObject_var feature = MakeBaseUnknownVar(iAnnotation);
  KVRBaseUnknown_var holder;
  KVRGeoFactory_var factory;
  if (!feature || FAILED(feature->GetFeatContainer(holder.OutTyped())))
    return factory;
  KVRIPrtContainer_var container(holder);
  // After a failed call the handler is set to null, so the caller's single test is enough.
  if (container && FAILED(container->GetGeometricFactory(factory.OutTyped())))
    factory = nullptr;
  return factory;
}

// The drawing plane of an annotation, moved to the origin of the first component of its TTRS
// when that component is planar (its plane's origin) or axial (its line's origin).
bool DimensionPlane(KVRIQDMDrawable* iDrawable, KVRITTRS* iTTRS, KVRMathPlane& oPlane) {
  // Only a missing drawing plane is a failure. When the first component or its geometry can't be
  // read, the plane is used unmoved.
  if (FAILED(iDrawable->GetPlane(oPlane)))
    return false;
  KVRListValKVRBaseUnknown_var components;
  if (FAILED(KVRTTRSStructServices::GetComponentsList(KVRITTRS_var(iTTRS), 0, components)) ||
      components.Size() < 1)
    return true;
  KVRITTRS_var first(components[1]);
  int invariance = 0;
  if (!first || FAILED(first->GetInvarianceClass(&invariance)))
    return true;
  // Only the origin changes and the orientation stays that of the drawing. Class 2 takes the
  // component's plane; classes 1 and 4 take its line.
  if (invariance == 2) {
    KVRMathPlane plane;
    if (CanonicalPlane(first.get(), plane))
      oPlane.SetOrigin(plane.GetOrigin());
  } else if (invariance == 1 || invariance == 4) {
    KVRMathLine line;
    if (CanonicalLine(first.get(), line))
      oPlane.SetOrigin(line.GetOrigin());
  }
  return true;
}

} // namespace

// Cuts the three connected geometries with the dimension's plane, takes a straight edge from each
// cut and measures the three lines. Any missing piece ends in E_FAIL with the outputs untouched.
HRESULT KVRTPSDimServices::GetVSlotLengthsAndAngles(KVRITPSAdvDim* iDim, double& oLength1,
                                                    double& oLength2, double& oAngle1,
                                                    double& oAngle2) {
  KVRIQDMDrawable_var drawable = MakeBaseUnknownVar(iDim);
  KVRBaseUnknown_var drafting;
  if (!drawable || FAILED(drawable->GetDraftingObject(drafting.OutTyped())) || !drafting)
    return E_FAIL;
  const std::vector<KVRBaseUnknown_var> geometries = ConnectedGeometries(drafting.get());
  if (geometries.size() != 3)
    return E_FAIL;
  KVRGeoFactory_var factory = FactoryOfAnnotation(iDim);
  if (!factory)
    return E_FAIL;
  // Declared before the first body is made, so each later return removes what exists by then.
  TemporaryBodies made(factory.get());
  std::vector<KVRBody_var> bodies;
  for (const KVRBaseUnknown_var& geometry : geometries) {
    KVRCell_var cell(geometry);
    if (!cell)
      return E_FAIL;
    KVRListPtrKVRCell cells;
    cells.Append(cell);
    KVRBody_var body;
    if (!made.Keep(KVRTPSZKBOperatorsToolBox::CreateBodyFromCellList(factory.get(), cells,
                                                                     body.OutTyped()),
                   body))
      return E_FAIL;
    bodies.push_back(body);
  }
  KVRITTRS_var ttrs = FirstTTRSOf(iDim);
  KVRMathPlane plane;
  if (!ttrs || !DimensionPlane(drawable.get(), ttrs.get(), plane))
    return E_FAIL;
  KVRBody_var cut;
  // The cutting plane becomes a body as well, since the intersection works on two bodies.
  if (!made.Keep(CreateBodyFromPlane(factory.get(), ttrs.get(), plane, cut.OutTyped()), cut))
    return E_FAIL;
  KVRMathLine lines[3];
  for (int i = 0; i < 3; ++i) {
    KVRBody_var wire;
    if (!made.Keep(GetIntersectionWireFrameBody(factory.get(), bodies[i].get(), cut.get(),
                                                wire.OutTyped()),
                   wire))
      return E_FAIL;
    KVRListPtrKVRCell edges;
    wire->GetCells(1, edges);
    bool found = false;
    double radius = 0.0;
    KVRMathPoint centre;
    // The search stops at the first straight edge; answer 2 means a line. Circles and other curves
    // in the cut are passed over.
    for (int e = 1; e <= edges.Size() && !found; ++e)
      found = GetCircleFromEdge(KVRBaseUnknown_var(edges[e].get()), lines[i], radius, centre) == 2;
    if (!found)
      return E_FAIL;
  }
  return LengthsAndAngles(lines[0], lines[1], lines[2], oLength1, oLength2, oAngle1, oAngle2);
}

HRESULT KVRTPSDimServices::CreateBodyFromTTRS(KVRGeoFactory* iFactory, KVRITTRS* iTTRS,
                                              KVRBody** oBody) {
  return KVRTPSZKBOperatorsToolBox::CreateBodyFromTTRS(iFactory, iTTRS, oBody, -1);
}

HRESULT KVRTPSDimServices::CreateBodyFromPlane(KVRGeoFactory* iFactory, KVRITTRS* iTTRS,
                                               const KVRMathPlane& iPlane, KVRBody** oBody) {
  KVRITTRS_var ttrs(iTTRS);
  // The toolbox takes the plane by plain pointer, so it gets a copy and the caller's constant
  // plane isn't exposed.
  KVRMathPlane plane(iPlane);
  return KVRTPSZKBOperatorsToolBox::CreateBodyFromPlane(iFactory, ttrs.get(), &plane, oBody);
}

HRESULT KVRTPSDimServices::GetIntersectionWireFrameBody(KVRGeoFactory* iFactory, KVRBody* iFirst,
                                                        KVRBody* iSecond, KVRBody** oBody) {
  return KVRTPSZKBOperatorsToolBox::GetIntersectionWireFrameBody(iFactory, iFirst, iSecond, oBody);
}



namespace {

constexpr int kTPSRelationAnalyser = 37;

std::string Number(int iValue) {
  // A 32-bit number needs at most 11 characters and the end mark, so 16 are enough.
  char text[16];
  std::snprintf(text, sizeof text, "%d", iValue);
  return text;
}

// Count i of a list of counts (from 1); a missing count reads 0.
int CountAt(const KVRRawCollint& iCounts, int iIndex) {
  return iIndex >= 1 && iIndex <= iCounts.Size() ? iCounts[iIndex] : 0;
}

// The plane of a TTRS whose feature types, read as its set's standard reads them, hold 26.
bool PlaneWithType26(KVRITTRS* iTTRS, KVRMathPlane& oPlane) {
  if (!iTTRS)
    return false;
  const std::vector<int> types = FeatureTypesOf(iTTRS, IsAsmeObject(iTTRS) ? 1 : 0);
  return Contains(types, 26) && CanonicalPlane(iTTRS, oPlane);
}

bool PointInPlane(const KVRMathPlane& iPlane, KVRITTRS* iX) {
  KVRMathPoint point;
  return CanonicalPoint(iX, point) && iPlane.DistanceTo(point) <= Resolution();
}

bool LineInPlane(const KVRMathPlane& iPlane, KVRITTRS* iX) {
  KVRMathLine line;
  if (!CanonicalLine(iX, line))
    return false;
  KVRMathPoint meeting;
  const int diagnosis = iPlane.Intersect(line, meeting);
  // Diagnosis 2 settles it, while 0 also needs the line's origin within the resolution of the
  // plane. A line that crosses the plane is therefore rejected.
  return diagnosis == 2 ||
         (diagnosis == 0 && iPlane.DistanceTo(line.GetOrigin()) <= Resolution());
}

bool AxisAlongNormal(const KVRMathPlane& iPlane, KVRITTRS* iX) {
  KVRMathLine line;
  return CanonicalLine(iX, line) && iPlane.GetNormal().IsParallel(line.GetDirection()) != 0;
}

// Builds the plane from both origins and a third point. Lines for which Intersect answers neither
// 1 nor 2 span no plane here.
bool PlaneOfTwoLines(KVRITTRS* iX1, KVRITTRS* iX2, KVRMathPlane& oPlane) {
  KVRMathLine l1, l2;
  if (!CanonicalLine(iX1, l1) || !CanonicalLine(iX2, l2))
    return false;
  KVRMathPoint meeting;
  const int answer = l1.Intersect(l2, meeting, kLineTolerance, kParameterBound);
  if (answer != 1 && answer != 2)
    return false;
  double t1 = 0.0, t2 = 0.0;
  int diagnosis = 1;
  l1.DistanceTo(l2, t1, t2, diagnosis);
  // The crossing point serves as third point unless its parameter on a line is at or below the
  // resolution; then the point at parameter 5 of that line is used. Otherwise it could coincide
  // with an origin, leaving two distinct points.
  KVRMathPoint third = t1 <= Resolution()   ? l1.EvalPoint(5.0)
                       : t2 <= Resolution() ? l2.EvalPoint(5.0)
                                            : l1.EvalPoint(t1);
  oPlane = KVRMathPlane(l1.GetOrigin(), l2.GetOrigin(), third);
  // Three points on one line give a zero normal, and such a plane is refused.
  return oPlane.GetNormal().Norm() > 0.0;
}

// Two lists hold the same elements: both non-empty, of one size, every element of the second
// in the first.
bool SameElements(const KVRListValKVRBaseUnknown_var& iFirst,
                  const KVRListValKVRBaseUnknown_var& iSecond) {
  if (iFirst.Size() < 1 || iFirst.Size() != iSecond.Size())
    return false;
  for (int i = 1; i <= iSecond.Size(); ++i) {
    bool found = false;
    for (int k = 1; k <= iFirst.Size() && !found; ++k)
      found = SameObject(iFirst[k].get(), iSecond[i].get());
    if (!found)
      return false;
  }
  return true;
}

// A null TTRS or a failed query shows up as an empty list; callers test for emptiness where it
// matters.
KVRListValKVRBaseUnknown_var ListOf(KVRITTRS* iTTRS, int iMode) {
  KVRListValKVRBaseUnknown_var list;
  if (iTTRS)
    KVRTTRSStructServices::GetComponentsList(KVRITTRS_var(iTTRS), iMode, list);
  return list;
}

} // namespace

// Writes the number of repetitions followed by "X". Sub-size case 4 with a count of 3 gives "3X"
// whatever the modifier is. Case 12 gives "3X" only while the CT/CF modifier is 0, and an unlisted
// case gives an empty text.
KVRUnicodeString KVRTPSDimServices::BuildRepetitionText(KVRTPSSubSizeCase iSubSizeCase, int iCount,
                                                        KVRTPSCTorCFModifierType iCTorCF) {
  const int s = iSubSizeCase;
  const bool always = OneOf(s, {4, 7, 9, 13, 17, 21, 25, 29, 30, 34, 38, 39, 44, 45, 50, 51, 56,
                                57, 62, 63, 68, 69});
  const bool withoutCT = OneOf(s, {8, 12, 24, 28, 33, 37, 49, 67}) && iCTorCF == 0;
  if (!always && !withoutCT)
    return KVRUnicodeString();
  return KVRUnicodeString((Number(iCount) + "X").c_str());
}

KVRBoolean KVRTPSDimServices::AreFeatureCountsRegular(const KVRRawCollint& iCounts,
                                                      KVRBoolean iPairwise) {
  const int m = iCounts.Size();
  // An empty list is not regular; missing counts read 0.
  if (m == 0)
    return 0;
  auto c = [&iCounts](int i) { return CountAt(iCounts, i); };
  // Pairwise, two neighbouring counts form one feature. {2, 1, 1, 2} is regular, since 2 + 1 = 1 +
  // 2 = 3. A first sum below 3 isn't, because then neither side has more than one part. Two or
  // three counts are settled by the first pair.
  if (iPairwise && m >= 2) {
    if (c(1) + c(2) < 3)
      return 0;
    if (m == 2 || m == 3)
      return 1;
    for (int i = 1; i < m - 2; i += 2)
      if (c(i) + c(i + 1) != c(i + 2) + c(i + 3))
        return 0;
    return 1;
  }
  // Not pairwise, or with a single count: the first must be at least 2 and the rest equal to it.
  // {2, 2, 2} is regular, {1, 1} and {2, 3} are not.
  if (c(1) < 2)
    return 0;
  if (m < 2)
    return 1;
  for (int i = 2; i <= m; ++i)
    if (c(i) != c(1))
      return 0;
  return 1;
}

// Picks a layout number from the sub-size case, the UF modifier and the counts, then writes the
// text. A sum equal to N means one part per feature, so no UF part is needed.
KVRUnicodeString KVRTPSDimServices::GetFOSUFLabel(KVRTPSSubSizeCase iSubSizeCase, int iCount,
                                                  const KVRRawCollint& iCounts,
                                                  KVRTPSUFModifierType iUF) {
  const int s = iSubSizeCase, N = iCount, m = iCounts.Size();
  int sum = 0;
  for (int i = 1; i <= m; ++i)
    sum += iCounts[i];
  // For sub-size cases 49 and 67 the starting layout prints the label with N; for the others it
  // prints nothing.
  const int start = OneOf(s, {49, 67}) ? 1 : 0;
  int mode = start;
  if (OneOf(s, {10, 11, 22, 23, 31, 32, 47, 48, 65, 66}))
    mode = iUF == -2 ? 3 : sum > N ? 2 : sum == N ? 3 : start;
  else if (OneOf(s, {4, 12, 13, 17, 21, 24, 25, 33, 34, 44, 45, 50, 51, 56, 57, 62, 63, 68, 69}))
    mode = iUF == -2 || sum == N ? 8 : AreFeatureCountsRegular(iCounts, 0) ? 4 : 5;
  else if (OneOf(s, {7, 8, 9, 28, 29, 30, 37, 38, 39}))
    mode = iUF == -2 || sum == N ? 9 : AreFeatureCountsRegular(iCounts, 1) ? 7 : 6;
  else
    mode = sum > N ? 2 : start;
  // The label comes from the message catalogue and gets its trailing space here, so the number can
  // follow directly.
  const std::string label =
      KVRMsgCatalog::BuildMessage("KVRTPSLimitOfSizeFOSSection", "FOSUFLabel").ConvertToUTF8() +
      " ";
  auto c = [&iCounts](int i) { return CountAt(iCounts, i); };
  std::string text;
  switch (mode) {
  case 1:
    text = label + Number(N) + "x";
    break;
  case 2:
    text = label + Number(sum) + "x";
    break;
  // Regular counts: three components of two parts each give "3x/", the label and "2x". The first
  // count can stand for the others because they were found equal.
  case 4:
    text = Number(N) + "x" + "/" + label + Number(c(1)) + "x";
    break;
  // Irregular counts: each component with more than one part gets its own label. Counts {2, 1, 3}
  // with N = 3 give "3x", the label with "2x" and the label with "3x"; the single part is left
  // out.
  case 5:
    text = Number(N) + "x";
    for (int i = 1; i <= m; ++i)
      if (c(i) > 1)
        text += " " + label + Number(c(i)) + "x";
    break;
  // Pairwise and irregular: N counts both sides, so N / 2 pairs are written. {2, 1, 1, 1} with N =
  // 4 gives "2x" and the label with "3x"; the second pair adds up to 2 and is left out.
  case 6:
    text = Number(N / 2) + "x";
    for (int i = 1; i < m; i += 2)
      if (c(i) + c(i + 1) > 2)
        text += " " + label + Number(c(i) + c(i + 1)) + "x";
    break;
  // Pairwise and regular: {2, 1, 2, 1} with N = 4 gives "2x/", the label and "3x".
  case 7:
    text = Number(N / 2) + "x" + "/" + label + Number(c(1) + c(2)) + "x";
    break;
  case 8:
    text = Number(N) + "x";
    break;
  case 9:
    text = Number(N / 2) + "x";
    break;
  // Layouts 0 and 3 end here with an empty text.
  default:
    break;
  }
  return KVRUnicodeString(text.c_str());
}

// Both objects must be TTRS. The second argument goes in as the analyser's first element, and only
// relation code 2 counts; a failed step means not related.
bool KVRTPSDimServices::AreRelated(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond) {
  if (!KVRITTRS_var(iFirst) || !KVRITTRS_var(iSecond))
    return false;
  KVRITPSRelationAnalyser_var analyser;
  if (FAILED(KVRTPSInstantiateComponent(kTPSRelationAnalyser, analyser.Out())) || !analyser)
    return false;
  int code = -1;
  return SUCCEEDED(analyser->SetFirstElement(iSecond)) &&
         SUCCEEDED(analyser->SetSecondElement(iFirst)) && SUCCEEDED(analyser->Compute()) &&
         SUCCEEDED(analyser->GetRelationCode(&code)) && code == 2;
}

bool KVRTPSDimServices::ArePaired(const KVRListValKVRBaseUnknown_var& iA,
                                  const KVRListValKVRBaseUnknown_var& iB, int iSubSizeCase) {
  // One place more than elements, so the 1-based list numbers can be used directly. Place 0 stays
  // false, which is why the test below starts at the second place.
  std::vector<bool> matchedA(iA.Size() + 1, false), matchedB(iB.Size() + 1, false);
  // Each element of A takes the first free related element of B and keeps it. No exchange is tried
  // later, so the order of the lists can affect the outcome.
  for (int i = 1; i <= iA.Size(); ++i)
    for (int k = 1; k <= iB.Size(); ++k)
      if (!matchedB[k] && AreRelated(iA[i].get(), iB[k].get())) {
        matchedA[i] = matchedB[k] = true;
        break;
      }
  auto all = [](const std::vector<bool>& iMatched) {
    return std::all_of(iMatched.begin() + 1, iMatched.end(), [](bool b) { return b; });
  };
  if (all(matchedA) && all(matchedB))
    return true;
  // Only sub-size case 25 lets several elements of A share one of B, and every element of B must
  // have a partner by then. Three of A against two of B can pass this way.
  if (iSubSizeCase != 25 || !all(matchedB))
    return false;
  // A second pass lets the unmatched elements of A share elements of B.
  for (int i = 1; i <= iA.Size(); ++i)
    for (int k = 1; k <= iB.Size() && !matchedA[i]; ++k)
      if (AreRelated(iA[i].get(), iB[k].get()))
        matchedA[i] = true;
  return all(matchedA);
}

namespace {

// The dimension's TTRS matches the reference's second TTRS for the sub-size case.
bool MatchesSecond(KVRITPSAdvDim* iDim, KVRITTRS* iD, KVRITTRS* iT2, int iSubSizeCase) {
  // Outside the two pairwise cases, the dimension and the reference have to use the very same TTRS
  // object.
  if (iSubSizeCase != 28 && iSubSizeCase != 37)
    return SameObject(iD, iT2);
  KVRListValKVRBaseUnknown_var g1, g2;
  // The result needn't be tested: after a failure both groups are empty, and SameElements refuses
  // empty lists.
  KVRTPSDimServices::GroupComponents(iDim, iSubSizeCase == 28, g1, g2);
  const KVRListValKVRBaseUnknown_var members = MembersOf(iT2);
  if (members.Size() != 2)
    return false;
  KVRITTRS_var first(members[1]), second(members[2]);
  const KVRListValKVRBaseUnknown_var e1 = ListOf(first.get(), 3), e2 = ListOf(second.get(), 3);
  // The two groups may correspond to the two members in either order.
  return (SameElements(g1, e1) && SameElements(g2, e2)) ||
         (SameElements(g1, e2) && SameElements(g2, e1));
}

// Checks a pattern of features: every component of the first TTRS has a plane, these planes
// coincide, and the components of the second TTRS are paired with them and lie correctly. Type 26
// is needed on each component of the first.
bool NFeatureCheck(KVRITTRS* iT1, KVRITTRS* iT2, int iSubSizeCase) {
  const KVRListValKVRBaseUnknown_var a = ListOf(iT1, 0), b = ListOf(iT2, 0);
  std::vector<KVRMathPlane> planes;
  for (int i = 1; i <= a.Size(); ++i) {
    KVRITTRS_var component(a[i]);
    KVRMathPlane plane;
    if (!PlaneWithType26(component.get(), plane))
      return false;
    planes.push_back(plane);
  }
  if (!KVRTPSDimServices::ArePaired(a, b, iSubSizeCase))
    return false;
  for (std::size_t i = 1; i < planes.size(); ++i)
    if (!KVRTPSDimServices::AreCoplanar(planes.front(), planes[i]))
      return false;
  // Two empty lists would pass the pairing and the coplanarity loop, so they are turned away here.
  if (planes.empty() || b.Size() < 1)
    return false;
  auto everyB = [&b](auto iTest) {
    for (int i = 1; i <= b.Size(); ++i)
      if (!iTest(KVRITTRS_var(b[i]).get()))
        return false;
    return true;
  };
  const KVRMathPlane& first = planes.front();
  // Sub-size case 13 asks for axes along the common normal. Cases 4 and 25 ask for points in the
  // common plane, with equal numbers for 4 and at least as many planes as elements for 25.
  if (iSubSizeCase == 13)
    return a.Size() == b.Size() &&
           everyB([&first](KVRITTRS* iX) { return AxisAlongNormal(first, iX); });
  if ((iSubSizeCase == 4 && a.Size() == b.Size()) || (iSubSizeCase == 25 && a.Size() >= b.Size()))
    return everyB([&first](KVRITTRS* iX) { return PointInPlane(first, iX); });
  return false;
}

} // namespace

// Works out which named rule fits the dimension's case and whether the reference annotation
// fulfils it. Without dimension or reference it returns before writing status or name.
KVRBoolean KVRTPSDimServices::GetSemanticSizeRuleName(KVRITPSAdvDim* iDim,
                                                      const KVRBaseUnknown_var& iReference,
                                                      int* oStatus, KVRString* oName) {
  if (!iDim || !iReference)
    return 0;
  std::string name;
  bool result = false;
  KVRTPSSizeCase size = KVRTPSSizeCaseNone;
  KVRTPSSubSizeCase sub = KVRTPSSubSizeCaseNone;
  GetSizeFeatureKind(iDim, size, sub);
  const int k = size, s = sub;
  // Single exit for all later paths. A fulfilled rule clears the name, so a name comes back only
  // with status 4; status 4 with an empty name means that no rule was tried.
  auto finish = [&]() -> KVRBoolean {
    if (result)
      name.clear();
    if (oStatus)
      *oStatus = result ? 1 : 4;
    if (oName)
      *oName = KVRString(name.c_str());
    return result ? 1 : 0;
  };
  if (k == 0)
    return finish();
  KVRITTRS_var D = FirstTTRSOf(iDim);
  KVRITPS_var reference(iReference);
  KVRITTRSList_var list;
  int count = 0;
  KVRITTRS_var T1, T2;
  // The reference needs two TTRS; its first supplies the planes, and its second must match the
  // dimension's own.
  if (reference && SUCCEEDED(reference->GetTTRS(list.OutTyped())) && list &&
      SUCCEEDED(list->Count(&count)) && count >= 2) {
    list->Item(0, T1.OutTyped());
    list->Item(1, T2.OutTyped());
  }
  if (!D || !T1 || !T2 || !MatchesSecond(iDim, D.get(), T2.get(), s))
    return finish();
  KVRITTRS_var M11, M12, M21, M22;
  // With fewer than two members the handlers stay null. The geometric helpers refuse null, so the
  // conditions that use them become false.
  const KVRListValKVRBaseUnknown_var m1 = MembersOf(T1.get()), m2 = MembersOf(T2.get());
  if (m1.Size() > 1) {
    M11 = m1[1];
    M12 = m1[2];
  }
  if (m2.Size() > 1) {
    M21 = m2[1];
    M22 = m2[2];
  }
  KVRMathPlane p0, p1, p2;
  const bool f0 = PlaneWithType26(T1.get(), p0);
  const bool f1 = PlaneWithType26(M11.get(), p1);
  const bool f2 = PlaneWithType26(M12.get(), p2);
  auto directPairs = [&]() { return AreRelated(M11.get(), M21.get()) && AreRelated(M12.get(), M22.get()); };
  // The members of both TTRS may be paired straight or crosswise.
  auto pairs = [&]() {
    return directPairs() || (AreRelated(M11.get(), M22.get()) && AreRelated(M12.get(), M21.get()));
  };
  auto subTypesAre = [&](int iSubType) {
    KVRITTRSAdvanced_var a(M11), b(M12);
    int ga = 0, gb = 0;
    return a && b && SUCCEEDED(a->GetGeometrySubType(&ga)) &&
           SUCCEEDED(b->GetGeometrySubType(&gb)) && ga == iSubType && gb == iSubType;
  };
  // The planes of M11 and M12 exist and are coplanar; the first is given back.
  auto memberPlanesCoplanar = [&](KVRMathPlane& oFirst) {
    KVRMathPlane second;
    return CanonicalPlane(M11.get(), oFirst) && CanonicalPlane(M12.get(), second) &&
           AreCoplanar(oFirst, second);
  };
  KVRMathPlane plane;
  // The first condition that fits decides the rule, and its name is set before the check, so a
  // failed check can report it. A case whose plane is missing matches no branch and ends with
  // status 4 and no name.
  if (s == 2 && f0) {
    name = "TPSRuleSCSraDiamSphere1";
    result = PointInPlane(p0, D.get());
  } else if (s == 3 && f0) {
    name = "TPSRuleSCSraDiamSphere2";
    result = PointInPlane(p0, D.get());
  } else if (k == 1 && f1 && f2) {
    // Applies to the whole size case, whatever the sub-size case: both member planes carry type
    // 26, coincide and contain the dimension's point.
    name = "TPSRuleSCSraThicknessSSC";
    result = pairs() && AreCoplanar(p1, p2) && PointInPlane(p1, D.get());
  } else if (s == 11 && f0) {
    name = "TPSRuleSCSraDiamCylinder1";
    result = AxisAlongNormal(p0, D.get());
  } else if (s == 12 && f0) {
    name = "TPSRuleSCSraDiamCylinder2";
    result = AxisAlongNormal(p0, D.get());
  } else if (k == 2 && f1 && f2) {
    name = "TPSRuleSCSraThicknessCCC";
    result = pairs() && AreCoplanar(p1, p2) && AxisAlongNormal(p1, D.get());
  } else if (k == 16) {
    name = "TPSRuleSCSraDiamCircleTubing";
    // For size case 16 the plane itself is the whole rule; nothing is compared with the dimension.
    result = f0;
  } else if (k == 7) {
    name = "TPSRuleSCSraThicknessIIP";
    result = pairs() && memberPlanesCoplanar(plane) && AxisAlongNormal(plane, D.get());
  } else if (s == 26) {
    name = "TPSRuleSCSraLengthCylSlotTab1";
    // The sub-types are tested first and cheaply. memberPlanesCoplanar must run before
    // AxisAlongNormal, because it fills the plane used there.
    result = subTypesAre(3) && pairs() && memberPlanesCoplanar(plane) &&
             AxisAlongNormal(plane, D.get());
  } else if (s == 35) {
    name = "TPSRuleSCSraAngleVSlotTab1";
    // These members are axes, so the plane is built from their two lines and not read from them.
    result = subTypesAre(20) && pairs() && PlaneOfTwoLines(M11.get(), M12.get(), plane) &&
             AxisAlongNormal(plane, D.get());
  } else if (s == 28) {
    name = "TPSRuleSCSraLengthCylSlotTab2";
    // Sub-size cases 28 and 37 accept the members only in the same order, unlike 26 and 35, which
    // also allow a crosswise pairing.
    result = subTypesAre(3) && directPairs() && memberPlanesCoplanar(plane) &&
             AxisAlongNormal(plane, D.get());
  } else if (s == 37) {
    name = "TPSRuleSCSraAngleVSlotTab2";
    // The direction is taken from the reference's second TTRS here, not from the dimension's own.
    result = subTypesAre(20) && directPairs() && PlaneOfTwoLines(M11.get(), M12.get(), plane) &&
             AxisAlongNormal(plane, T2.get());
  } else if (s == 23 && f0) {
    name = "TPSRuleSCSraMinorDiamTorus1";
    result = LineInPlane(p0, D.get());
  } else if (s == 24 && f0) {
    name = "TPSRuleSCSraMinorDiamTorus2";
    result = LineInPlane(p0, D.get());
  } else if (k == 4 && f1 && f2) {
    name = "TPSRuleSCSraThicknessRRCtori";
    result = pairs() && memberPlanesCoplanar(plane) && LineInPlane(plane, D.get());
  } else if (s == 4) {
    name = "TPSRuleSCSraDiamNSpheres";
    result = NFeatureCheck(T1.get(), T2.get(), s);
  } else if (s == 13) {
    name = "TPSRuleSCSraDiamNCylinders";
    result = NFeatureCheck(T1.get(), T2.get(), s);
  } else if (s == 25) {
    name = "TPSRuleSCSraMinorDiamNTori";
    result = NFeatureCheck(T1.get(), T2.get(), s);
  }
  return finish();
}

void KVRTPSDimServices::UpdateDimFOSAttrOnASMEToISOStdSwitch(KVRITPSAdvDim* iDim) {
  KVRTPSSetDefaultSizeOperator::UpdateDimFOSAttrOnASMEToISOStdSwitch(iDim);
}
void KVRTPSDimServices::UpdateDimFOSAttrOnISOToASMEStdSwitch(KVRITPSAdvDim* iDim) {
  KVRTPSSetDefaultSizeOperator::UpdateDimFOSAttrOnISOToASMEStdSwitch(iDim);
}
namespace {

constexpr int kQDMDimServicesNumber = 73;

// The standard name of an annotation set, from the wide text it hands out.
KVRUnicodeString StandardOfSet(IUnknown* iSet) {
  KVRIQDMSet_var set = MakeBaseUnknownVar(iSet);
  wchar_t* text = nullptr;
  if (!set || FAILED(set->GetStandard(&text)) || !text)
    return KVRUnicodeString();
  KVRUnicodeString name;
  name.BuildFromWChar(text);
  // The wide text belongs to the caller and is freed after it has been copied. A set without a
  // standard gives an empty name.
  KVRFreeWideString(text);
  return name;
}

// The annotation set of an annotation (KVRITPS m3); null without one.
KVRBaseUnknown_var SetOf(IUnknown* iAnnotation) {
  KVRITPS_var annotation = MakeBaseUnknownVar(iAnnotation);
  KVRITPSSet_var set;
  if (!annotation || FAILED(annotation->GetSet(set.OutTyped())) || !set)
    return KVRBaseUnknown_var();
  return KVRBaseUnknown_var(set.get());
}

// D1 and D3 of a set; 0 when the set has no ISO defaults.
void DefaultsOf(IUnknown* iSet, int& oD1, int& oD3) {
  // Zeroed before the query, so sets without ISO defaults report 0 for both.
  oD1 = oD3 = 0;
  KVRITPSSetISODefaultSpecifications_var defaults = MakeBaseUnknownVar(iSet);
  if (!defaults)
    return;
  defaults->GetDefaultModifier(&oD1);
  defaults->GetType2DefaultModifier(&oD3);
}

// The canonicity value of the annotation's first TTRS; none without the interface.
std::optional<int> CanonicityOf(IUnknown* iAnnotation) {
  KVRITTRS_var ttrs = FirstTTRSOf(iAnnotation);
  KVRITTRSCanonicityRespec_var canonicity(ttrs);
  int value = 0;
  // An empty result differs from the value 0: TransferISOSizeModifiers counts 0 among its P values
  // but treats a missing value as neither P nor Q.
  if (!canonicity || FAILED(canonicity->GetCanonicity(&value)))
    return std::nullopt;
  return value;
}

KVRIQDMServices_var GeneralServices() {
  KVRIQDMServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(kQDMGeneralServices, services.Out())))
    return KVRIQDMServices_var();
  return services;
}

// Value type and single limit of a dimension's limits interface; false without it.
bool ReadLimits(IUnknown* iDim, int& oValueType, int& oSingleLimit) {
  KVRITPSDimLimits_var limits = MakeBaseUnknownVar(iDim);
  if (!limits)
    return false;
  int plusOne = 0;
  KVRTPSSingleLimit single = 0;
  limits->GetValueType(&plusOne);
  limits->GetSingleLimit(&single);
  // The interface counts value types from one higher than this code: a stored 3 becomes V = 2. The
  // limits are read only here and in RefreshNumericalToleranceValues, which makes the same
  // correction.
  oValueType = plusOne - 1;
  oSingleLimit = single;
  return true;
}

// Value kind 0 of both limits from m: by the single limit for V = 2, on both otherwise.
void WriteKind0(KVRIQDMISOSizesModifiers* iRecord, int iValueType, int iSingleLimit, int iM) {
  int first = iM, second = iM;
  // With value type 2 the unused limit gets 0: single limit 1 with m = 50 writes 50 and 0, single
  // limit 2 writes 0 and 50. Without a single limit both get m.
  if (iValueType == 2 && iSingleLimit == 1)
    second = 0;
  else if (iValueType == 2 && iSingleLimit == 2)
    first = 0;
  iRecord->SetModifier(0, 0, first);
  iRecord->SetModifier(0, 1, second);
}

void ClearSectionsAndIndicators(KVRIQDMISOSizesModifiers* iRecord, int iValue = 0) {
  // Kinds 1 and 2 of both limits are overwritten together. Kind 2 of limit 0 is also the rank that
  // the mapping reads, so a mapping has to run before this call.
  for (int limit = 0; limit <= 1; ++limit) {
    iRecord->SetModifier(1, limit, iValue);
    iRecord->SetModifier(2, limit, iValue);
  }
  iRecord->SetIntersectionPlaneKind(iValue);
  iRecord->SetDirectionFeatureKind(iValue);
}

} // namespace

// Pure mapping from base modifier, rank and limits to modifier, section and rank. B is the base, R
// the rank, F the type flag, V the value type, L the single limit, E the canonicity and c the size
// class. Combinations without a rule return the Mapping as it is constructed.
KVRTPSDimServices::Mapping KVRTPSDimServices::MapSizeModifier(int B, int R, bool F, int V, int L,
                                                              bool E, int c) {
  Mapping out;
  if (OneOf(V, {0, 1, 4})) {
    out.modifier = B;
    return out;
  }
  // Only base 70 depends on the limit: on single limit 1 it becomes 50 with E and 10 without, on
  // single limit 2 it becomes 10 with E and 40 without. Other bases pass through.
  if (V == 2 && L == 1) {
    out.modifier = B == 70 ? (E ? 50 : 10) : B;
    return out;
  }
  if (V == 2 && L == 2) {
    out.modifier = B == 70 ? (E ? 10 : 40) : B;
    return out;
  }
  // From here on value type 6 with rank 6 or 7 is assured.
  if (V != 6 || (R != 6 && R != 7))
    return out;
  const int r = R;
  // Folds the rank into the modifier, 10 with rank 6 giving 16, and marks the separate rank as
  // used with -1.
  auto rankOf = [&](int iModifier) {
    out.modifier = iModifier;
    out.rank = -1;
  };
  // With the type flag, bases 110 and 120 take the rank in, 110 with rank 7 giving 117. Other
  // bases keep it separate under section 200.
  if (F) {
    if (B == 120 || B == 110)
      return rankOf(B + r), out;
    out.modifier = B;
    out.section = 200;
    out.rank = r;
    return out;
  }
  // Without E each size class gives 10 + r. With E, classes 1 and 2 give 50 with section 210 or
  // 211, and class 2 alone also passes on the rank.
  if (B == 70) {
    switch (c) {
    case 1:
      if (E) {
        out.modifier = 50;
        out.section = 210;
      } else {
        rankOf(10 + r);
      }
      break;
    case 2:
      if (E) {
        out.modifier = 50;
        out.section = 211;
        out.rank = r;
      } else {
        rankOf(10 + r);
      }
      break;
    case 3:
      // Class 3 can't keep the base with E, so keep is cleared while the modifier still becomes 10
      // + r.
      if (E)
        out.keep = 0;
      rankOf(10 + r);
      break;
    default:
      if (!E)
        rankOf(10 + r);
      break;
    }
    return out;
  }
  if (B == 10 || B == 20)
    return rankOf(B + r), out;
  // Remaining bases: classes 1 and 2 keep the base and add section and rank, class 3 replaces it
  // by 10 + r and clears keep, and other classes have no rule.
  if (c == 1 || c == 2) {
    out.modifier = B;
    out.rank = r;
    out.section = c == 1 ? 210 : 211;
  } else if (c == 3) {
    out.keep = 0;
    rankOf(10 + r);
  }
  return out;
}

void KVRTPSDimServices::GetSizeModifierForFeature(KVRITPSAdvDim* iDim, KVRBoolean& oKeep,
                                                  int& oModifier, int& oSection, int& oRank) {
  if (!iDim)
    return;
  // Defaults are written first, so a dimension without limits comes back with keep 1 and zeros.
  oKeep = 1;
  oModifier = oSection = oRank = 0;
  int V = 0, L = 0;
  if (!ReadLimits(iDim, V, L))
    return;
  KVRTPSDimensionType DT = 0;
  iDim->GetDimensionType(&DT);
  // Dimension types 2 and 6 take the set's second default as base, the others its first.
  const bool F = DT == 2 || DT == 6;
  int d1 = 0, d3 = 0;
  DefaultsOf(SetOf(iDim).get(), d1, d3);
  const int B = F ? d3 : d1;
  // The rank comes from the record itself, kind 2 of limit 0; without a record it stays 0 and
  // value type 6 maps to nothing.
  int R = 0;
  if (KVRIQDMISOSizesModifiers_var record(iDim); record)
    record->GetModifier(2, 0, &R);
  const std::optional<int> canonicity = CanonicityOf(iDim);
  const bool E = canonicity && (*canonicity == -1 || *canonicity == -2);
  const Mapping out = MapSizeModifier(B, R, F, V, L, E, SizeClassOfDimension(iDim));
  oKeep = out.keep;
  oModifier = out.modifier;
  oSection = out.section;
  oRank = out.rank;
}

void KVRTPSDimServices::ConvertSizeModifierForFeature(KVRITPSAdvDim* iDim, int iBase, int iRank,
                                                      const KVRBoolean* iTypeFlag,
                                                      KVRTPSDimensionValueType iValueType,
                                                      KVRTPSSingleLimit iSingleLimit,
                                                      KVRBoolean iCanonicity, KVRBoolean& oKeep,
                                                      int& oModifier, int& oSection, int& oRank) {
  if (!iDim)
    return;
  // The value type is used as passed in, without the correction by one that ReadLimits makes.
  const Mapping out =
      MapSizeModifier(iBase, iRank, iTypeFlag && *iTypeFlag, iValueType, iSingleLimit,
                      iCanonicity != 0, SizeClassOfDimension(iDim));
  oKeep = out.keep;
  oModifier = out.modifier;
  oSection = out.section;
  oRank = out.rank;
}

namespace {

// The gates that the update, the undefined state and the reset share; the record and the
// dimension's numbers when they all pass.
bool PassGates(KVRITPSAdvDim* iDim, KVRIQDMISOSizesModifiers_var& oRecord,
               KVRTPSDimInfoHolder& oInfo) {
  // Tests run from the dimension through the supported standard to its information and record. The
  // caller may use the two outputs only after true.
  if (!iDim)
    return false;
  KVRIQDMServices_var services = GeneralServices();
  if (!services || !services->Is_ISO_14405_2016_Supported(iDim))
    return false;
  KVRITPSDimension_var dimension(iDim);
  if (FAILED(KVRTPSSetDefaultSizeOperator::GetDimInformation(dimension.get(), oInfo)))
    return false;
  oRecord = KVRIQDMISOSizesModifiers_var(iDim);
  return static_cast<bool>(oRecord);
}

// Returns just the modifier; keep, section and rank are dropped, since the callers write kind 0
// only.
int MappedModifier(KVRTPSDimServices* iServices, KVRITPSAdvDim* iDim) {
  KVRBoolean keep = 1;
  int modifier = 0, section = 0, rank = 0;
  iServices->GetSizeModifierForFeature(iDim, keep, modifier, section, rank);
  return modifier;
}

} // namespace

HRESULT KVRTPSDimServices::UpdateISOSizeModifiersForFeature(KVRITPSAdvDim* iDim) {
  KVRIQDMISOSizesModifiers_var record;
  KVRTPSDimInfoHolder info;
  if (!PassGates(iDim, record, info))
    return E_FAIL;
  const int V = info._ValueType;
  // Value type 5 has no modifier, so the default flag and all the fields written here go to 0.
  if (V == 5) {
    record->SetDefaultSpecification(0, 0);
    record->SetValueTypeFlag(0);
    WriteKind0(record.get(), 0, 0, 0);
    ClearSectionsAndIndicators(record.get());
  } else if (OneOf(V, {0, 1, 2, 4})) {
    record->SetDefaultSpecification(1, 0);
    record->SetValueTypeFlag(V == 2 ? 1 : 0);
    // Computed before ClearSectionsAndIndicators, which overwrites a field that the mapping reads.
    const int m = MappedModifier(this, iDim);
    // The single limit distributes the modifier for every value type here.
    WriteKind0(record.get(), 2, info._SingleLimit, m);
    ClearSectionsAndIndicators(record.get());
  }
  return S_OK;
}

HRESULT KVRTPSDimServices::SetISOSizeModifiersUndefined(KVRITPSAdvDim* iDim) {
  KVRIQDMISOSizesModifiers_var record;
  KVRTPSDimInfoHolder info;
  // Only dimension types 1 and 3 with sub-type 1 and value type 5 can be undefined; anything else
  // fails before the record is touched.
  if (!PassGates(iDim, record, info) || !OneOf(info._DimType, {1, 3}) || info._DimSubType != 1 ||
      info._ValueType != 5)
    return E_FAIL;
  record->SetDefaultSpecification(0, 0);
  record->SetValueTypeFlag(0);
  // -1 marks the fields as undefined, in contrast to the 0 that the update writes for value type
  // 5.
  WriteKind0(record.get(), 0, 0, -1);
  ClearSectionsAndIndicators(record.get(), -1);
  return S_OK;
}

HRESULT KVRTPSDimServices::ResetISOSizeModifiers(KVRITPSAdvDim* iDim) {
  KVRIQDMISOSizesModifiers_var record;
  KVRTPSDimInfoHolder info;
  if (!PassGates(iDim, record, info))
    return E_FAIL;
  // Types 1 and 3 count up to sub-type 1, and type 2 counts with any sub-type. Others are refused
  // before anything is written.
  const bool sized = OneOf(info._DimType, {1, 3}) && info._DimSubType <= 1;
  if (!sized && info._DimType != 2)
    return E_FAIL;
  record->SetDefaultSpecification(1, 0);
  record->SetValueTypeFlag(info._ValueType == 2 ? 1 : 0);
  // The mapping reads the rank from the record, so this line has to stay above the clearing of the
  // sections; with value type 6 the rank decides the modifier.
  WriteKind0(record.get(), 2, info._SingleLimit, MappedModifier(this, iDim));
  ClearSectionsAndIndicators(record.get());
  record->SetUFModifier(-1);
  record->SetCTorCFModifier(0);
  record->SetNXModifier(0);
  record->SetUFText(KVRUnicodeString());
  return S_OK;
}

void KVRTPSDimServices::RefreshNumericalToleranceValues(KVRITPSAdvDim* iDim) {
  if (!iDim)
    return;
  KVRTPSDimensionType type = 0;
  iDim->GetDimensionType(&type);
  KVRITPSDimLimits_var limits(iDim);
  int plusOne = 0;
  // Only dimension type 5 with value type 1, stored as 2, is refreshed.
  if (type != 5 || !limits || FAILED(limits->GetValueType(&plusOne)) || plusOne - 1 != 1)
    return;
  double upper = 0.0, lower = 0.0;
  // Writes back the limits just read, which changes no value but runs the setter again.
  if (SUCCEEDED(limits->GetLimits(&upper, &lower)))
    limits->SetLimits(upper, lower);
}

KVRBoolean KVRTPSDimServices::IsSizeModifierApplicable(KVRITPSAdvDim* iDim, KVRBoolean iAsme,
                                                       KVRTPSSubSizeCase iSubSizeCase) {
  if (!iDim)
    return 0;
  KVRTPSDimensionType type = 0;
  int subType = 0;
  iDim->GetDimensionType(&type);
  iDim->GetDimensionSubType(&subType);
  // Dimension types 4, 5 and 6 and sub-type 3 have no size modifier in either standard.
  if (OneOf(type, {4, 5, 6}) || subType == 3)
    return 0;
  // 0 asks for the sub-size case of the dimension itself; if that is 0 too, nothing applies.
  int s = iSubSizeCase;
  if (s == 0) {
    KVRTPSSizeCase size = KVRTPSSizeCaseNone;
    KVRTPSSubSizeCase sub = KVRTPSSubSizeCaseNone;
    GetSizeFeatureKind(iDim, size, sub);
    s = sub;
  }
  KVRIQDMISOSizesModifiers_var record(iDim);
  if (!record || s == 0)
    return 0;
  // Outside ASME the listed cases apply at once; others depend on a UF modifier of 1 or 2 in the
  // record.
  if (!iAsme) {
    if (OneOf(s, {4, 7, 8, 9, 12, 13, 17, 21, 24, 25, 28, 29, 30, 33, 34, 37, 38, 39, 44, 45, 49,
                  50, 51, 55, 57, 62, 63, 67, 68, 69}))
      return 1;
    int uf = 0;
    record->GetUFModifier(&uf);
    return uf == 1 || uf == 2 ? 1 : 0;
  }
  if (OneOf(s, {4, 7, 9, 13, 17, 21, 25, 29, 30, 34, 38, 39, 44, 45, 50, 51, 56, 57, 62, 63, 68,
                69}))
    return 1;
  int ct = 0;
  // Under ASME the second list applies unless the CT/CF modifier is 1. The UF modifier plays no
  // part there.
  record->GetCTorCFModifier(&ct);
  if (OneOf(s, {3, 8, 12, 16, 20, 24, 28, 33, 37, 43, 46, 49, 55, 58, 61, 64, 67}))
    return ct != 1 ? 1 : 0;
  return 0;
}

namespace {

// Finishing a transferred record with the value type of the transfer.
void FinishTransferredRecord(KVRIQDMISOSizesModifiers* iRecord, int iValueType) {
  iRecord->SetValueTypeFlag(iValueType == 2 ? 1 : 0);
  ClearSectionsAndIndicators(iRecord);
  // The record is an interface of the dimension, so the dimension is recovered from it. The
  // attribute update goes through the registered component, because this helper has no instance of
  // the class.
  KVRITPSAdvDim_var dimension(iRecord);
  KVRIQDMDimServices_var services;
  if (dimension &&
      SUCCEEDED(KVRQDMInstantiateComponent(kQDMDimServicesNumber, services.Out())) && services)
    services->UpdateDimFOSAttrOnASMEToISOStdSwitch(dimension.get());
}

} // namespace

KVRBoolean KVRTPSDimServices::UpdateISOSizeModifiersOnSetChange(KVRBaseUnknown* iFirst,
                                                                KVRBaseUnknown* iSecond) {
  KVRITPS_var first = MakeBaseUnknownVar(iFirst), second = MakeBaseUnknownVar(iSecond);
  if (!first || !second)
    return 1;
  KVRBaseUnknown_var sourceSet = SetOf(first.get()), targetSet = SetOf(second.get());
  // Nothing is to be transferred when both annotations are in the same set, or when one has no
  // set.
  if (!sourceSet || !targetSet || SameObject(sourceSet.get(), targetSet.get()))
    return 1;
  const KVRUnicodeString standard = StandardOfSet(targetSet.get());
  // Only targets under ISO or JIS take part; a set without a standard name ends here as well.
  if (standard != KVRUnicodeString("ISO") && standard != KVRUnicodeString("JIS"))
    return 1;
  // The preparation of the transfer; its result is not the caller's business.
  [&]() -> HRESULT {
    KVRITPSAdvDim_var target(second), source(first);
    if (!target || !source) {
      KVR_ASSERT_NULL_POINTER();
      return E_UNEXPECTED;
    }
    KVRIQDMServices_var services = GeneralServices();
    if (!services) {
      KVR_ASSERT_NULL_POINTER();
      return E_UNEXPECTED;
    }
    // A target whose standard lacks these modifiers is a normal case and not an error, unlike the
    // missing interfaces above.
    if (!services->Is_ISO_14405_2016_Supported(target.get()))
      return S_OK;
    KVRBoolean version = 0, iso = 0;
    int level = 0;
    services->GetStandardandSetInfo(first.get(), version, iso, level);
    // A source that is already ISO with the same support keeps its modifiers, so no transfer is
    // needed.
    if (iso && services->Is_ISO_14405_2016_Supported(source.get()))
      return S_OK;
    int d1 = 0, d3 = 0;
    // The source set's defaults are read here because the transfer itself looks only at the target
    // set.
    DefaultsOf(sourceSet.get(), d1, d3);
    TransferISOSizeModifiers(targetSet, source.get(), target.get(), level, iso, d1, d3);
    return S_OK;
  }();
  return 1;
}

// Carries the meaning of the source's size requirement over to the target's record. If the target
// set's default already says the same, the record is marked as default; otherwise an explicit
// modifier is written.
HRESULT KVRTPSDimServices::TransferISOSizeModifiers(const KVRBaseUnknown_var& iTargetSet,
                                                    KVRITPSAdvDim* iSource,
                                                    KVRITPSAdvDim* iTarget, int iLevel,
                                                    KVRBoolean iISO, const int& iSourceD1,
                                                    const int& iSourceD3) {
  if (!iTargetSet || !iSource || !iTarget)
    return E_INVALIDARG;
  KVRITPSAdvDim_var target(iTarget), source(iSource);
  if (!target || !source) {
    KVR_ASSERT_NULL_POINTER();
    return E_UNEXPECTED;
  }
  KVRTPSDimensionType targetDT = 0, sourceDT = 0;
  int targetDU = 0, sourceDU = 0, V = 0, L = 0;
  target->GetDimensionType(&targetDT);
  target->GetDimensionSubType(&targetDU);
  source->GetDimensionType(&sourceDT);
  source->GetDimensionSubType(&sourceDU);
  // Without limits the transfer goes on with value type 0 and no single limit, as for a plain
  // value.
  if (!ReadLimits(source.get(), V, L))
    V = L = 0;
  // Other dimension types carry no such modifiers, and leaving them alone counts as success.
  const bool sized = (OneOf(targetDT, {1, 3}) && targetDU <= 1) || targetDT == 2;
  if (!sized)
    return S_OK;
  KVRIQDMISOSizesModifiers_var record(target);
  if (!record) {
    KVR_ASSERT_NULL_POINTER();
    return E_UNEXPECTED;
  }
  int envelope = 0;
  if (KVRITPSEnvelopCondition_var condition(source); condition)
    condition->GetEnvelopCondition(&envelope);
  int d1 = 0, d3 = 0;
  DefaultsOf(iTargetSet.get(), d1, d3);
  KVRITTRS* first = nullptr;
  KVRITPS_var targetAnnotation(target);
  KVRTPSSetDefaultSizeOperator::GetFirstTTRSOfTPS(targetAnnotation.get(), &first);
  KVRITTRS_var firstTTRS;
  // The raw pointer comes with a reference of its own; attaching it lets the handler release it.
  firstTTRS.Attach(first);
  std::optional<int> cv;
  if (KVRITTRSCanonicityRespec_var canonicity(firstTTRS); canonicity) {
    int value = 0;
    if (SUCCEEDED(canonicity->GetCanonicity(&value)))
      cv = value;
  }
  // A covers an envelope condition of 1 and B one of 0; type 2 dimensions go to B in any case.
  // With another envelope value neither holds, and no kind 0 modifier is written below.
  const bool A = envelope == 1 && sourceDT != 2;
  const bool B = envelope == 0 || sourceDT == 2;
  // Without a canonicity value neither P nor Q holds.
  const bool P = cv && OneOf(*cv, {-2, -1, 0});
  const bool Q = cv && OneOf(*cv, {1, 2});
  const bool F70 = d1 == 70, F10 = d1 == 10, F40 = d1 == 40, F50 = d1 == 50;
  const bool SL1 = L == 1, SL2 = L == 2;
  // N asks whether the target set's default is the fixed one, 110 for type 2 and 10 otherwise; M
  // asks whether source and target sets share the same default.
  const bool N = sourceDT == 2 ? d3 == 110 : d1 == 10;
  const bool M = sourceDT == 2 ? iSourceD3 == d3 : iSourceD1 == d1;
  if (KVRITPSSetBasicDimLinks_var links(iTargetSet); links)
    links->UpdateLinks(targetAnnotation.get());
  // The same distribution as WriteKind0: value type 2 with single limit 1 leaves the second limit
  // at 0, with single limit 2 the first.
  auto write = [&](int m) {
    if (V != 2) {
      record->SetModifier(0, 0, m);
      record->SetModifier(0, 1, m);
      return;
    }
    record->SetModifier(0, 0, SL2 ? 0 : m);
    record->SetModifier(0, 1, SL1 ? 0 : m);
  };
  if (V == 5) {
    // Value type 5 is cleared, envelope condition included, unless the source is ISO at level 6 or
    // higher.
    if (!iISO || iLevel < 6) {
      if (KVRITPSEnvelopCondition_var condition(target); condition)
        condition->SetEnvelopCondition(0);
      record->SetDefaultSpecification(0, 0);
      record->SetModifier(0, 0, 0);
      record->SetModifier(0, 1, 0);
      FinishTransferredRecord(record.get(), 0);
    }
    return S_OK;
  }
  // Level 5 ISO sources compare the two sets' defaults, and higher levels need no transfer.
  // Sources that aren't ISO, or are below level 5, are judged by the fixed default.
  bool useM = false;
  if (iISO && iLevel == 5)
    useM = true;
  else if (iISO && iLevel >= 6)
    return S_OK;
  const bool rule = useM ? M : N;
  // Example: envelope 1, value type 2, single limit 1, canonicity 1 and a target default of 10
  // satisfy A and Q with F10, so the default is enough. With canonicity 0 a default of 50 would be
  // needed.
  const bool saysIt =
      (A && (F70 || (V == 2 && SL2 && ((P && F10) || (Q && F40))) ||
             (V == 2 && SL1 && ((P && F50) || (Q && F10))))) ||
      (B && rule);
  if (saysIt) {
    record->SetDefaultSpecification(1, 0);
    // The modifier is mapped from the target, whose set supplies the default now in force.
    write(MappedModifier(this, target.get()));
  } else {
    record->SetDefaultSpecification(0, 0);
    int R = 0;
    // Read before FinishTransferredRecord clears the field.
    record->GetModifier(2, 0, &R);
    const int c = SizeClassOfDimension(source.get());
    int m = 0;
    if (B) {
      if (useM) {
        // With comparable defaults the source's own mapped modifier is carried over.
        m = MappedModifier(this, source.get());
      } else {
        // The fixed base is 110 for type 2 and 10 otherwise. For value type 6 with rank 6, base 10
        // gives 16, while 110 stays in size classes 1 and 2 and becomes 16 in class 3.
        const int b = sourceDT == 2 ? 110 : 10;
        if (OneOf(V, {0, 1, 4}))
          m = b;
        else if (V == 2)
          m = SL1 || SL2 ? b : 0;
        else if (V == 6 && (R == 6 || R == 7))
          m = b == 10 ? 10 + R : (c == 1 || c == 2) ? b : c == 3 ? 10 + R : 0;
      }
      // Value type 2 without a single limit has no limit to carry a modifier, so 0 is written.
      if (V == 2 && !SL1 && !SL2 && !useM)
        m = 0;
      write(m);
    } else if (A) {
      // A plain value under the envelope condition gets 70. On one limit it is divided as
      // MapSizeModifier divides base 70: 50 or 10 on the first, 10 or 40 on the second.
      if (OneOf(V, {0, 1, 4})) {
        m = 70;
        write(m);
      } else if (V == 2) {
        if (SL1)
          m = P ? 50 : 10;
        else if (SL2)
          m = P ? 10 : 40;
        write(SL1 || SL2 ? m : 0);
      } else {
        if (V == 6 && (R == 6 || R == 7)) {
          // Classes 1 and 2 with P give 50 and without it 10 + R; class 3 always gives 10 + R; the
          // remaining classes give 0 with P.
          if (c == 1 || c == 2)
            m = P ? 50 : 10 + R;
          else if (c == 3)
            m = 10 + R;
          else
            m = P ? 0 : 10 + R;
        }
        write(m);
      }
    }
    // Only explicitly written records are finished. This has to follow the writes above, as it
    // clears the rank read for them.
    FinishTransferredRecord(record.get(), V);
  }
  return S_OK;
}

KVRUnicodeString KVRTPSDimServices::GetEnumCorrespondingModString(int iCode) {
  // The lookup works without a dimension, so the helper is built on null just for this call.
  KVRTPSSemanticDimBAULTextServices services(nullptr);
  return services.GetEnumCorrespondingModString(iCode);
}

HRESULT KVRTPSDimServices::UpdatedDimAttributeValuesForAddDimRep(KVRBaseUnknown* iDimension) {
  return KVRTPSDimFOS::UpdatedDimAttributeValuesForAddDimRep(iDimension);
}

HRESULT
KVRTPSDimServices::UpdatedDimAttributeValuesForAddDRT2Description(KVRBaseUnknown* iDimension) {
  return KVRTPSDimFOS::UpdatedDimAttributeValuesForAddDRT2Description(iDimension);
}

// The class factory and the forwarder of KVRIQDMDimServices.
class TIEKVRICreateInstanceKVRTPSDimServices
    : public KVRTie<KVRICreateInstance, KVRTPSDimServices> {
public:
  using KVRTie::KVRTie;
  // The cast to KVRBaseUnknown comes before the conversion to void*, so that a caller reading the
  // pointer back as that base gets the right address. A null output gives E_FAIL and creates
  // nothing.
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_FAIL;
    *oPPV = static_cast<KVRBaseUnknown*>(new KVRTPSDimServices);
    return S_OK;
  }
};

// Passes each interface call to the implementation with the arguments in the same order. A method
// added to KVRIQDMDimServices as pure virtual needs an override here too, or this class becomes
// abstract and can't be created.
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

// Registers the class under its name and connects both interfaces to it: the factory through which
// instances are made and the services themselves.
KVR_IMPLEMENT_CLASS(KVRTPSDimServices, Implementation, "KVRTPSDimServices")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSDimServices,
                        TIEKVRICreateInstanceKVRTPSDimServices)
KVR_TIE_FORWARDER_ENTRY(KVRIQDMDimServices, KVRTPSDimServices,
                        TIEKVRIQDMDimServicesKVRTPSDimServices)
