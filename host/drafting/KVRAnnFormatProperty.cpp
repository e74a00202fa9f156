/*
 * Reads and writes a numerical format that lives in an annotation feature, not in this object.
 * Each access goes through Format, which finds the feature's AnnotationFormats and picks the
 * format by property name. Getters fail while that format is undefined, and the first successful
 * setter defines it. The factor count is not stored in the format: it is looked up by name in the
 * annotation standard, which a derived class must supply through DoGetStandard.
 */
#include "drafting/KVRAnnFormatProperty.h"

#include "drafting/AnnotationFormats.h"
#include "om/KVRRegistration.h"

#include <cmath>

using kvrhost::NumericalFormat;

KVRAnnFormatProperty::KVRAnnFormatProperty(const char* iProperty) : _property(iProperty) {}

// Looks the format up anew on each call, so no pointer into the feature is kept between calls. The
// result is null when the feature has no AnnotationFormats, when the property matches no format,
// or when the format is undefined and iDefine is false.
NumericalFormat* KVRAnnFormatProperty::Format(bool iDefine) {
  kvrhost::AnnotationFormats* formats = kvrhost::AnnotationFormats::Of(DoGetFeature());
  NumericalFormat* format =
      formats ? formats->Format(kvrhost::FormatTypeOfProperty(_property)) : nullptr;
  if (!format || (!format->defined && !iDefine))
    return nullptr;
  // Changes something only for a setter, since a read gets this far only with a format already
  // defined.
  format->defined = true;
  return format;
}

KVRBaseUnknown* KVRAnnFormatProperty::DoGetFeature() {
  return GetExtensionOwner();
}

HRESULT KVRAnnFormatProperty::DoGetStandard(KVRIAnnotationStandard_var& oStandard) {
  oStandard = nullptr;
  return E_NOTIMPL;
}

// Gives null for a null name, a missing standard or an unknown entry. With the base DoGetStandard
// the result is always null.
KVRDrwNumDispDescr_var
KVRAnnFormatProperty::DoGetDescriptionFromName(const KVRUnicodeString& iName) {
  KVRIAnnotationStandard_var standard;
  KVRDrwNumDispDescr_var entry;
  if (!iName.IsNull() && SUCCEEDED(DoGetStandard(standard)) && standard)
    standard->GetTableEntryByName("NUMERICAL_DISPLAY", iName, entry.OutTyped());
  return entry;
}

KVRDrwNumDispDescr_var KVRAnnFormatProperty::DoGetDescription() {
  KVRUnicodeString name;
  if (FAILED(GetFormatName(name)))
    return nullptr;
  return DoGetDescriptionFromName(name);
}

// Forms the whole body of a getter: it declares format, which the expression passed in uses, and
// returns on both paths. The output stays untouched on failure.
#define KVR_READ_FORMAT_FIELD(oValue, iExpression)                                                 \
  const NumericalFormat* format = Format(false);                                                   \
  if (!format)                                                                                     \
    return E_FAIL;                                                                                 \
  oValue = iExpression;                                                                            \
  return S_OK

HRESULT KVRAnnFormatProperty::GetFormatName(KVRUnicodeString& oName) {
  KVR_READ_FORMAT_FIELD(oName, format->name);
}
HRESULT KVRAnnFormatProperty::GetFormatUnit(int& oUnit) {
  KVR_READ_FORMAT_FIELD(oUnit, format->unit);
}
HRESULT KVRAnnFormatProperty::GetFormatDisplayUnit(int& oUnit) {
  KVR_READ_FORMAT_FIELD(oUnit, format->displayUnit);
}
HRESULT KVRAnnFormatProperty::GetFormatPrecision(double& oStep) {
  // The reverse of SetFormatPrecision: 2 decimals give 0.01, and a negative count gives a step of
  // 0.
  KVR_READ_FORMAT_FIELD(oStep, format->decimals < 0 ? 0.0 : std::pow(10.0, -format->decimals));
}
HRESULT KVRAnnFormatProperty::GetFormatType(int& oType) {
  KVR_READ_FORMAT_FIELD(oType, format->type);
}
HRESULT KVRAnnFormatProperty::GetFormatDisplayFactor(int& oFactor) {
  KVR_READ_FORMAT_FIELD(oFactor, format->displayFactor);
}
#undef KVR_READ_FORMAT_FIELD

// Needs both a defined format and a standard that knows its name, so it can fail while the other
// getters succeed.
HRESULT KVRAnnFormatProperty::GetAvailableFormatDisplayFactor(int& oCount) {
  KVRDrwNumDispDescr_var description = DoGetDescription();
  KVRDrwSTDValue value;
  if (!description || FAILED(description->GetValue(KVRDrwNumDispDescr::NumberOfFactors, value)))
    return E_FAIL;
  return value.GetValue(oCount);
}

HRESULT KVRAnnFormatProperty::SetFormatName(const KVRUnicodeString& iName) {
  return DoSetName(iName);
}
HRESULT KVRAnnFormatProperty::SetFormatUnit(const int& iUnit) {
  return DoSetUnit(iUnit);
}
HRESULT KVRAnnFormatProperty::SetFormatType(const int& iType) {
  return DoSetType(iType);
}
HRESULT KVRAnnFormatProperty::SetFormatDisplayFactor(const int& iFactor) {
  return DoSetDisplayFactor(iFactor);
}

HRESULT KVRAnnFormatProperty::SetFormatPrecision(const double& iStep) {
  // Written as a negated comparison so that NaN is refused too, before the logarithm is taken.
  if (!(iStep > 0.0) || !std::isfinite(iStep))
    return E_INVALIDARG;
  // Rounds to the nearest power of ten: 0.001 gives 3, and 0.002 gives 2.7 and so also 3. A step
  // of 10 would give -1 and is raised to 0.
  return DoSetPrecision(std::max(0, static_cast<int>(std::lround(-std::log10(iStep)))));
}

// Also a whole function body. Writing one field defines the format, after which the getters of the
// other fields succeed with whatever those fields hold.
#define KVR_WRITE_FORMAT_FIELD(iField, iValue)                                                     \
  NumericalFormat* format = Format(true);                                                          \
  if (!format)                                                                                     \
    return E_FAIL;                                                                                 \
  format->iField = iValue;                                                                         \
  return S_OK

HRESULT KVRAnnFormatProperty::DoSetDisplayFactor(int iFactor) {
  KVR_WRITE_FORMAT_FIELD(displayFactor, iFactor);
}
// Stores the name in the form NumericalDisplayName gives, the same form DraftingValueFormat keeps.
HRESULT KVRAnnFormatProperty::DoSetName(const KVRUnicodeString& iName) {
  KVR_WRITE_FORMAT_FIELD(name, kvrhost::NumericalDisplayName(iName.ConvertToUTF8()));
}
HRESULT KVRAnnFormatProperty::DoSetUnit(int iUnit) {
  KVR_WRITE_FORMAT_FIELD(unit, iUnit);
}
HRESULT KVRAnnFormatProperty::DoSetPrecision(int iDecimals) {
  KVR_WRITE_FORMAT_FIELD(decimals, iDecimals);
}
HRESULT KVRAnnFormatProperty::DoSetType(int iType) {
  KVR_WRITE_FORMAT_FIELD(type, iType);
}
#undef KVR_WRITE_FORMAT_FIELD

KVR_IMPLEMENT_CLASS(KVRDrwDimFormatAdapter, Implementation, "KVRDrwDimFormatAdapter")
KVR_IMPLEMENT_CLASS(KVRAnnFormatProperty, Implementation, "KVRAnnFormatProperty")
