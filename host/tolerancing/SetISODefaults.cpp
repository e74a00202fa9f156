/*
 * Holds three default modifier codes and reads them by category, where category n sits at index n
 * - 1. All start at 0, and the setters store codes without checking them. UpdateLinks uses none of
 * them and only logs the annotation's name.
 */
#include "tolerancing/SetISODefaults.h"

#include "feature/KVRISpecObject.h"
#include "fixture/CallLog.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPS.h"

namespace kvrhost {

HRESULT SetISODefaults::GetDefaultModifier(int* oCode) { return GetDefaultOfCategory(1, oCode); }
HRESULT SetISODefaults::SetDefaultModifier(int iCode) {
  _defaults[0] = iCode;
  return S_OK;
}
// Type 2 maps to category 3, so after SetDefaults(4, 5, 6) this returns 6, while the 5 is read
// only through GetDefaultOfCategory.
HRESULT SetISODefaults::GetType2DefaultModifier(int* oCode) {
  return GetDefaultOfCategory(3, oCode);
}
HRESULT SetISODefaults::SetType2DefaultModifier(int iCode) {
  _defaults[2] = iCode;
  return S_OK;
}
HRESULT SetISODefaults::SetDefaults(int iD1, int iD2, int iD3) {
  _defaults = {iD1, iD2, iD3};
  return S_OK;
}
HRESULT SetISODefaults::GetDefaultOfCategory(int iCategory, int* oCode) {
  // The range test guards the array access, and on an error the output is left as it was.
  if (!oCode || iCategory < 1 || iCategory > 3)
    return E_INVALIDARG;
  *oCode = _defaults[iCategory - 1];
  return S_OK;
}

HRESULT SetISODefaults::UpdateLinks(KVRITPS* iAnnotation) {
  KVRISpecObject_var feature(iAnnotation);
  KVRUnicodeString name;
  if (feature)
    feature->GetName(name);
  // The call is logged before the null test, so a null annotation also leaves an entry, with an
  // empty name.
  CallLog::Record("UpdateBasicDimLinks " + name.ConvertToUTF8());
  return iAnnotation ? S_OK : E_FAIL;
}

} // namespace kvrhost

using kvrhost::SetISODefaults;
KVR_IMPLEMENT_CLASS(SetISODefaults, DataExtension, "KVRTPSSet")
KVR_EXTENSION_OF(SetISODefaults, "KVR_*TOLERANC_TOLP")
KVR_BOA_ENTRY(KVRITPSSetISODefaultSpecifications, SetISODefaults)
KVR_BOA_ENTRY(KVRITPSSetBasicDimLinks, SetISODefaults)
