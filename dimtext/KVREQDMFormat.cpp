/*
 * Reads and changes the numerical display format kept on annotation features, and turns values and
 * units of that format into text. The two format extensions leave storage to KVRAnnFormatProperty
 * and supply the annotation standard, which is reached from the feature through its annotation set
 * and that set's drafting container. Descriptions found in that standard give the number of
 * display factors and the kind of unit, and a change of name adapts the stored factor and unit to
 * them. The manager class looks in the same standard for the description in use and derives the
 * unit name from its ratios. The classes near the end forward interface calls to the extensions,
 * and the macros register both.
 */
#include "dimtext/KVREQDMFormat.h"
#include "common/KVRHandlerHelpers.h"

#include "dimtext/KVRIQDMFormat.h"
#include "dimtext/KVRIQDMSecondaryFormat.h"
#include "dimtext/KVRTPSDisplayFactor.h"
#include "dimtext/KVRTPSToleranceValueConversionToolBox.h"
#include "drafting/DraftingDimension.h"
#include "drafting/KVRIDrwAccessContainer.h"
#include "drafting/KVRIProperty.h"
#include "feature/KVRISpecObject.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPSSet.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The name handed to the base constructor decides which property an extension works on;
// IsPropertyDefined tests the same names, so both uses have to change together.
const char* const kMainProperty = "NumericalFormatProperty";
const char* const kSecondaryProperty = "SecondaryNumericalFormatProperty";
const char* const kNumericalDisplay = "NUMERICAL_DISPLAY";

// An int or double value of a description; false when it has none of that name and type.
template <class T> bool ReadValue(KVRDrwNumDispDescr* iDescription, const char* iName, T& oValue) {
  KVRDrwSTDValue value;
  // The typed read is tried after the lookup has succeeded. A description holding the name with
  // another type answers false, just like one without the name.
  return SUCCEEDED(iDescription->GetValue(iName, value)) && SUCCEEDED(value.GetValue(oValue));
}

bool OneOf(int iValue, std::initializer_list<int> iValues) {
  return std::find(iValues.begin(), iValues.end(), iValue) != iValues.end();
}

// The unit a format keeps under a description of that kind and number of factors.
int UnitOfKind(int iKind, int iFactors, int iUnit) {
  switch (iKind) {
  case 1: // metric length; micron (-119) stays
    // Inch, foot and the angle codes become 0 (MM). A metric code such as 2 (METER) is not listed
    // and is kept.
    return OneOf(iUnit, {1, 5, 6, 7, 8, 10, 11, 12, 101, 102}) ? 0 : iUnit;
  case 2: // imperial length
    // The metric codes and the angle codes become 1 (INCH), while 5 (FOOT) is not listed and is
    // kept. Unit 0 under kind 2 therefore gives 1.
    return OneOf(iUnit, {0, 2, 3, 4, 10, 11, 12, 101, 102}) ? 1 : iUnit;
  case 3:
    return 11;
  case 4:
    // With a single factor the stored unit doesn't matter and 102 results. With more factors 10,
    // 101 and 102 are kept and any other code falls back to 10 (DEGREE).
    if (iFactors == 1)
      return 102;
    return OneOf(iUnit, {10, 101, 102}) ? iUnit : 10;
  case 5:
    return 12;
  default:
    // An unknown kind leaves the unit alone, so SetFormatName sees no difference and writes
    // nothing.
    return iUnit;
  }
}

// A code without a name, kNoUnit among them, gives null. GetFormatUnitName then leaves its text
// empty and answers E_FAIL. Codes 101 and 102 share one name.
const char* UnitName(int iCode) {
  switch (iCode) {
  case -119:
    return "micron";
  case 0:
    return "MM";
  case 1:
    return "INCH";
  case 2:
    return "METER";
  case 3:
    return "CM";
  case 4:
    return "KM";
  case 5:
    return "FOOT";
  case 10:
    return "DEGREE";
  case 11:
    return "RADIAN";
  case 12:
    return "GRADE";
  case 101:
  case 102:
    return "DEGMINSEC";
  default:
    return nullptr;
  }
}

// The unit code of a description shown with that display factor; nullptr-like 0x7fffffff
// when none fits.
constexpr int kNoUnit = 0x7fffffff;
int UnitCodeOf(KVRDrwNumDispDescr* iDescription, int iFactor) {
  int factors = 0;
  int kind = 0;
  double base = 0.0;
  ReadValue(iDescription, KVRDrwNumDispDescr::NumberOfFactors, factors);
  ReadValue(iDescription, KVRDrwNumDispDescr::UnitKind, kind);
  ReadValue(iDescription, KVRDrwNumDispDescr::BaseRatio, base);
  // The group of the first part shown; a group outside 1..3 (a factor outside the
  // description's range) gives no scale.
  double scale = 0.0;
  // A description with one factor uses group 1 whatever display factor came in; with more, the
  // factor is counted from the last part to find the group.
  const int group = factors == 1 ? 1 : KVRTPSPartsCountedFromTheLast(factors, iFactor);
  // The bounds also keep the suffix of the ratio's name to one digit, '1' to '3'.
  if (factors >= 1 && factors <= 3 && group >= 1 && group <= 3) {
    double ratio = 0.0;
    const std::string name =
        std::string(KVRDrwNumDispDescr::GroupRatioPrefix) + static_cast<char>('0' + group);
    // The scale is the product of two stored ratios: base 1.0 with group ratio 1000.0 gives
    // 1000.0, which kind 1 reads as 2 (METER). When the ratio can't be read the scale stays 0.0,
    // and no length unit matches that.
    if (ReadValue(iDescription, name.c_str(), ratio))
      scale = base * ratio;
  }
  switch (kind) {
  case 4:
    // Kind 4 is chosen by the display factor itself and doesn't use the scale: factor 2 gives 101.
    return iFactor == 1 ? 10 : iFactor == 2 ? 101 : iFactor == 3 ? 102 : kNoUnit;
  case 1:
    // The scales are compared exactly, without tolerance, so a ratio that is slightly off gives
    // kNoUnit.
    if (scale == 0.001)
      return -119;
    if (scale == 1.0)
      return 0;
    if (scale == 10.0)
      return 3;
    if (scale == 1000.0)
      return 2;
    if (scale == 1000000.0)
      return 4;
    return kNoUnit;
  case 2:
    // Twelve times the base is 5 (FOOT), once the base is 1 (INCH).
    return scale == 12.0 ? 5 : scale == 1.0 ? 1 : kNoUnit;
  case 3:
    return 11;
  case 5:
    return 12;
  default:
    return kNoUnit;
  }
}

// The annotation set of a feature: the feature itself, or the annotation's set.
KVRBaseUnknown_var SetOf(KVRBaseUnknown* iFeature) {
  // The query on the feature itself comes first, so a set is returned as it is. A feature that is
  // neither a set nor an annotation gives null.
  if (KVRITPSSet_var set = KVRQueryVar<KVRITPSSet>(iFeature))
    return set;
  KVRITPS_var annotation = KVRQueryVar<KVRITPS>(iFeature);
  KVRITPSSet_var set;
  if (annotation)
    annotation->GetSet(set.OutTyped());
  return set;
}

// The annotation standard of an annotation set's drafting container.
KVRIAnnotationStandard_var StandardOfSet(KVRBaseUnknown* iSet) {
  // Each step may give null, and KVRQueryVar passes null on, so a break anywhere in the chain ends
  // in a null standard without further tests.
  KVRIQDMSet_var set = KVRQueryVar<KVRIQDMSet>(iSet);
  KVRBaseUnknown_var container;
  if (set)
    set->GetDraftingContainer(container.OutTyped());
  KVRIDrwAccessContainer_var access = KVRQueryVar<KVRIDrwAccessContainer>(container.get());
  KVRIAnnotationStandard_var standard;
  if (access)
    access->GetAnnotationStandard(standard.OutTyped());
  return standard;
}

int IsPropertyDefined(KVRBaseUnknown* iObject, const char* iProperty) {
  KVRIProperty_var property = KVRQueryVar<KVRIProperty>(iObject);
  // Only the answer 1 counts as defined; another value, or an object without properties, gives 0.
  return property && property->is_property_defined(iProperty) == 1 ? 1 : 0;
}

} // namespace

HRESULT KVREQDMStandardOfFeature::StandardOf(KVRBaseUnknown* iFeature,
                                             KVRIAnnotationStandard_var& oStandard) {
  // Cleared first, so that no failing path leaves the caller with an earlier standard.
  oStandard = nullptr;
  KVRISpecObject_var feature = KVRQueryVar<KVRISpecObject>(iFeature);
  if (!feature)
    return E_FAIL;
  KVRBaseUnknown_var container;
  feature->GetFeatContainer(container.OutTyped());
  // Features held by a clipboard source are turned away before their set is looked at.
  if (KVRSpecIsClipSource(container.get()) || KVRSpecIsLightClipSource(container.get()))
    return E_FAIL;
  // Unlike SetOf, this path doesn't accept an annotation set as the feature: without KVRITPS the
  // set stays null and the answer is E_FAIL.
  KVRITPS_var annotation = KVRQueryVar<KVRITPS>(iFeature);
  KVRITPSSet_var set;
  if (annotation)
    annotation->GetSet(set.OutTyped());
  oStandard = StandardOfSet(set.get());
  return oStandard ? S_OK : E_FAIL;
}

KVREQDMFormat::KVREQDMFormat() : KVRAnnFormatProperty(kMainProperty) {}

HRESULT KVREQDMFormat::DoGetStandard(KVRIAnnotationStandard_var& oStandard) {
  return StandardOf(DoGetFeature(), oStandard);
}

// The base looks the name up in the standard this extension answers.
KVRDrwNumDispDescr_var KVREQDMFormat::DoGetDescriptionFromName(const KVRUnicodeString& iName) {
  return KVRAnnFormatProperty::DoGetDescriptionFromName(iName);
}

// The result tells whether the name could be read, not whether a description was found. Without a
// description oCount keeps the caller's value, so callers should initialise it.
HRESULT KVREQDMFormat::GetAvailableFormatDisplayFactor(int& oCount) {
  KVRUnicodeString name;
  const HRESULT read = GetFormatName(name);
  if (FAILED(read))
    return read;
  if (KVRDrwNumDispDescr_var description = DoGetDescriptionFromName(name))
    ReadValue(description.get(), KVRDrwNumDispDescr::NumberOfFactors, oCount);
  return read;
}

HRESULT KVREQDMFormat::SetFormatDisplayFactor(const int& iFactor) {
  // Starting from 0 matters: if the name has no description the count stays 0, and the range test
  // below refuses every factor.
  int count = 0;
  if (FAILED(GetAvailableFormatDisplayFactor(count)))
    return E_FAIL;
  if (iFactor < 1 || iFactor > count)
    return E_INVALIDARG;
  return DoSetDisplayFactor(iFactor);
}

// Changes the name, then the factor, then the unit. The steps are separate writes without
// rollback, so a failure in a later one leaves the earlier ones in place.
HRESULT KVREQDMFormat::SetFormatName(const KVRUnicodeString& iName) {
  KVRUnicodeString current;
  // Setting the name already in use writes nothing, so factor and unit aren't adapted again
  // either.
  if (SUCCEEDED(GetFormatName(current)) && current == iName)
    return S_OK;
  int factors = 0;
  int kind = 0;
  {
    // An unknown name is refused before anything is written. The inner block lets go of the
    // description before the name changes; only its two numbers are needed later.
    KVRDrwNumDispDescr_var description = DoGetDescriptionFromName(iName);
    if (!description)
      return E_INVALIDARG;
    ReadValue(description.get(), KVRDrwNumDispDescr::NumberOfFactors, factors);
    ReadValue(description.get(), KVRDrwNumDispDescr::UnitKind, kind);
  }
  if (FAILED(DoSetName(iName)))
    return E_FAIL;
  int factor = 0;
  if (FAILED(GetFormatDisplayFactor(factor)))
    return E_FAIL;
  HRESULT result = S_OK;
  // The factor is only ever lowered: a stored factor 3 under a description with 2 factors becomes
  // 2, while a stored 1 stays 1.
  if (factors < factor) {
    result = DoSetDisplayFactor(factors);
    if (FAILED(result))
      return result;
  }
  int unit = 0;
  // A format without a readable unit is complete at this point, so the change of name still counts
  // as a success.
  if (GetFormatUnit(unit) != S_OK)
    return S_OK;
  // For example, a format in MM (0) that gets a description of kind 2 is moved to INCH (1).
  // DoSetUnit runs only when the code differs.
  const int chosen = UnitOfKind(kind, factors, unit);
  return chosen != unit ? DoSetUnit(chosen) : result;
}

KVREQDMSecondaryFormat::KVREQDMSecondaryFormat() : KVRAnnFormatProperty(kSecondaryProperty) {}

HRESULT KVREQDMSecondaryFormat::DoGetStandard(KVRIAnnotationStandard_var& oStandard) {
  return StandardOf(DoGetFeature(), oStandard);
}

KVRUnicodeString KVREQDMNumFormatMangement::GetValueStringAsPerFormat(const double& iValue,
                                                                      NumFormatType iFormatType,
                                                                      unsigned char iShowPlus) {
  return KVRTPSToleranceValueConversionToolBox::ComputeStringAsPerNumFormatProp(
      KVRBaseUnknown_var(GetImpl()), iValue, iFormatType, iShowPlus);
}

KVRUnicodeString KVREQDMNumFormatMangement::GetValueStringWithPrecision(const double& iValue,
                                                                        const int& iDecimals) {
  return KVRTPSToleranceValueConversionToolBox::BuildFromNUMWithPrec(iValue, iDecimals);
}

// Finds the description name and display factor in use, looks the description up in the standard's
// table and names its unit. The output is emptied first, so each failing path returns an empty
// text.
HRESULT KVREQDMNumFormatMangement::GetFormatUnitName(KVRUnicodeString& oUnitName,
                                                     NumFormatType iFormatType) {
  oUnitName = KVRUnicodeString();
  KVRUnicodeString name;
  int factor = 0;
  KVRBaseUnknown* feature = GetImpl();
  // A set takes the toolbox's default format, while other objects are asked for the description
  // and factor of the requested format type.
  if (KVRQueryVar<KVRITPSSet>(feature)) {
    KVRTPSToleranceValueConversionToolBox::GetDefaultSettingOfFormatAndDisplayFact(name, factor);
  } else if (KVRIQDMNumericalDisplayFormat_var format =
                 KVRQueryVar<KVRIQDMNumericalDisplayFormat>(feature)) {
    format->GetDescriptionName(iFormatType, name);
    format->GetDisplayFactor(iFormatType, factor);
    // For drafting dimensions the factor is first converted with the number of factors, before
    // UnitCodeOf receives it.
    if (KVRQueryVar<KVRIDrwDimDimension>(feature)) {
      int count = 0;
      format->GetNumberOfFactors(iFormatType, count);
      factor = KVRTPSPartsCountedFromTheLast(count, factor);
    }
  }
  if (name.IsNull())
    return E_FAIL;

  KVRIAnnotationStandard_var standard = StandardOfSet(SetOf(feature).get());
  int count = 0;
  if (standard)
    standard->GetTableCount(kNumericalDisplay, count);
  // Table entries count from 1. Entries that can't be read are skipped, and the first one with the
  // right name ends the search even if no unit follows from it.
  for (int i = 1; i <= count; ++i) {
    KVRDrwNumDispDescr_var entry;
    KVRUnicodeString entryName;
    if (FAILED(standard->GetTableEntry(kNumericalDisplay, i, entry.OutTyped())) || !entry ||
        FAILED(entry->GetName(entryName)) || !(entryName == name))
      continue;
    if (const char* unit = UnitName(UnitCodeOf(entry.get(), factor)))
      oUnitName = KVRUnicodeString(unit);
    break;
  }
  return oUnitName.IsNull() ? E_FAIL : S_OK;
}

int KVREQDMNumFormatMangement::IsSecondaryFormatDefined() {
  return IsPropertyDefined(GetImpl(), kSecondaryProperty);
}

int KVRTPSConditionNumFormatProperty(KVRBaseUnknown* iObject) {
  // The property is asked of the implementation object, not of the interface pointer that came in.
  // Null gives 0.
  KVRBaseUnknown* implementation = iObject ? iObject->GetImpl() : nullptr;
  if (!implementation)
    return 0;
  return IsPropertyDefined(implementation, kMainProperty);
}

// The interfaces forward to the extensions.
class TIEKVRIQDMFormatKVREQDMFormat : public KVRTie<KVRIQDMFormat, KVREQDMFormat> {
public:
  using KVRTie::KVRTie;
  HRESULT GetFormatName(KVRUnicodeString& oName) override { return Impl()->GetFormatName(oName); }
  HRESULT GetAvailableDisplayFactor(int& oCount) override {
    return Impl()->GetAvailableFormatDisplayFactor(oCount);
  }
  HRESULT GetDisplayFactor(int& oFactor) override {
    return Impl()->GetFormatDisplayFactor(oFactor);
  }
  HRESULT SetFormatName(const KVRUnicodeString& iName) override {
    return Impl()->SetFormatName(iName);
  }
  HRESULT SetDisplayFactor(const int& iFactor) override {
    return Impl()->SetFormatDisplayFactor(iFactor);
  }
};

// Each method reaches the platform base's own operation.
class TIEKVRIQDMSecondaryFormatKVREQDMSecondaryFormat
    : public KVRTie<KVRIQDMSecondaryFormat, KVREQDMSecondaryFormat> {
public:
  using KVRTie::KVRTie;
  using Base = KVRAnnFormatProperty;
  // The qualified call switches off virtual dispatch for this one call, so an override added to
  // KVREQDMSecondaryFormat would not be reached from here. Virtual hooks that the base calls
  // itself, such as DoGetStandard, still reach the extension.
  HRESULT GetFormatName(KVRUnicodeString& oName) override {
    return Impl()->Base::GetFormatName(oName);
  }
  HRESULT GetAvailableDisplayFactor(int& oCount) override {
    return Impl()->Base::GetAvailableFormatDisplayFactor(oCount);
  }
  HRESULT GetDisplayFactor(int& oFactor) override {
    return Impl()->Base::GetFormatDisplayFactor(oFactor);
  }
  HRESULT SetFormatName(const KVRUnicodeString& iName) override {
    return Impl()->Base::SetFormatName(iName);
  }
  HRESULT SetDisplayFactor(const int& iFactor) override {
    return Impl()->Base::SetFormatDisplayFactor(iFactor);
  }
  HRESULT GetFormatUnit(int& oUnit) override { return Impl()->Base::GetFormatUnit(oUnit); }
  HRESULT GetFormatPrecision(double& oStep) override {
    return Impl()->Base::GetFormatPrecision(oStep);
  }
  HRESULT SetFormatPrecision(const double& iStep) override {
    return Impl()->Base::SetFormatPrecision(iStep);
  }
};

// Binds each extension to the feature types it serves. The manager covers the widest range,
// annotation sets and dimensions included, and a new feature type needs its own line for each
// extension it is to have.
KVR_IMPLEMENT_CLASS(KVREQDMFormat, DataExtension, "KVRTPSTarget")
KVR_EXTENSION_OF(KVREQDMFormat, "KVRTPSToleranceWithDRF")
KVR_EXTENSION_OF(KVREQDMFormat, "KVRTPSToleranceWithoutDRF")
KVR_EXTENSION_OF(KVREQDMFormat, "KVRTPSReferenceFrame")
KVR_TIE_FORWARDER_ENTRY(KVRIQDMFormat, KVREQDMFormat, TIEKVRIQDMFormatKVREQDMFormat)

KVR_IMPLEMENT_CLASS(KVREQDMSecondaryFormat, DataExtension, "KVRTPSDimension")
KVR_EXTENSION_OF(KVREQDMSecondaryFormat, "KVRTPSToleranceWithoutDRF")
KVR_TIE_FORWARDER_ENTRY(KVRIQDMSecondaryFormat, KVREQDMSecondaryFormat,
                        TIEKVRIQDMSecondaryFormatKVREQDMSecondaryFormat)

KVR_IMPLEMENT_CLASS(KVREQDMNumFormatMangement, DataExtension, "KVRTPSTarget")
KVR_EXTENSION_OF(KVREQDMNumFormatMangement, "KVRTPSToleranceWithDRF")
KVR_EXTENSION_OF(KVREQDMNumFormatMangement, "KVRTPSToleranceWithoutDRF")
KVR_EXTENSION_OF(KVREQDMNumFormatMangement, "KVRTPSReferenceFrame")
KVR_EXTENSION_OF(KVREQDMNumFormatMangement, "KVRTPSSet")
KVR_EXTENSION_OF(KVREQDMNumFormatMangement, "KVRTPSDimension")
KVR_BOA_ENTRY(KVRIQDMNumFormatMangement, KVREQDMNumFormatMangement)
