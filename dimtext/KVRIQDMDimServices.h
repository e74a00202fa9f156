// The dimension services of size dimensions (component 73 of KVRQDMInstantiateComponent):
// size cases, feature-of-size geometry and counts, repetition texts and labels, semantic size
// rules, and the ISO 14405 modifiers of a dimension.
#pragma once

#include "dimtext/KVRTPSSizeCase.h"
#include "geometry/KVRBody.h"
#include "geometry/KVRGeoFactory.h"
#include "math/KVRMathLine.h"
#include "math/KVRMathPlane.h"
#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRRawCollint.h"
#include "system/KVRString.h"
#include "system/KVRUnicodeString.h"
#include "tolerancing/KVRITPSAdvDim.h"
#include "ttrs/KVRITTRS.h"

// Answers questions about a size dimension from the TTRS it is attached to, and keeps its ISO size
// modifiers in step with the annotation set. GetSizeFeatureKind yields the size case and sub-size
// case that many other methods take as input; GetFeatureCounts yields the counts from which the
// texts are built. The implementation keeps nothing between calls, so the caller carries these
// values from one method to the next.
class KVR_EXPORT KVRIQDMDimServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMDimServices, KVRBaseUnknown,
                             "{6B4F2C61-0D3E-4A57-9E21-73D5C0A1B973}")
public:
  // Both outputs become 0 when no case fits; a null dimension leaves them untouched.
  virtual void GetSizeFeatureKind(KVRITPSAdvDim* iDim, KVRTPSSizeCase& oSizeCase,
                                  KVRTPSSubSizeCase& oSubSizeCase) = 0;
  // oCounts holds one number per component, or a single number when the sub-size case treats the
  // TTRS as one whole.
  virtual void GetFeatureCounts(KVRITPSAdvDim* iDim, KVRTPSSubSizeCase iSubSizeCase,
                                int& oComponents, int& oElementary, KVRRawCollint& oCounts) = 0;
  // Needs a dimension connected to exactly three geometries. Lengths come back divided by 1000,
  // angles in radians between 0 and a right angle.
  virtual HRESULT GetVSlotLengthsAndAngles(KVRITPSAdvDim* iDim, double& oLength1,
                                           double& oLength2, double& oAngle1,
                                           double& oAngle2) = 0;
  // Gives a text such as "3X", or an empty one when the sub-size case or the CT/CF modifier rules
  // it out.
  virtual KVRUnicodeString BuildRepetitionText(KVRTPSSubSizeCase iSubSizeCase, int iCount,
                                               KVRTPSCTorCFModifierType iCTorCF) = 0;
  // iCounts is the list from GetFeatureCounts; its sum is compared with iCount to choose the form
  // of the label.
  virtual KVRUnicodeString GetFOSUFLabel(KVRTPSSubSizeCase iSubSizeCase, int iCount,
                                         const KVRRawCollint& iCounts,
                                         KVRTPSUFModifierType iUF) = 0;
  // Returns 1 with status 1 and an empty name when the rule holds. Otherwise it returns 0 with
  // status 4 and the name of the rule tried, if there was one. Both pointers may be null.
  virtual KVRBoolean GetSemanticSizeRuleName(KVRITPSAdvDim* iDim,
                                             const KVRBaseUnknown_var& iReference, int* oStatus,
                                             KVRString* oName) = 0;
  // Each member must be a pair of planar sides; one group collects each side across the pattern.
  virtual HRESULT GetPlanarComponentGroups(KVRITPSAdvDim* iDim,
                                           KVRListValKVRBaseUnknown_var& oGroup1,
                                           KVRListValKVRBaseUnknown_var& oGroup2) = 0;
  // The same grouping, with axes compared instead of planes.
  virtual HRESULT GetAxialComponentGroups(KVRITPSAdvDim* iDim,
                                          KVRListValKVRBaseUnknown_var& oGroup1,
                                          KVRListValKVRBaseUnknown_var& oGroup2) = 0;
  virtual HRESULT GetTTRSOfTPS(KVRBaseUnknown* iAnnotation, KVRITTRS_var& oTTRS) = 0;
  // Works from the dimension's own limits, set defaults and canonicity.
  virtual void GetSizeModifierForFeature(KVRITPSAdvDim* iDim, KVRBoolean& oKeep, int& oModifier,
                                         int& oSection, int& oRank) = 0;
  // The same mapping as above with values the caller supplies; a null iTypeFlag counts as false.
  virtual void ConvertSizeModifierForFeature(KVRITPSAdvDim* iDim, int iBase, int iRank,
                                             const KVRBoolean* iTypeFlag,
                                             KVRTPSDimensionValueType iValueType,
                                             KVRTPSSingleLimit iSingleLimit,
                                             KVRBoolean iCanonicity, KVRBoolean& oKeep,
                                             int& oModifier, int& oSection, int& oRank) = 0;
  // Succeeds without writing for value types it doesn't handle.
  virtual HRESULT UpdateISOSizeModifiersForFeature(KVRITPSAdvDim* iDim) = 0;
  // Accepts only dimensions of value type 5, and writes -1 into the modifiers.
  virtual HRESULT SetISOSizeModifiersUndefined(KVRITPSAdvDim* iDim) = 0;
  // Also puts the UF, CT/CF and NX modifiers and the UF text back.
  virtual HRESULT ResetISOSizeModifiers(KVRITPSAdvDim* iDim) = 0;
  virtual void RefreshNumericalToleranceValues(KVRITPSAdvDim* iDim) = 0;
  // With size case 0 the case is first worked out from the dimension.
  virtual KVRBoolean IsSizeFeatureKindSupported(KVRITPSAdvDim* iDim,
                                                KVRTPSSizeCase iSizeCase) = 0;
  // Null arguments or size case 0 give 0.
  virtual KVRBoolean IsTTRSValidForFeatureKind(KVRTPSSizeCase iSizeCase, KVRITTRS* iReference,
                                               KVRITTRS* iCandidate, KVRBoolean iFlag) = 0;
  // Only size cases 10 and 15 can give 1, with selector 1 or 2.
  virtual KVRBoolean IsTTRSOrientationValidForFeatureKind(KVRTPSSizeCase iSizeCase,
                                                          int iSelector, KVRITTRS* iReference,
                                                          KVRITTRS* iCandidate,
                                                          KVRBoolean iFlag) = 0;
  // With sub-size case 0 it is worked out from the dimension.
  virtual KVRBoolean IsSizeModifierApplicable(KVRITPSAdvDim* iDim, KVRBoolean iAsme,
                                              KVRTPSSubSizeCase iSubSizeCase) = 0;
  // 1 for a circle (centre and radius written), 2 for a line (line written), -1 otherwise.
  virtual int GetCircleFromEdge(const KVRBaseUnknown_var& iEdge, KVRMathLine& oLine,
                                double& oRadius, KVRMathPoint& oCentre) = 0;
  virtual HRESULT CreateBodyFromTTRS(KVRGeoFactory* iFactory, KVRITTRS* iTTRS,
                                     KVRBody** oBody) = 0;
  virtual HRESULT CreateBodyFromPlane(KVRGeoFactory* iFactory, KVRITTRS* iTTRS,
                                      const KVRMathPlane& iPlane, KVRBody** oBody) = 0;
  virtual HRESULT GetIntersectionWireFrameBody(KVRGeoFactory* iFactory, KVRBody* iFirst,
                                               KVRBody* iSecond, KVRBody** oBody) = 0;
  virtual void UpdateDimFOSAttrOnASMEToISOStdSwitch(KVRITPSAdvDim* iDim) = 0;
  virtual void UpdateDimFOSAttrOnISOToASMEStdSwitch(KVRITPSAdvDim* iDim) = 0;
  // Answers 1 on every path, so the result doesn't tell whether anything was transferred.
  virtual KVRBoolean UpdateISOSizeModifiersOnSetChange(KVRBaseUnknown* iFirst,
                                                       KVRBaseUnknown* iSecond) = 0;
  virtual KVRUnicodeString GetEnumCorrespondingModString(int iCode) = 0;
  virtual HRESULT UpdatedDimAttributeValuesForAddDimRep(KVRBaseUnknown* iDimension) = 0;
  virtual HRESULT UpdatedDimAttributeValuesForAddDRT2Description(KVRBaseUnknown* iDimension) = 0;
  // An empty list is not regular.
  virtual KVRBoolean AreFeatureCountsRegular(const KVRRawCollint& iCounts,
                                             KVRBoolean iPairwise) = 0;
  // iSourceD1 and iSourceD3 are the defaults of the set the source belongs to.
  virtual HRESULT TransferISOSizeModifiers(const KVRBaseUnknown_var& iTargetSet,
                                           KVRITPSAdvDim* iSource, KVRITPSAdvDim* iTarget,
                                           int iLevel, KVRBoolean iISO, const int& iSourceD1,
                                           const int& iSourceD3) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMDimServices);
