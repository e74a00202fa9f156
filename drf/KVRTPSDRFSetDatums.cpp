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
// the model precision. Asked only of a datum that has a projected extension: the test needs
// both. The precision is asked last, of the few datums whose other conditions hold.
bool GivesProjectedValue(KVRIQDMDatumSimple* iDatum) {
  KVRBoolean valuesHidden = 0, lengthValued = 0;
  double offset = DBL_MAX, length = DBL_MAX;
  iDatum->GetProjectedExtensionData(&valuesHidden, &lengthValued, &offset, &length);
  return !valuesHidden && lengthValued && length != DBL_MAX &&
         std::fabs(length) > ModelPrecision(iDatum);
}

// A label as the datum hands it out: a new wide text, freed with the reading.
struct WideLabel {
  WideLabel() = default;
  WideLabel(const WideLabel&) = delete;
  WideLabel& operator=(const WideLabel&) = delete;
  ~WideLabel() { KVRFreeWideString(text); }
  wchar_t* text = nullptr;
};

// Everything of a datum but its object and label; the label is handed out as the datum gives
// it (null when its query fails).
void ReadDatum(KVRIQDMDatumSimple* iDatum, KVRTPSDRFDatum& oEntry, WideLabel& oLabel) {
  // An entry written over holds texts only where its flags say so (a reading writes them that
  // way): the others leave the entry's texts unread, most entries then being read and written
  // in their first part alone.
  const bool hadProjectedText = oEntry.projected || oEntry.givesProjectedValue;
  const bool hadCollectionText = oEntry.fromCollection;
  oEntry.hasLabel = SUCCEEDED(iDatum->GetLabel(&oLabel.text)) && oLabel.text;
  KVRBoolean contacting = 0;
  iDatum->IsContactingFeature(&contacting);
  oEntry.contacting = contacting != 0;
  // The projected extension is asked only of a datum that has one: the others are neither
  // projected nor give a projected value.
  KVRBoolean hasExtension = 0;
  iDatum->HasProjectedExtension(&hasExtension);
  oEntry.givesProjectedValue = hasExtension && GivesProjectedValue(iDatum);
  oEntry.projected = false;
  if (hadProjectedText)
    oEntry.projectedText.clear();
  if (hasExtension) {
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
  }
  oEntry.fromCollection = false;
  if (hadCollectionText)
    oEntry.collectionText.clear();
  if (KVRITPSDatumFromCollection_var collection = iDatum) {
    KVRUnicodeString text;
    collection->GetCollectionText(0, text);
    oEntry.fromCollection = true;
    oEntry.collectionText = text.GetUnits();
  }
}

// Calls iVisit(datum) for each datum of the set of iAnnotation, in set order, skipping those
// not offered, and iOther(annotation) for each annotation that is no datum.
template <class Visit, class Other>
void WalkSetDatums(KVRITPS* iAnnotation, int& oCount, Visit iVisit, Other iOther) {
  oCount = 0;
  KVRIQDMSet_var set = SetOf(iAnnotation);
  if (!set)
    return;
  KVRITPSList_var annotations;
  if (FAILED(set->GetAnnotations(annotations.OutTyped())) || !annotations)
    return;
  oCount = annotations->Size();
  for (int i = 0; i < oCount; ++i) {
    KVRBaseUnknown_var item;
    if (FAILED(annotations->Item(i, item.OutTyped())) || !item)
      continue;
    // Any interface of an annotation answers for it: the datum is asked of the list's entry.
    KVRIQDMDatumSimple_var datum = item;
    if (!datum) {
      iOther(item);
      continue;
    }
    if (!IsOffered(datum))
      continue;
    iVisit(datum.get());
  }
}

} // namespace

KVRTPSDRFDatums CollectSetDatums(KVRITPS* iAnnotation, std::vector<KVRBaseUnknown_var>* oOthers,
                                 bool iWithObjects, KVRTPSDRFDatums&& iStorage) {
  // The entries of the storage are written over, their texts keeping their room; the entries
  // left over go at the end.
  KVRTPSDRFDatums datums = std::move(iStorage);
  std::size_t used = 0;
  int count = 0;
  auto other = [&](const KVRBaseUnknown_var& iOther) {
    if (oOthers)
      oOthers->push_back(iOther);
  };
  WalkSetDatums(
      iAnnotation, count,
      [&](KVRIQDMDatumSimple* iDatum) {
        if (used == datums.size()) {
          if (datums.capacity() < static_cast<std::size_t>(count))
            datums.reserve(static_cast<std::size_t>(count));
          datums.emplace_back();
        }
        KVRTPSDRFDatum& entry = datums[used++];
        // The object itself (an interface answered by an extension or a forwarder belongs to the
        // object it extends), without one more query.
        if (iWithObjects)
          entry.object = iDatum->GetImpl();
        else
          entry.object = nullptr;
        WideLabel label;
        ReadDatum(iDatum, entry, label);
        if (entry.hasLabel)
          KVRTPSDRFUnitsOfWide(label.text, entry.label);
        else
          entry.label.clear();
      },
      other);
  datums.erase(datums.begin() + static_cast<std::ptrdiff_t>(used), datums.end());
  return datums;
}
