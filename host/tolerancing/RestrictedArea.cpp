/*
 * Extends an annotation without keeping data of its own: both methods reach the extended object
 * through GetImpl and read from it at each call. They give E_FAIL when that object is not an
 * Annotation.
 */
#include "tolerancing/RestrictedArea.h"

#include "om/KVRRegistration.h"
#include "tolerancing/Annotation.h"
#include "ttrs/KVRITTRSList.h"

namespace kvrhost {

HRESULT RestrictedArea::GetTTRS(KVRITTRS** oTTRS) {
  if (!oTTRS)
    return E_INVALIDARG;
  *oTTRS = nullptr;
  auto* annotation = dynamic_cast<Annotation*>(GetImpl());
  KVRITTRSList_var list;
  // The size test must come before At(0). No list and an empty list end in the same E_FAIL.
  if (!annotation || FAILED(annotation->GetTTRS(list.OutTyped())) || !list || list->Size() == 0)
    return E_FAIL;
  KVRITTRS_var first = list->At(0);
  if (!first)
    return E_FAIL;
  *oTTRS = first.get();
  (*oTTRS)->AddRef();
  return S_OK;
}

HRESULT RestrictedArea::GetLabel(KVRUnicodeString& oLabel) {
  auto* annotation = dynamic_cast<Annotation*>(GetImpl());
  if (!annotation)
    return E_FAIL;
  oLabel = annotation->Name();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::RestrictedArea;
KVR_IMPLEMENT_CLASS(RestrictedArea, DataExtension, "KVRTPSRestrictedArea")
KVR_TIE_ENTRY(KVRIQDMRestrictedArea, RestrictedArea)
