/*
 * Keeps the display formats of an annotation and finds the display table of the standard that
 * governs it. The getters reach a format through Defined, which calls Format, which calls
 * Initialise, so the defaults are in place before the first read. The table is found separately:
 * from an object to its drafting container, then to the name of that container's current standard.
 * Only the number of factors needs both paths, because it comes from the table record that carries
 * the format's name.
 */
#include "drafting/AnnotationFormats.h"

#include "drafting/DraftingContainer.h"
#include "drafting/KVRIDrwAccessContainer.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSSet.h"

#include <cstring>

namespace kvrhost {

// A null or unknown name also gives the main format, so a caller that must reject other names has
// to check them first.
KVRIQDMNumericalDisplayFormat::NumFormatType FormatTypeOfProperty(const char* iName) {
  return iName && std::strcmp(iName, kSecondaryFormatProperty) == 0
             ? KVRIQDMNumericalDisplayFormat::SecondaryFormat
             : KVRIQDMNumericalDisplayFormat::MainFormat;
}

const NumericalDisplayTable* NumericalDisplayTableOfObject(KVRBaseUnknown* iObject) {
  if (!iObject)
    return nullptr;
  KVRBaseUnknown_var container;
  KVRIDrwAccessContainer_var access;
  iObject->QueryInterface(KVRIDrwAccessContainer::ClassIID, access.Out());
  // An object that answers this interface is taken as the container itself; otherwise the
  // container is reached through an annotation set.
  if (access) {
    container = access;
  } else {
    KVRIQDMSet_var set;
    iObject->QueryInterface(KVRIQDMSet::ClassIID, set.Out());
    if (!set) {
      KVRITPS_var annotation;
      iObject->QueryInterface(KVRITPS::ClassIID, annotation.Out());
      KVRITPSSet_var oldSet;
      // An annotation hands out its set under the older interface, so the set is queried again for
      // the one that gives the container.
      if (annotation)
        annotation->GetSet(oldSet.OutTyped());
      if (oldSet)
        oldSet->QueryInterface(KVRIQDMSet::ClassIID, set.Out());
    }
    if (set)
      set->GetDraftingContainer(container.OutTyped());
  }
  auto* drafting = dynamic_cast<DraftingContainer*>(container.get());
  // The cast gives null both when no container was found and when the container is of another
  // class.
  if (!drafting || drafting->IsNull())
    return nullptr;
  return NumericalDisplayTableOf(drafting->CurrentStandard());
}

AnnotationFormats* AnnotationFormats::Of(KVRBaseUnknown* iAnnotation) {
  KVRIQDMNumericalDisplayFormat_var format;
  if (iAnnotation)
    iAnnotation->QueryInterface(KVRIQDMNumericalDisplayFormat::ClassIID, format.Out());
  return dynamic_cast<AnnotationFormats*>(format.get());
}

void AnnotationFormats::Initialise() {
  if (_initialised)
    return;
  // The defaults are written once, so changes made later through the pointer from Format are not
  // overwritten.
  _initialised = true;
  NumericalFormat& main = _formats[MainFormat];
  main.defined = true;
  main.name = NumericalDisplayName("NUM.DIMM");
  const KVRBaseUnknown* owner = GetExtensionOwner();
  // The match is on the exact type name; other annotation types keep the secondary format
  // undefined.
  if (owner && std::strcmp(owner->IsA(), "KVRTPSDimension") == 0) {
    NumericalFormat& secondary = _formats[SecondaryFormat];
    secondary.defined = true;
    secondary.name = NumericalDisplayName("NUM.INCH");
    secondary.decimals = 3;
    secondary.unit = secondary.displayUnit = 1;
  }
}

NumericalFormat* AnnotationFormats::Format(NumFormatType iType) {
  Initialise();
  // The bound keeps the index inside the two-element array.
  return iType <= SecondaryFormat ? &_formats[iType] : nullptr;
}

// Format also returns a slot that is not defined, whereas this gives null for it, which the
// getters turn into E_FAIL.
const NumericalFormat* AnnotationFormats::Defined(NumFormatType iType) {
  const NumericalFormat* format = Format(iType);
  return format && format->defined ? format : nullptr;
}

HRESULT AnnotationFormats::GetPrecision(NumFormatType iType, int& oDecimals) {
  const NumericalFormat* format = Defined(iType);
  if (!format)
    return E_FAIL;
  oDecimals = format->decimals;
  return S_OK;
}

HRESULT AnnotationFormats::GetDisplayFactor(NumFormatType iType, int& oFactor) {
  const NumericalFormat* format = Defined(iType);
  if (!format)
    return E_FAIL;
  oFactor = format->displayFactor;
  return S_OK;
}

HRESULT AnnotationFormats::GetNumberOfFactors(NumFormatType iType, int& oCount) {
  const NumericalFormat* format = Defined(iType);
  const NumericalDisplayTable* table = NumericalDisplayTableOfObject(GetExtensionOwner());
  // The count follows the current standard: it fails when the owner leads to no table or when the
  // table has no record of that name.
  const NumericalDisplayRecord* record =
      format && table ? table->FindRecord(format->name) : nullptr;
  if (!record)
    return E_FAIL;
  oCount = static_cast<int>(record->parts.size());
  return S_OK;
}

HRESULT AnnotationFormats::GetDescriptionName(NumFormatType iType, KVRUnicodeString& oName) {
  const NumericalFormat* format = Defined(iType);
  if (!format)
    return E_FAIL;
  oName = format->name;
  return S_OK;
}

int AnnotationFormats::is_property_defined(const char* iName) {
  if (iName && std::strcmp(iName, kNumDisplayProperty) == 0)
    return _numDisplay ? 1 : 0;
  if (!iName || (std::strcmp(iName, kMainFormatProperty) != 0 &&
                 std::strcmp(iName, kSecondaryFormatProperty) != 0))
    return 0;
  // Only the two format names get this far, so the fallback to the main format in
  // FormatTypeOfProperty cannot answer for an unknown property.
  return Defined(FormatTypeOfProperty(iName)) ? 1 : 0;
}

} // namespace kvrhost

using kvrhost::AnnotationFormats;
KVR_IMPLEMENT_CLASS(AnnotationFormats, DataExtension, "KVRTPSTarget")
KVR_EXTENSION_OF(AnnotationFormats, "KVRTPSToleranceWithDRF")
KVR_EXTENSION_OF(AnnotationFormats, "KVRTPSToleranceWithoutDRF")
KVR_EXTENSION_OF(AnnotationFormats, "KVRTPSReferenceFrame")
KVR_EXTENSION_OF(AnnotationFormats, "KVRTPSDimension")
KVR_BOA_ENTRY(KVRIQDMNumericalDisplayFormat, AnnotationFormats)
KVR_BOA_ENTRY(KVRIProperty, AnnotationFormats)
