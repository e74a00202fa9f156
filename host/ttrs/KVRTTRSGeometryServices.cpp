#include "ttrs/KVRTTRSGeometryServices.h"

#include "feature/Document.h"
#include "feature/Feature.h"
#include "feature/PartFeature.h"

namespace {

// The model feature behind an object (an interface answered by an extension belongs to the
// object it extends), or null for an object that is not one.
kvrhost::Feature* FeatureOf(KVRBaseUnknown* iObject) {
  return iObject ? dynamic_cast<kvrhost::Feature*>(iObject->GetImpl()) : nullptr;
}

// The precision of the feature's part; false when no part document holds the feature.
bool PartPrecision(kvrhost::Feature* iFeature, double& oPrecision) {
  kvrhost::Document* document = iFeature ? iFeature->GetDocument() : nullptr;
  if (!document || !document->IsPart())
    return false;
  oPrecision = KVRTTRSGeometryServices::kDefaultModelPrecision;
  if (kvrhost::Feature* part = document->PartFeature())
    if (const kvrhost::Attribute* attribute =
            part->Attributes().Find(KVRTTRSGeometryServices::kModelPrecisionAttribute))
      if (const double* value = std::get_if<double>(&attribute->value); value && *value > 0)
        oPrecision = *value;
  return true;
}

} // namespace

HRESULT KVRTTRSGeometryServices::SetTTRS(KVRITTRS* iTTRS) {
  _ttrs = iTTRS;
  return iTTRS ? S_OK : E_INVALIDARG;
}

HRESULT KVRTTRSGeometryServices::GetModelPrecision(int iResolutionType, double& oPrecision,
                                                   KVRBaseUnknown* iContext) const {
  if (iResolutionType != 0)
    return E_INVALIDARG;
  // A context's document decides; the TTRS's only when there is no context.
  kvrhost::Feature* holder = iContext ? FeatureOf(iContext) : FeatureOf(_ttrs.get());
  return PartPrecision(holder, oPrecision) ? S_OK : E_FAIL;
}
