/*
 * Tells whether an object, or each RGE support of a TTRS, is of a high-level kind, and swaps a
 * drafting connector for the object it points at. The tests on one object differ only in the
 * predicate they hand to Answer, which checks the arguments and writes the flag. The TTRS test
 * takes the supports from KVRTTRSStructServices and applies the widest predicate to each. No state
 * is kept between calls.
 */
#include "ttrs/KVRTTRSBaseServices.h"

#include "drafting/KVRIDrwConnector.h"
#include "feature/KVRIPrtPart.h"
#include "feature/ModelObject.h"
#include "geometry/KVRITerTechRes.h"
#include "ttrs/KVRTTRSStructServices.h"

namespace {

using Test = bool (*)(KVRBaseUnknown*);

bool IsPartFeature(KVRBaseUnknown* iObject) {
  return KVRIPrtPart_var(iObject) != nullptr;
}

bool IsUDFFeature(KVRBaseUnknown*) {
  return false;
}

bool IsBodyFeature(KVRBaseUnknown* iObject) {
  return iObject->IsAKindOf(kvrhost::kHybridBodyType) != 0;
}

bool IsTRFeature(KVRBaseUnknown* iObject) {
  return KVRITerTechRes_var(iObject) != nullptr;
}

bool IsAnyHighLevelFeature(KVRBaseUnknown* iObject) {
  return IsPartFeature(iObject) || IsUDFFeature(iObject) || IsBodyFeature(iObject) ||
         IsTRFeature(iObject);
}

// The predicates use the object without checking it, so the null test here has to come first. The
// flag is cleared before that test: a null object gives E_FAIL with 0 in the flag.
HRESULT Answer(KVRBaseUnknown* iObject, KVRBoolean* oHighLevel, Test iTest) {
  if (!oHighLevel)
    return E_FAIL;
  *oHighLevel = 0;
  if (!iObject)
    return E_FAIL;
  // A feature deleted from the model is no feature of it any more.
  auto* object = dynamic_cast<kvrhost::ModelObject*>(iObject);
  // A removed feature is a valid question whose answer is 0, hence S_OK. An object that is no
  // ModelObject skips this check and goes straight to the predicate.
  if (object && object->IsNull())
    return S_OK;
  *oHighLevel = iTest(iObject) ? 1 : 0;
  return S_OK;
}

} // namespace

HRESULT KVRTTRSBaseServices::IsHighLevelFeature(KVRBaseUnknown* iObject, KVRBoolean* oHighLevel,
                                                KVRBaseUnknown*) {
  return Answer(iObject, oHighLevel, IsAnyHighLevelFeature);
}

HRESULT KVRTTRSBaseServices::IsHighLevelPartFeature(KVRBaseUnknown* iObject, KVRBoolean* oHighLevel,
                                                    KVRBaseUnknown*) {
  return Answer(iObject, oHighLevel, IsPartFeature);
}

HRESULT KVRTTRSBaseServices::IsHighLevelUDFFeature(KVRBaseUnknown* iObject, KVRBoolean* oHighLevel,
                                                   KVRBaseUnknown*) {
  return Answer(iObject, oHighLevel, IsUDFFeature);
}

HRESULT KVRTTRSBaseServices::IsHighLevelBodyFeature(KVRBaseUnknown* iObject, KVRBoolean* oHighLevel,
                                                    KVRBaseUnknown*) {
  return Answer(iObject, oHighLevel, IsBodyFeature);
}

HRESULT KVRTTRSBaseServices::IsHighLevelTRFeature(KVRBaseUnknown* iObject, KVRBoolean* oHighLevel,
                                                  KVRBaseUnknown*) {
  return Answer(iObject, oHighLevel, IsTRFeature);
}

HRESULT KVRTTRSBaseServices::IsHighLevelTTRS(const KVRITTRS_var& iTTRS, KVRBoolean* oHighLevel,
                                             KVRBaseUnknown*) {
  if (!oHighLevel)
    return E_FAIL;
  *oHighLevel = 0;
  if (!iTTRS)
    return E_FAIL;
  KVRListValKVRBaseUnknown_var supports;
  // This mode fails when no support is found, so the loop below never meets an empty list, which
  // it would answer with 1. The failure is reported as S_OK with 0.
  if (FAILED(KVRTTRSStructServices::GetComponentsList(iTTRS, KVRTTRSStructServices::RGESupports,
                                                      supports)))
    return S_OK;
  // The list counts from 1, and the first support that fails the test settles the answer: a part
  // feature followed by a plain face leaves the flag at 0.
  for (int i = 1; i <= supports.Size(); ++i)
    if (!IsAnyHighLevelFeature(supports[i].get()))
      return S_OK;
  *oHighLevel = 1;
  return S_OK;
}

HRESULT KVRTTRSBaseServices::GetReferenceGeomFromConnector(KVRBaseUnknown_var& ioObject) {
  if (!ioObject)
    return E_FAIL;
  // The handler is overwritten only when the call succeeds with an object. A connector that points
  // at nothing therefore stays in ioObject, still with S_OK.
  if (KVRIDrwConnector_var connector = ioObject; connector) {
    KVRBaseUnknown_var pointed;
    if (SUCCEEDED(connector->GetPointedObject(pointed.OutTyped())) && pointed)
      ioObject = pointed;
  }
  return S_OK;
}
