/*
 * Keeps an object's show state and four colour records, and reads or writes one of them according
 * to the property type; other types fail with E_FAIL and change nothing.
 */
#include "vis/VisProperties.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

KVRVisPropertiesValues* VisProperties::Record(int iGeometryType) {
  // Geometry types count from 1: type 1 is _records[0], type 4 is _records[3], and 0 or 5 gives
  // null.
  return iGeometryType >= 1 && iGeometryType <= 4 ? &_records[iGeometryType - 1] : nullptr;
}

HRESULT VisProperties::GetPropertiesAtt(KVRVisPropertiesValues& oValues, int iType,
                                        int iGeometryType) {
  if (iType == KVRVisPropertyColorOpacity) {
    KVRVisPropertiesValues* record = Record(iGeometryType);
    if (!record)
      return E_FAIL;
    oValues = *record;
    return S_OK;
  }
  if (iType != KVRVisPropertyShow)
    return E_FAIL;
  // There is one show state per object, so iGeometryType plays no part here.
  oValues.SetShowAttr(_show);
  return S_OK;
}

HRESULT VisProperties::SetPropertiesAtt(const KVRVisPropertiesValues& iValues, int iType,
                                        int iGeometryType) {
  if (iType == KVRVisPropertyColorOpacity) {
    KVRVisPropertiesValues* record = Record(iGeometryType);
    if (!record)
      return E_FAIL;
    *record = iValues;
    return S_OK;
  }
  if (iType != KVRVisPropertyShow)
    return E_FAIL;
  // The value goes straight into _show, and the result of reading it is the answer.
  return iValues.GetShowAttr(_show);
}

} // namespace kvrhost

using kvrhost::VisProperties;
KVR_IMPLEMENT_CLASS(VisProperties, DataExtension, kKVRAnyObjectLateType)
KVR_TIE_ENTRY(KVRIVisProperties, VisProperties)
