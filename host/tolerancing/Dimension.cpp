/*
 * Stores a dimension's data in two places and serves it through status-returning interface
 * methods. The type codes, envelope condition, statistical flag and a reduced form of the single
 * limit are integer attributes, read back through ReadInteger; limits, plane, font, repetition and
 * the modifier record are members. Chained setters prepare the object, and SetLimits and
 * SetEnvelopCondition go through them, so both routes change the same state. Several interface
 * setters also write to the call log. ResolveInterface makes two interfaces depend on the current
 * repetition and default-annotation state.
 */
#include "tolerancing/Dimension.h"

#include "fixture/CallLog.h"
#include "knowledge/KVRIVuyParm.h"
#include "om/KVRRegistration.h"
#include "ttrs/KVRITTRS.h"
#include "ttrs/KVRITTRSList.h"

namespace kvrhost {

namespace {

constexpr const char* kDimensionType = "DimensionType";
constexpr const char* kSubType = "LinearDimSubType";
constexpr const char* kValueType = "ValueType";
constexpr const char* kSimpleLimit = "SimpleLimitType";
constexpr const char* kEnvelope = "EnvelopCondition";
constexpr const char* kStatistical = "StatisticalTolerancing";

// Guards the indexes into _modifiers.codes, which is addressed by limit (0 or 1) first and kind (0
// to 2) second, the reverse of the argument order.
bool ValidSlot(int iKind, int iLimit) { return iKind >= 0 && iKind <= 2 && iLimit >= 0 && iLimit <= 1; }

} // namespace

// Values the six integer attributes at once, so the defaults passed to ReadInteger matter only if
// an attribute is later missing or holds no integer.
Dimension::Dimension(const std::string& iLateType, const std::string& iName)
    : Annotation(iLateType, iName) {
  Type(1).SubType(1).ValueType(0).SingleLimit(0).Envelope(0).Statistical(false);
}

int Dimension::ReadInteger(const char* iName, int iDefault) {
  const Attribute* attribute = Attributes().Find(iName);
  if (!attribute)
    return iDefault;
  // get_if yields null when the attribute holds something other than an int, and the default then
  // stands in as it does for a missing attribute.
  const int* value = std::get_if<int>(&attribute->value);
  return value ? *value : iDefault;
}

void Dimension::WriteInteger(const char* iName, int iValue) {
  Attributes().Set(iName, AttributeType::Integer, iValue);
}

Dimension& Dimension::Type(int iDT) {
  WriteInteger(kDimensionType, iDT);
  return *this;
}
Dimension& Dimension::SubType(int iDU) {
  WriteInteger(kSubType, iDU);
  return *this;
}
Dimension& Dimension::ValueType(int iV) {
  WriteInteger(kValueType, iV);
  return *this;
}
// The member keeps the full code for GetSingleLimit, while the attribute only tells 2 from the
// rest: 2 writes 1, and 0 or 1 writes 0. Set both here to keep them in step.
Dimension& Dimension::SingleLimit(int iL) {
  _singleLimit = iL;
  WriteInteger(kSimpleLimit, iL == 2 ? 1 : 0);
  return *this;
}
Dimension& Dimension::Envelope(int iCondition) {
  WriteInteger(kEnvelope, iCondition);
  return *this;
}
Dimension& Dimension::Statistical(bool iStatistical) {
  WriteInteger(kStatistical, iStatistical ? 1 : 0);
  return *this;
}
Dimension& Dimension::Repetition(int iCount) {
  _repetition = iCount;
  return *this;
}
// Without a count ResolveInterface refuses KVRITPSDimRepetition; a later Repetition call makes it
// available again.
Dimension& Dimension::NoRepetition() {
  _repetition.reset();
  return *this;
}
Dimension& Dimension::FreeState(int iState) {
  _freeState = iState;
  return *this;
}
Dimension& Dimension::DefaultAnnotation(bool iDefault) {
  _default = iDefault;
  return *this;
}
Dimension& Dimension::Plane(const KVRMathPlane& iPlane) {
  _plane = iPlane;
  return *this;
}
// Changes the limits without a log entry; SetLimits is the logged way to the same members.
Dimension& Dimension::Limits(double iUpper, double iLower) {
  _upper = iUpper;
  _lower = iLower;
  return *this;
}

int Dimension::DT() { return ReadInteger(kDimensionType, 1); }
int Dimension::DU() { return ReadInteger(kSubType, 1); }
int Dimension::V() { return ReadInteger(kValueType, 0); }

HRESULT Dimension::GetDimensionType(KVRTPSDimensionType* oType) {
  if (!oType)
    return E_INVALIDARG;
  *oType = DT();
  return S_OK;
}

HRESULT Dimension::GetDimensionSubType(int* oSubType) {
  if (!oSubType)
    return E_INVALIDARG;
  *oSubType = DU();
  return S_OK;
}

// The result is one above the stored code: the constructor's 0 is reported as 1.
HRESULT Dimension::GetValueType(int* oValueTypePlusOne) {
  if (!oValueTypePlusOne)
    return E_INVALIDARG;
  *oValueTypePlusOne = V() + 1;
  return S_OK;
}

HRESULT Dimension::SetLimits(double iUpper, double iLower) {
  // to_string writes six decimals, so limits 0.1 and -0.1 are logged as "0.100000 -0.100000".
  CallLog::Record("SetLimits " + Name().ConvertToUTF8() + " " + std::to_string(iUpper) + " " +
                  std::to_string(iLower));
  Limits(iUpper, iLower);
  return S_OK;
}

HRESULT Dimension::GetLimits(double* oUpper, double* oLower) {
  if (!oUpper || !oLower)
    return E_INVALIDARG;
  *oUpper = _upper;
  *oLower = _lower;
  return S_OK;
}

HRESULT Dimension::GetSingleLimit(KVRTPSSingleLimit* oLimit) {
  if (!oLimit)
    return E_INVALIDARG;
  *oLimit = _singleLimit;
  return S_OK;
}

HRESULT Dimension::GetModifier(int iKind, int iLimit, int* oCode) {
  if (!oCode || !ValidSlot(iKind, iLimit))
    return E_INVALIDARG;
  *oCode = _modifiers.codes[iLimit][iKind];
  return S_OK;
}

HRESULT Dimension::SetModifier(int iKind, int iLimit, int iCode) {
  if (!ValidSlot(iKind, iLimit))
    return E_INVALIDARG;
  _modifiers.codes[iLimit][iKind] = iCode;
  return S_OK;
}

// Appends without clearing oAreas, so calls for limits 0 and 1 on one list gather both. A limit
// without areas adds nothing and still succeeds.
HRESULT Dimension::GetRestrictedAreas(int iLimit, KVRListValKVRBaseUnknown_var& oAreas) {
  if (iLimit < 0 || iLimit > 1)
    return E_INVALIDARG;
  for (const KVRBaseUnknown_var& area : _modifiers.areas[iLimit])
    oAreas.Append(area);
  return S_OK;
}

HRESULT Dimension::GetParameter(int iLimit, KVRIVuyParm** oParameter) {
  if (!oParameter || iLimit < 0 || iLimit > 1)
    return E_INVALIDARG;
  *oParameter = nullptr;
  // The local handle holds the parameter only until return, so the caller is given a reference of
  // its own by the AddRef below and must release it. On E_FAIL the output is null.
  KVRIVuyParm_var parameter(_modifiers.parameters[iLimit]);
  if (!parameter)
    return E_FAIL;
  *oParameter = parameter.get();
  (*oParameter)->AddRef();
  return S_OK;
}

HRESULT Dimension::GetDefaultSpecification(KVRBoolean* oFlag) {
  if (!oFlag)
    return E_INVALIDARG;
  *oFlag = _modifiers.defaultSpecification;
  return S_OK;
}
// Any nonzero flag is stored as 1, and the unnamed integer argument has no effect.
HRESULT Dimension::SetDefaultSpecification(KVRBoolean iFlag, int) {
  _modifiers.defaultSpecification = iFlag ? 1 : 0;
  return S_OK;
}
HRESULT Dimension::GetValueTypeFlag(KVRBoolean* oFlag) {
  if (!oFlag)
    return E_INVALIDARG;
  *oFlag = _modifiers.valueTypeFlag;
  return S_OK;
}
HRESULT Dimension::SetValueTypeFlag(KVRBoolean iFlag) {
  _modifiers.valueTypeFlag = iFlag ? 1 : 0;
  return S_OK;
}

namespace {
// Shared null check and copy for the integer getters that follow.
HRESULT Read(int iValue, int* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = iValue;
  return S_OK;
}
} // namespace

HRESULT Dimension::GetCTorCFModifier(KVRTPSCTorCFModifierType* oCode) {
  return Read(_modifiers.ctOrCF, oCode);
}
// The log line is part of the observable behaviour here, as for the UF and NX setters; the two
// kind setters further down write none.
HRESULT Dimension::SetCTorCFModifier(KVRTPSCTorCFModifierType iCode) {
  CallLog::Record("Record.SetCTorCFModifier " + std::to_string(iCode));
  _modifiers.ctOrCF = iCode;
  return S_OK;
}
HRESULT Dimension::GetUFModifier(KVRTPSUFModifierType* oCode) { return Read(_modifiers.uf, oCode); }
HRESULT Dimension::SetUFModifier(KVRTPSUFModifierType iCode) {
  CallLog::Record("Record.SetUFModifier " + std::to_string(iCode));
  _modifiers.uf = iCode;
  return S_OK;
}
HRESULT Dimension::GetNXModifier(KVRTPSNXModifierType* oCode) { return Read(_modifiers.nx, oCode); }
HRESULT Dimension::SetNXModifier(KVRTPSNXModifierType iCode) {
  CallLog::Record("Record.SetNXModifier " + std::to_string(iCode));
  _modifiers.nx = iCode;
  return S_OK;
}
HRESULT Dimension::GetUFText(KVRUnicodeString& oText) {
  oText = _modifiers.ufText;
  return S_OK;
}
HRESULT Dimension::SetUFText(const KVRUnicodeString& iText) {
  CallLog::Record("Record.SetUFText " + iText.ConvertToUTF8());
  _modifiers.ufText = iText;
  return S_OK;
}
HRESULT Dimension::GetIntersectionPlaneKind(TPSIntersectionPlaneDimType* oKind) {
  return Read(_modifiers.intersectionPlaneKind, oKind);
}
HRESULT Dimension::SetIntersectionPlaneKind(TPSIntersectionPlaneDimType iKind) {
  _modifiers.intersectionPlaneKind = iKind;
  return S_OK;
}
HRESULT Dimension::GetDirectionFeatureKind(TPSDirectionFeatureDimType* oKind) {
  return Read(_modifiers.directionFeatureKind, oKind);
}
HRESULT Dimension::SetDirectionFeatureKind(TPSDirectionFeatureDimType iKind) {
  _modifiers.directionFeatureKind = iKind;
  return S_OK;
}

HRESULT Dimension::SetEnvelopCondition(int iCondition) {
  Envelope(iCondition);
  return S_OK;
}
HRESULT Dimension::GetEnvelopCondition(int* oCondition) {
  return Read(ReadInteger(kEnvelope, 0), oCondition);
}

// Without a repetition the count reads as 1, a single occurrence.
HRESULT Dimension::GetRepetitionCount(int* oCount) { return Read(_repetition.value_or(1), oCount); }

HRESULT Dimension::GetRepetitionTTRS(KVRITTRS** oTTRS) {
  if (!oTTRS)
    return E_INVALIDARG;
  *oTTRS = nullptr;
  KVRITTRSList_var list;
  int count = 0;
  // A failed call, a missing list and an empty list all end in E_FAIL with the output already
  // null; otherwise the first TTRS stands for the repetition.
  if (FAILED(GetTTRS(list.OutTyped())) || !list || FAILED(list->Count(&count)) || count < 1)
    return E_FAIL;
  return list->Item(0, oTTRS);
}

HRESULT Dimension::GetFreeState(int* oState) {
  if (!oState)
    return E_INVALIDARG;
  // Without a free state the caller's value is left untouched and the result is still S_OK, so
  // initialise it before the call.
  if (_freeState)
    *oState = *_freeState;
  return S_OK;
}

HRESULT Dimension::IsStatistical(KVRBoolean* oStatistical) {
  if (!oStatistical)
    return E_INVALIDARG;
  *oStatistical = ReadInteger(kStatistical, 0) ? 1 : 0;
  return S_OK;
}

HRESULT Dimension::SetFontName(const KVRUnicodeString& iFont) {
  CallLog::Record("SetFontName " + Name().ConvertToUTF8() + " " + iFont.ConvertToUTF8());
  _font = iFont;
  return S_OK;
}
HRESULT Dimension::GetFontName(KVRUnicodeString& oFont) {
  oFont = _font;
  return S_OK;
}

HRESULT Dimension::GetDraftingObject(KVRBaseUnknown** oObject) {
  if (!oObject)
    return E_INVALIDARG;
  *oObject = _drafting.get();
  // The AddRef below gives the caller its own reference; with no drafting object the output is
  // null and the call fails.
  if (!*oObject)
    return E_FAIL;
  (*oObject)->AddRef();
  return S_OK;
}

HRESULT Dimension::GetPlane(KVRMathPlane& oPlane) {
  // With no plane given the call fails and oPlane keeps its former content.
  if (!_plane)
    return E_FAIL;
  oPlane = *_plane;
  return S_OK;
}

// The state is tested at every call, before Annotation is asked, because the class itself
// implements both interfaces and the base resolution knows neither _repetition nor _default.
void* Dimension::ResolveInterface(const IID& iIID) {
  if ((iIID == KVRITPSDimRepetition::ClassIID && !_repetition) ||
      (iIID == KVRIQDMDefaultAnnotation::ClassIID && !_default))
    return nullptr;
  return Annotation::ResolveInterface(iIID);
}

} // namespace kvrhost

using kvrhost::Dimension;
KVR_IMPLEMENT_CLASS(Dimension, Implementation, "KVRTPSHostDimension")
