// The datums of a frame's annotation set, read once per call for the vocabularies.
#include "drf/KVRTPSDRFVocabularies.h"

#include "math/KVRMathConstants.h"
#include "math/KVRTolerance.h"
#include "system/KVRAllocString.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMDatumSimple.h"
#include "tolerancing/KVRIQDMProjectedExtension.h"
#include "tolerancing/KVRIQDMServicesContainers.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPSDatumFromCollection.h"
#include "tolerancing/KVRITPSSet.h"
#include "tolerancing/KVRITPSType.h"
#include "ttrs/KVRTTRSGeometryServices.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr int kQDMAnnotationModelManager = 23;

// The set of the annotation; without one, the set of the current product.
KVRIQDMSet_var SetOf(KVRITPS* iAnnotation) {
  KVRIQDMSet_var set;
  if (iAnnotation) {
    KVRITPSSet_var owner;
    if (SUCCEEDED(iAnnotation->GetSet(owner.OutTyped())))
      set = owner;
    return set;
  }
  KVRIQDMServicesContainers_var manager;
  if (FAILED(KVRQDMInstantiateComponent(kQDMAnnotationModelManager, manager.Out())) || !manager)
    return set;
  KVRBaseUnknown_var product, productSet;
  if (FAILED(manager->GetCurrentProduct(product.OutTyped(), 0)) || !product)
    return set;
  if (SUCCEEDED(manager->GetSetOfProduct(product, 1, productSet.OutTyped(), nullptr)))
    set = productSet;
  return set;
}

// Datums of status 2, 4 and 6 are not offered as identifiers.
bool IsOffered(KVRIQDMDatumSimple* iDatum) {
  KVRITPSType_var type = iDatum;
  if (!type)
    return false;
  int status = 0;
  type->GetStatus(&status);
  return status != 2 && status != 4 && status != 6;
}

// The model precision of the datum's part; the resolution of the default tolerance when the
// part gives none.
double ModelPrecision(KVRIQDMDatumSimple* iDatum) {
  double precision = KVRdoubleMax;
  KVRTTRSGeometryServices services;
  if (SUCCEEDED(services.GetModelPrecision(0, precision, iDatum)))
    return precision;
  const KVRTolerance& tolerance = KVRGetDefaultTolerance();
  if (tolerance.HasErrors())
    KVRToleranceError(tolerance);
  return tolerance.GetResolution();
}

// A projected value is a modifier of its own when the extension shows a valued length above
// the model precision. The data is only read for a datum that has a projected extension: the
// test needs both. The precision is asked last, of the few datums whose other conditions hold.
bool GivesProjectedValue(KVRIQDMDatumSimple* iDatum) {
  KVRBoolean valuesHidden = 0, lengthValued = 0, projected = 0;
  double offset = DBL_MAX, length = DBL_MAX;
  iDatum->HasProjectedExtension(&projected);
  if (!projected)
    return false;
  iDatum->GetProjectedExtensionData(&valuesHidden, &lengthValued, &offset, &length);
  return !valuesHidden && lengthValued && length != DBL_MAX &&
         std::fabs(length) > ModelPrecision(iDatum);
}

// The UTF-16 form of a wide label. Labels are short and below the surrogates: those are
// copied unit by unit; any other goes through the full conversion.
void LabelUnits(const wchar_t* iLabel, std::u16string& oUnits) {
  for (const wchar_t* c = iLabel; *c; ++c) {
    if (static_cast<unsigned long>(*c) >= 0xD800) {
      KVRUnicodeString text;
      text.BuildFromWChar(iLabel);
      oUnits = text.GetUnits();
      return;
    }
    oUnits.push_back(static_cast<char16_t>(*c));
  }
}

void ReadDatum(KVRIQDMDatumSimple* iDatum, KVRTPSDRFDatum& oEntry) {
  wchar_t* label = nullptr;
  if (SUCCEEDED(iDatum->GetLabel(&label)) && label) {
    oEntry.hasLabel = true;
    LabelUnits(label, oEntry.label);
  }
  KVRFreeWideString(label);
  KVRBoolean contacting = 0;
  iDatum->IsContactingFeature(&contacting);
  oEntry.contacting = contacting != 0;
  oEntry.givesProjectedValue = GivesProjectedValue(iDatum);
  if (KVRIQDMProjectedExtension_var extension = iDatum) {
    KVRBoolean projected = 0;
    extension->IsProjected(&projected);
    oEntry.projected = projected != 0;
    // The text serves only a projected datum or a projected value: the others skip the
    // formatting of their length.
    if (oEntry.projected || oEntry.givesProjectedValue) {
      KVRUnicodeString text;
      extension->GetText(1, nullptr, text);
      oEntry.projectedText = text.GetUnits();
    }
  }
  if (KVRITPSDatumFromCollection_var collection = iDatum) {
    KVRUnicodeString text;
    collection->GetCollectionText(0, text);
    oEntry.fromCollection = true;
    oEntry.collectionText = text.GetUnits();
  }
}

} // namespace

KVRTPSDRFDatums CollectSetDatums(KVRITPS* iAnnotation) {
  KVRTPSDRFDatums datums;
  KVRIQDMSet_var set = SetOf(iAnnotation);
  if (!set)
    return datums;
  KVRITPSList_var annotations;
  if (FAILED(set->GetAnnotations(annotations.OutTyped())) || !annotations)
    return datums;
  const int count = annotations->Size();
  datums.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    KVRBaseUnknown_var item;
    if (FAILED(annotations->Item(i, item.OutTyped())) || !item)
      continue;
    // Any interface of an annotation answers for it: the datum is asked of the list's entry.
    KVRIQDMDatumSimple_var datum = item;
    if (!datum || !IsOffered(datum))
      continue;
    KVRTPSDRFDatum& entry = datums.emplace_back();
    // The object itself (an interface answered by an extension or a forwarder belongs to the
    // object it extends), without one more query.
    entry.object = datum->GetImpl();
    ReadDatum(datum, entry);
  }
  return datums;
}
