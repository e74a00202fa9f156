/*
 * Keeps a datum's label, flags and projected length, filled by chained setters and handed out by
 * getters that return status codes. The constructor settles two facts that later calls rely on:
 * whether the datum comes from a collection, which ResolveInterface uses to refuse an interface,
 * and whether the label needs a wide copy, which decides the text GetLabel reads. GetText writes
 * the projected length through a number format's record when one is found, and with plain %g
 * otherwise. Targets are tested again when they are read.
 */
#include "tolerancing/DatumAnnotation.h"

#include "drafting/AnnotationFormats.h"
#include "tolerancing/AnnotationSet.h"

#include "om/KVRRegistration.h"
#include "system/KVRAllocString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace kvrhost {

namespace {

// The knowledge parameter of a datum.
const bool kSchemaDeclared =
    (AttributeSchema::Declare("KVRTPSDatum", "TPSVuy", AttributeType::FeatureList), true);

} // namespace

DatumAnnotation::DatumAnnotation(const std::string& iLabel, const std::string& iCollectionText)
    : Annotation("KVRTPSDatum", iLabel), _label(iLabel), _collectionText(iCollectionText) {
  (void)kSchemaDeclared;
  _fromCollection = !_collectionText.empty();
  // An empty label counts as ASCII. The test c > 0 rejects a NUL and, where char is signed, bytes
  // above 127; the 0x80 bound rejects those where char is unsigned.
  _asciiLabel = std::all_of(_label.begin(), _label.end(),
                            [](char c) { return c > 0 && static_cast<unsigned char>(c) < 0x80; });
  if (!_asciiLabel) {
    const KVRUnicodeString label(_label);
    // One zero-filled element beyond the label's length leaves room for the terminator at which
    // the assignment from wide.data() stops.
    std::vector<wchar_t> wide(static_cast<std::size_t>(label.GetLengthInChar()) + 1);
    label.ConvertToWChar(wide.data(), static_cast<int>(wide.size()));
    _wideLabel = wide.data();
  }
  if (!_fromCollection)
    Withhold(KVRITPSDatumFromCollection::ClassIID);
  // Declared without a value, so a datum never given a type can be told from one whose type is 0.
  Attributes().Declare(kTypeAttribute, AttributeType::Integer);
}

DatumAnnotation& DatumAnnotation::Contacting(bool iOn) {
  _contacting = iOn;
  return *this;
}

DatumAnnotation& DatumAnnotation::Projected(double iLength) {
  _projected = true;
  _length = iLength;
  // The length is stored before the set is told, so the set can already read it. With no set there
  // is nothing to notify.
  if (AnnotationSet* set = Set())
    set->NoteProjected(this);
  return *this;
}

// _projected stays as it is: IsProjected still answers 1 for a projected datum, while GetText
// returns an empty text.
DatumAnnotation& DatumAnnotation::HideProjectedValues() {
  _valuesHidden = true;
  return *this;
}

DatumAnnotation& DatumAnnotation::TheoreticalSize(bool iFirst, bool iSecond) {
  _theoreticalSize[0] = iFirst;
  _theoreticalSize[1] = iSecond;
  return *this;
}

DatumAnnotation& DatumAnnotation::Type(int iType) {
  Attributes().Set(kTypeAttribute, AttributeType::Integer, iType);
  return *this;
}

DatumAnnotation& DatumAnnotation::Status(int iStatus) {
  _status = iStatus;
  return *this;
}

void DatumAnnotation::AddTarget(Annotation* iTarget) {
  if (iTarget)
    _targets.emplace_back(static_cast<KVRITPS*>(iTarget));
}

HRESULT DatumAnnotation::GetTargets(KVRITPSList** oTargets) {
  HRESULT hr = KVRCreateKVRITPSList(oTargets);
  if (FAILED(hr))
    return hr;
  // Targets whose reference is empty or whose annotation is null are skipped, so the list can hold
  // fewer entries than were added; an empty list is still S_OK.
  for (const KVRBaseUnknown_WR& target : _targets)
    if (auto* annotation = dynamic_cast<Annotation*>(target.Get()); annotation && !annotation->IsNull())
      (*oTargets)->Append(annotation);
  return S_OK;
}

// The class is final and its bases' identifiers are distinct from one another and from the
// conditional roles of annotations: the full resolution of the datum and type interfaces ends
// in the class table at these bases, which is what the short way answers.
static_assert(KVRIQDMDatumSimple::ClassIID != KVRITPSDatumSimple::ClassIID);
static_assert(KVRITPSType::ClassIID != KVRITPSDatumSimple::ClassIID &&
              KVRITPSType::ClassIID != KVRIQDMDatumSimple::ClassIID &&
              KVRITPSType::ClassIID != KVRIQDMProjectedExtension::ClassIID &&
              KVRITPSType::ClassIID != KVRITPSDatumFromCollection::ClassIID &&
              KVRITPSType::ClassIID != KVRITPS::ClassIID);
static_assert(KVRIQDMDatumSimple::ClassIID != KVRIQDMComplementaryFeature::ClassIID &&
              KVRIQDMDatumSimple::ClassIID != KVRIQDMPrincipalFeature::ClassIID &&
              KVRIQDMDatumSimple::ClassIID != KVRITPSParameterList::ClassIID &&
              KVRIQDMDatumSimple::ClassIID != KVRITPSDraftingLink::ClassIID &&
              KVRITPSType::ClassIID != KVRIQDMComplementaryFeature::ClassIID &&
              KVRITPSType::ClassIID != KVRIQDMPrincipalFeature::ClassIID &&
              KVRITPSType::ClassIID != KVRITPSParameterList::ClassIID &&
              KVRITPSType::ClassIID != KVRITPSDraftingLink::ClassIID);

// When AnswersAsItsClass says no, control falls through to the full resolution in Annotation. The
// casts are needed because the bases lie at different addresses in the object and a void* cannot
// be adjusted afterwards.
void* DatumAnnotation::ResolveInterface(const IID& iIID) {
  if (iIID == KVRIQDMDatumSimple::ClassIID) {
    if (AnswersAsItsClass(iIID))
      return static_cast<KVRIQDMDatumSimple*>(this);
  } else if (iIID == KVRITPSType::ClassIID) {
    if (AnswersAsItsClass(iIID))
      return static_cast<KVRITPSType*>(this);
  } else if (!_fromCollection && iIID == KVRITPSDatumFromCollection::ClassIID) {
    return nullptr;
  }
  return Annotation::ResolveInterface(iIID);
}

HRESULT DatumAnnotation::GetLabel(wchar_t** oLabel) {
  if (!oLabel)
    return E_INVALIDARG;
  *oLabel = nullptr;
  // _wideLabel stays empty for an ASCII label, so the length must come from the same text that is
  // copied below.
  const std::size_t length = _asciiLabel ? _label.size() : _wideLabel.size();
  *oLabel = KVRAllocWideString(static_cast<int>(length) + 1);
  if (!*oLabel)
    return E_OUTOFMEMORY;
  if (_asciiLabel)
    std::copy(_label.begin(), _label.end(), *oLabel);
  else
    std::wmemcpy(*oLabel, _wideLabel.c_str(), length);
  return S_OK;
}

HRESULT DatumAnnotation::IsContactingFeature(KVRBoolean* oContacting) {
  if (!oContacting)
    return E_INVALIDARG;
  *oContacting = _contacting ? 1 : 0;
  return S_OK;
}

HRESULT DatumAnnotation::HasProjectedExtension(KVRBoolean* oProjected) {
  return IsProjected(oProjected);
}

// No offset is kept, so oOffset receives DBL_MAX in either case. Hiding the values does not
// withhold the length: Projected(12.5) then HideProjectedValues() gives 1, 1, DBL_MAX and 12.5.
HRESULT DatumAnnotation::GetProjectedExtensionData(KVRBoolean* oValuesHidden,
                                                   KVRBoolean* oLengthValued, double* oOffset,
                                                   double* oLength) {
  if (!oValuesHidden || !oLengthValued || !oOffset || !oLength)
    return E_INVALIDARG;
  *oValuesHidden = _valuesHidden ? 1 : 0;
  *oLengthValued = _projected ? 1 : 0;
  *oOffset = DBL_MAX;
  *oLength = _projected ? _length : DBL_MAX;
  return S_OK;
}

HRESULT DatumAnnotation::GetTheoreticalSizeFlags(KVRBoolean* oFirst, KVRBoolean* oSecond) {
  if (!oFirst || !oSecond)
    return E_INVALIDARG;
  *oFirst = _theoreticalSize[0] ? 1 : 0;
  *oSecond = _theoreticalSize[1] ? 1 : 0;
  return S_OK;
}

HRESULT DatumAnnotation::IsProjected(KVRBoolean* oProjected) {
  if (!oProjected)
    return E_INVALIDARG;
  *oProjected = _projected ? 1 : 0;
  return S_OK;
}

HRESULT DatumAnnotation::GetText(KVRBoolean iWithSymbol, KVRBaseUnknown* iNumberFormat,
                                 KVRUnicodeString& oText) {
  oText = KVRUnicodeString();
  if (!_projected || _valuesHidden)
    return S_OK;
  const std::u16string symbol = iWithSymbol ? u"(P)" : u"";
  // With a number format the length is written as that object's main format writes values.
  if (AnnotationFormats* formats = AnnotationFormats::Of(iNumberFormat)) {
    const NumericalFormat* format = formats->Format(KVRIQDMNumericalDisplayFormat::MainFormat);
    const NumericalDisplayTable* table = NumericalDisplayTableOfObject(iNumberFormat);
    // If the format is missing or undefined, or there is no table, the record stays null and the
    // %g text below is used.
    const NumericalDisplayRecord* record =
        format && format->defined && table ? table->FindRecord(format->name) : nullptr;
    if (record) {
      // The decimals are passed as a power of ten: 2 decimals give 0.01.
      const KVRUnicodeString value =
          NumericalDisplayText(*record, _length, std::pow(10.0, -format->decimals), 1);
      oText = KVRUnicodeString(symbol + value.GetUnits());
      return S_OK;
    }
  }
  char value[32];
  // %g keeps six significant digits and drops trailing zeros: 12.5 gives "12.5", or "(P)12.5" with
  // the symbol, 10.0 gives "10" and 1234567 gives "1.23457e+06".
  std::snprintf(value, sizeof value, "%g", _length);
  oText = KVRUnicodeString(symbol + KVRUnicodeString(value).GetUnits());
  return S_OK;
}

HRESULT DatumAnnotation::GetCollectionText(KVRBoolean iParenthesised, KVRUnicodeString& oText) {
  oText = KVRUnicodeString(iParenthesised ? "(" + _collectionText + ")" : _collectionText);
  return S_OK;
}

HRESULT DatumAnnotation::GetStatus(int* oStatus) {
  if (!oStatus)
    return E_INVALIDARG;
  *oStatus = _status;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::DatumAnnotation;
KVR_IMPLEMENT_CLASS(DatumAnnotation, Implementation, "KVRTPSDatum")
