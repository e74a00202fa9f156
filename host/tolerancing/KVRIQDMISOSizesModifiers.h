// The ISO 14405 modifier record of a size dimension: per limit (0 and 1) the size modifier
// (kind 0), the section code (kind 1) and the modifier written after the section (kind 2), the
// restricted areas and the portion parameter of each limit, the default-specification and
// value-type flags, the feature-of-size modifiers with their text and two indicator kinds.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRUnicodeString.h"
#include "tolerancing/KVRTPSDimensionTypes.h"

class KVRIVuyParm;

class KVR_EXPORT KVRIQDMISOSizesModifiers : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMISOSizesModifiers, KVRBaseUnknown)
public:
  // 0 and -1 both mean that the dimension carries no such indicator.
  using TPSIntersectionPlaneDimType = int;
  using TPSDirectionFeatureDimType = int;

  // Positions are ours, in this order. Kinds 0 to 2 and limits 0 and 1; others E_INVALIDARG.
  virtual HRESULT GetModifier(int iKind, int iLimit, int* oCode) = 0;
  virtual HRESULT SetModifier(int iKind, int iLimit, int iCode) = 0;
  // The restricted areas of a limit appended to oAreas.
  virtual HRESULT GetRestrictedAreas(int iLimit, KVRListValKVRBaseUnknown_var& oAreas) = 0;
  // The portion parameter of a limit with a reference; E_FAIL and null when none.
  virtual HRESULT GetParameter(int iLimit, KVRIVuyParm** oParameter) = 0;
  virtual HRESULT GetDefaultSpecification(KVRBoolean* oFlag) = 0;
  virtual HRESULT SetDefaultSpecification(KVRBoolean iFlag, int iReserved) = 0;
  virtual HRESULT GetValueTypeFlag(KVRBoolean* oFlag) = 0;
  virtual HRESULT SetValueTypeFlag(KVRBoolean iFlag) = 0;
  virtual HRESULT GetCTorCFModifier(KVRTPSCTorCFModifierType* oCode) = 0;
  virtual HRESULT SetCTorCFModifier(KVRTPSCTorCFModifierType iCode) = 0;
  virtual HRESULT GetUFModifier(KVRTPSUFModifierType* oCode) = 0;
  virtual HRESULT SetUFModifier(KVRTPSUFModifierType iCode) = 0;
  virtual HRESULT GetNXModifier(KVRTPSNXModifierType* oCode) = 0;
  virtual HRESULT SetNXModifier(KVRTPSNXModifierType iCode) = 0;
  virtual HRESULT GetUFText(KVRUnicodeString& oText) = 0;
  virtual HRESULT SetUFText(const KVRUnicodeString& iText) = 0;
  virtual HRESULT GetIntersectionPlaneKind(TPSIntersectionPlaneDimType* oKind) = 0;
  virtual HRESULT SetIntersectionPlaneKind(TPSIntersectionPlaneDimType iKind) = 0;
  virtual HRESULT GetDirectionFeatureKind(TPSDirectionFeatureDimType* oKind) = 0;
  virtual HRESULT SetDirectionFeatureKind(TPSDirectionFeatureDimType iKind) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMISOSizesModifiers);
