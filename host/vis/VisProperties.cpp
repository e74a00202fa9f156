#include "vis/VisProperties.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

HRESULT VisProperties::GetPropertiesAtt(KVRVisPropertiesValues& oValues, int iType) {
  if (iType != KVRVisPropertyShow)
    return E_FAIL;
  oValues.SetShowAttr(_show);
  return S_OK;
}

HRESULT VisProperties::SetPropertiesAtt(const KVRVisPropertiesValues& iValues, int iType) {
  if (iType != KVRVisPropertyShow)
    return E_FAIL;
  return iValues.GetShowAttr(_show);
}

} // namespace kvrhost

using kvrhost::VisProperties;
KVR_IMPLEMENT_CLASS(VisProperties, DataExtension, kKVRAnyObjectLateType)
KVR_TIE_ENTRY(KVRIVisProperties, VisProperties)
