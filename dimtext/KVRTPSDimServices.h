// The dimension services (component 73): an implementation on its own late type
// "KVRTPSDimServices", answering KVRIQDMDimServices through a forwarder. It holds no state;
// each method asks for what it needs of its arguments and of the platform at the call. Its
// inner procedures (size classification, grouping, pairing, measures, the modifier mapping)
// are public class functions, so that they can be checked on their own.
#pragma once

#include "dimtext/KVRIQDMDimServices.h"
#include "tolerancing/KVRIQDMISOSizesModifiers.h"

#include <functional>
#include <vector>

class KVR_EXPORT KVRTPSDimServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRTPSDimServices, KVRBaseUnknown)
public:
  KVRTPSDimServices();
  ~KVRTPSDimServices() override;

  // KVRIQDMDimServices, in interface order.
  void GetSizeFeatureKind(KVRITPSAdvDim* iDim, KVRTPSSizeCase& oSizeCase,
                          KVRTPSSubSizeCase& oSubSizeCase);
  void GetFeatureCounts(KVRITPSAdvDim* iDim, KVRTPSSubSizeCase iSubSizeCase, int& oComponents,
                        int& oElementary, KVRRawCollint& oCounts);
  HRESULT GetVSlotLengthsAndAngles(KVRITPSAdvDim* iDim, double& oLength1, double& oLength2,
                                   double& oAngle1, double& oAngle2);
  KVRUnicodeString BuildRepetitionText(KVRTPSSubSizeCase iSubSizeCase, int iCount,
                                       KVRTPSCTorCFModifierType iCTorCF);
  KVRUnicodeString GetFOSUFLabel(KVRTPSSubSizeCase iSubSizeCase, int iCount,
                                 const KVRRawCollint& iCounts, KVRTPSUFModifierType iUF);
  KVRBoolean GetSemanticSizeRuleName(KVRITPSAdvDim* iDim, const KVRBaseUnknown_var& iReference,
                                     int* oStatus, KVRString* oName);
  HRESULT GetPlanarComponentGroups(KVRITPSAdvDim* iDim, KVRListValKVRBaseUnknown_var& oGroup1,
                                   KVRListValKVRBaseUnknown_var& oGroup2);
  HRESULT GetAxialComponentGroups(KVRITPSAdvDim* iDim, KVRListValKVRBaseUnknown_var& oGroup1,
                                  KVRListValKVRBaseUnknown_var& oGroup2);
  HRESULT GetTTRSOfTPS(KVRBaseUnknown* iAnnotation, KVRITTRS_var& oTTRS);
  void GetSizeModifierForFeature(KVRITPSAdvDim* iDim, KVRBoolean& oKeep, int& oModifier,
                                 int& oSection, int& oRank);
  void ConvertSizeModifierForFeature(KVRITPSAdvDim* iDim, int iBase, int iRank,
                                     const KVRBoolean* iTypeFlag,
                                     KVRTPSDimensionValueType iValueType,
                                     KVRTPSSingleLimit iSingleLimit, KVRBoolean iCanonicity,
                                     KVRBoolean& oKeep, int& oModifier, int& oSection,
                                     int& oRank);
  HRESULT UpdateISOSizeModifiersForFeature(KVRITPSAdvDim* iDim);
  HRESULT SetISOSizeModifiersUndefined(KVRITPSAdvDim* iDim);
  HRESULT ResetISOSizeModifiers(KVRITPSAdvDim* iDim);
  void RefreshNumericalToleranceValues(KVRITPSAdvDim* iDim);
  KVRBoolean IsSizeFeatureKindSupported(KVRITPSAdvDim* iDim, KVRTPSSizeCase iSizeCase);
  KVRBoolean IsTTRSValidForFeatureKind(KVRTPSSizeCase iSizeCase, KVRITTRS* iReference,
                                       KVRITTRS* iCandidate, KVRBoolean iFlag);
  KVRBoolean IsTTRSOrientationValidForFeatureKind(KVRTPSSizeCase iSizeCase, int iSelector,
                                                  KVRITTRS* iReference, KVRITTRS* iCandidate,
                                                  KVRBoolean iFlag);
  KVRBoolean IsSizeModifierApplicable(KVRITPSAdvDim* iDim, KVRBoolean iAsme,
                                      KVRTPSSubSizeCase iSubSizeCase);
  int GetCircleFromEdge(const KVRBaseUnknown_var& iEdge, KVRMathLine& oLine, double& oRadius,
                        KVRMathPoint& oCentre);
  HRESULT CreateBodyFromTTRS(KVRGeoFactory* iFactory, KVRITTRS* iTTRS, KVRBody** oBody);
  HRESULT CreateBodyFromPlane(KVRGeoFactory* iFactory, KVRITTRS* iTTRS,
                              const KVRMathPlane& iPlane, KVRBody** oBody);
  HRESULT GetIntersectionWireFrameBody(KVRGeoFactory* iFactory, KVRBody* iFirst,
                                       KVRBody* iSecond, KVRBody** oBody);
  void UpdateDimFOSAttrOnASMEToISOStdSwitch(KVRITPSAdvDim* iDim);
  void UpdateDimFOSAttrOnISOToASMEStdSwitch(KVRITPSAdvDim* iDim);
  KVRBoolean UpdateISOSizeModifiersOnSetChange(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond);
  KVRUnicodeString GetEnumCorrespondingModString(int iCode);
  HRESULT UpdatedDimAttributeValuesForAddDimRep(KVRBaseUnknown* iDimension);
  HRESULT UpdatedDimAttributeValuesForAddDRT2Description(KVRBaseUnknown* iDimension);
  KVRBoolean AreFeatureCountsRegular(const KVRRawCollint& iCounts, KVRBoolean iPairwise);
  HRESULT TransferISOSizeModifiers(const KVRBaseUnknown_var& iTargetSet, KVRITPSAdvDim* iSource,
                                   KVRITPSAdvDim* iTarget, int iLevel, KVRBoolean iISO,
                                   const int& iSourceD1, const int& iSourceD3);

  // The inputs of the size classification, as the dimension and its TTRS give them; the
  // comparisons and the coplanarity test are asked only when a rule needs them.
  struct SizeInputs {
    int IC = 6;
    int CX = 0;
    std::vector<int> FT;
    int G = 0;
    int G1 = 0;
    int G2 = 0;
    int DT = 0;
    int DU = 0;
    bool hasAdvanced = false;
    std::function<int()> classCode = [] { return 0; };
    std::function<unsigned int()> mask = [] { return 0u; };
    std::function<bool()> coplanar = [] { return false; };
    std::function<bool()> sameGender = [] { return false; };
    std::function<bool()> spheresSameRadius = [] { return false; };
    std::function<bool()> cylindersSameDiameter = [] { return false; };
    std::function<bool()> circlesSameDiameter = [] { return false; };
    std::function<bool()> toriSameMajor = [] { return false; };
    std::function<bool()> toriSameMinor = [] { return false; };
    bool Has(int iType) const;
  };
  // The size case and sub-size case by the pattern rules (DU 2) or the single-feature rules.
  static void ClassifySize(const SizeInputs& iInputs, int& oSizeCase, int& oSubSizeCase);
  // The inputs read from a dimension.
  static SizeInputs ReadSizeInputs(KVRITPSAdvDim* iDim);
  // The size class of the dimension's size case.
  static int SizeClassOfDimension(KVRITPSAdvDim* iDim);

  // The members of a TTRS coincide in planes (feature types 55, 57) or in planes and lines
  // (56) with the first member.
  static bool AreComponentsCoplanar(KVRITTRS* iTTRS, const std::vector<int>& iFeatureTypes);
  static bool AreCoaxial(const KVRMathLine& iFirst, const KVRMathLine& iSecond);
  static bool AreCoplanar(const KVRMathPlane& iFirst, const KVRMathPlane& iSecond);
  // Groups the two-member components of the dimension's TTRS by their lines (axial) or planes.
  static HRESULT GroupComponents(KVRITPSAdvDim* iDim, bool iAxial,
                                 KVRListValKVRBaseUnknown_var& oGroup1,
                                 KVRListValKVRBaseUnknown_var& oGroup2);
  // The feature count of a TTRS: its cells grouped by adjacency.
  static int FeatureCountOf(KVRITTRS* iTTRS, int iIC, int iG);
  // Whether cell a is adjacent to cell b for the invariance class and geometry sub-type.
  static bool AreCellsAdjacent(KVRBaseUnknown* iA, KVRBaseUnknown* iB, int iIC, int iG);
  // Lengths and angles of the three lines of a V slot measure.
  static HRESULT LengthsAndAngles(const KVRMathLine& iL1, const KVRMathLine& iL2,
                                  const KVRMathLine& iL3, double& oLength1, double& oLength2,
                                  double& oAngle1, double& oAngle2);

  // The pairing of two component lists by the relation analyser (R-related elements).
  static bool ArePaired(const KVRListValKVRBaseUnknown_var& iA,
                        const KVRListValKVRBaseUnknown_var& iB, int iSubSizeCase);
  static bool AreRelated(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond);

  // The modifier mapping: base B, rank R, type flag F, value type V, single limit L,
  // canonicity flag E, size class c.
  struct Mapping {
    KVRBoolean keep = 1;
    int modifier = 0;
    int section = 0;
    int rank = 0;
  };
  static Mapping MapSizeModifier(int iBase, int iRank, bool iTypeFlag, int iValueType,
                                 int iSingleLimit, bool iCanonicity, int iSizeClass);
};
