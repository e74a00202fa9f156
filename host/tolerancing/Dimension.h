// A dimension annotation of the tolerancing model: its type DT and sub-type DU, value type V,
// limits and single limit L, its ISO 14405 modifier record, envelope condition, repetition,
// free state, statistical flag, default-annotation role, text font and drawing plane. DT, DU,
// V, the envelope and the statistical flag live in the feature attributes "DimensionType",
// "LinearDimSubType", "ValueType", "EnvelopCondition" and "StatisticalTolerancing", and
// "SimpleLimitType" is 1 for L = 2 and 0 otherwise, so attribute readers and interface readers
// see one value. Defaults: DT 1, DU 1, V 0, L 0, no envelope, a record of zeros. The writes of
// the record's feature-of-size modifiers and text are logged ("Record.SetUFModifier 1").
#pragma once

#include "drafting/KVRIDrwTextProperties.h"
#include "math/KVRMathPlane.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/KVRIQDMDefaultAnnotation.h"
#include "tolerancing/KVRIQDMDrawable.h"
#include "tolerancing/KVRIQDMISOSizesModifiers.h"
#include "tolerancing/KVRITPSAdvDim.h"
#include "tolerancing/KVRITPSDimLimits.h"
#include "tolerancing/KVRITPSDimRepetition.h"
#include "tolerancing/KVRITPSDimension.h"
#include "tolerancing/KVRITPSEnvelopCondition.h"
#include "tolerancing/KVRITPSFreeState.h"
#include "tolerancing/KVRITPSStatisticalTolerancing.h"

#include <array>
#include <optional>
#include <vector>

namespace kvrhost {

// The record of a dimension's ISO 14405 modifiers.
struct DimensionModifiers {
  // [limit][kind]
  std::array<std::array<int, 3>, 2> codes{};
  std::array<std::vector<KVRBaseUnknown_var>, 2> areas;
  std::array<KVRBaseUnknown_var, 2> parameters;
  KVRBoolean defaultSpecification = 0;
  KVRBoolean valueTypeFlag = 0;
  int ctOrCF = 0;
  int uf = 0;
  int nx = 0;
  KVRUnicodeString ufText;
  int intersectionPlaneKind = 0;
  int directionFeatureKind = 0;
};

class KVR_EXPORT Dimension : public Annotation,
                             public KVRITPSDimension,
                             public KVRITPSAdvDim,
                             public KVRITPSDimLimits,
                             public KVRIQDMISOSizesModifiers,
                             public KVRITPSEnvelopCondition,
                             public KVRIQDMEnvelopConditionDataAccess,
                             public KVRITPSDimRepetition,
                             public KVRITPSFreeState,
                             public KVRITPSStatisticalTolerancing,
                             public KVRIQDMDefaultAnnotation,
                             public KVRIDrwTextProperties,
                             public KVRIQDMDrawable {
  KVR_DECLARE_CLASS(Dimension, Annotation, KVRITPSDimension, KVRITPSAdvDim, KVRITPSDimLimits,
                    KVRIQDMISOSizesModifiers, KVRITPSEnvelopCondition,
                    KVRIQDMEnvelopConditionDataAccess, KVRITPSDimRepetition, KVRITPSFreeState,
                    KVRITPSStatisticalTolerancing, KVRIQDMDefaultAnnotation,
                    KVRIDrwTextProperties, KVRIQDMDrawable)
public:
  Dimension(const std::string& iLateType, const std::string& iName);

  // Knobs of every field.
  Dimension& Type(int iDT);
  Dimension& SubType(int iDU);
  Dimension& ValueType(int iV);
  Dimension& SingleLimit(int iL);
  Dimension& Envelope(int iCondition);
  Dimension& Statistical(bool iStatistical);
  // The dimension answers the repetition interface with this count.
  Dimension& Repetition(int iCount);
  // The dimension stops answering the repetition interface.
  Dimension& NoRepetition();
  // The free-state query writes this value (0 is the free state); without it the query leaves
  // the caller's value.
  Dimension& FreeState(int iState);
  Dimension& DefaultAnnotation(bool iDefault = true);
  Dimension& Plane(const KVRMathPlane& iPlane);
  Dimension& Limits(double iUpper, double iLower);
  DimensionModifiers& Modifiers() { return _modifiers; }
  // The drafting dimension that draws it (held).
  void SetDraftingObject(KVRBaseUnknown* iObject) { _drafting = iObject; }

  int DT();
  int DU();
  int V();
  int L() const { return _singleLimit; }
  const KVRUnicodeString& Font() const { return _font; }

  // KVRITPSDimension
  HRESULT GetKind(KVRTPSDimensionType* oType) override { return GetDimensionType(oType); }
  // KVRITPSAdvDim
  HRESULT GetDimensionType(KVRTPSDimensionType* oType) override;
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT GetDimensionSubType(int* oSubType) override;
  // KVRITPSDimLimits
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetValueType(int* oValueTypePlusOne) override;
  HRESULT SetLimits(double iUpper, double iLower) override;
  HRESULT GetLimits(double* oUpper, double* oLower) override;
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT GetSingleLimit(KVRTPSSingleLimit* oLimit) override;
  // KVRIQDMISOSizesModifiers
  HRESULT GetModifier(int iKind, int iLimit, int* oCode) override;
  HRESULT SetModifier(int iKind, int iLimit, int iCode) override;
  HRESULT GetRestrictedAreas(int iLimit, KVRListValKVRBaseUnknown_var& oAreas) override;
  HRESULT GetParameter(int iLimit, KVRIVuyParm** oParameter) override;
  HRESULT GetDefaultSpecification(KVRBoolean* oFlag) override;
  HRESULT SetDefaultSpecification(KVRBoolean iFlag, int iReserved) override;
  HRESULT GetValueTypeFlag(KVRBoolean* oFlag) override;
  HRESULT SetValueTypeFlag(KVRBoolean iFlag) override;
  HRESULT GetCTorCFModifier(KVRTPSCTorCFModifierType* oCode) override;
  HRESULT SetCTorCFModifier(KVRTPSCTorCFModifierType iCode) override;
  HRESULT GetUFModifier(KVRTPSUFModifierType* oCode) override;
  HRESULT SetUFModifier(KVRTPSUFModifierType iCode) override;
  HRESULT GetNXModifier(KVRTPSNXModifierType* oCode) override;
  HRESULT SetNXModifier(KVRTPSNXModifierType iCode) override;
  HRESULT GetUFText(KVRUnicodeString& oText) override;
  HRESULT SetUFText(const KVRUnicodeString& iText) override;
  HRESULT GetIntersectionPlaneKind(TPSIntersectionPlaneDimType* oKind) override;
  HRESULT SetIntersectionPlaneKind(TPSIntersectionPlaneDimType iKind) override;
  HRESULT GetDirectionFeatureKind(TPSDirectionFeatureDimType* oKind) override;
  HRESULT SetDirectionFeatureKind(TPSDirectionFeatureDimType iKind) override;
  // KVRITPSEnvelopCondition and KVRIQDMEnvelopConditionDataAccess: one value.
  HRESULT SetEnvelopCondition(int iCondition) override;
  HRESULT GetEnvelopCondition(int* oCondition) override;
  HRESULT GetEnvelopConditionData(int* oCondition) override { return GetEnvelopCondition(oCondition); }
  HRESULT SetEnvelopConditionData(int iCondition) override { return SetEnvelopCondition(iCondition); }
  // KVRITPSDimRepetition
  HRESULT GetRepetitionCount(int* oCount) override;
  HRESULT GetRepetitionTTRS(KVRITTRS** oTTRS) override;
  // KVRITPSFreeState
  HRESULT GetFreeState(int* oState) override;
  // KVRITPSStatisticalTolerancing
  HRESULT IsStatistical(KVRBoolean* oStatistical) override;
  // KVRIDrwTextProperties: the font is logged ("SetFontName <dimension> <font>").
  HRESULT SetFontName(const KVRUnicodeString& iFont) override;
  HRESULT GetFontName(KVRUnicodeString& oFont) override;
  // KVRIQDMDrawable
  HRESULT Update(double) override { return S_OK; }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT Reserved7() override { return E_NOTIMPL; }
  HRESULT GetDraftingObject(KVRBaseUnknown** oObject) override;
  HRESULT GetPlane(KVRMathPlane& oPlane) override;

  void* ResolveInterface(const IID& iIID) override;

private:
  int ReadInteger(const char* iName, int iDefault);
  void WriteInteger(const char* iName, int iValue);

  int _singleLimit = 0;
  double _upper = 0.0;
  double _lower = 0.0;
  DimensionModifiers _modifiers;
  std::optional<int> _repetition;
  std::optional<int> _freeState;
  bool _default = false;
  std::optional<KVRMathPlane> _plane;
  KVRUnicodeString _font;
  KVRBaseUnknown_var _drafting;
};

} // namespace kvrhost
