#include "ttrs/TTRSAdvanced.h"

#include "om/KVRRegistration.h"
#include "ttrs/TTRS.h"

namespace kvrhost {

namespace {

template <class T> HRESULT Answer(const std::optional<T>& iValue, T* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  if (!iValue)
    return E_FAIL;
  *oValue = *iValue;
  return S_OK;
}

} // namespace

TTRSCodes TTRSAdvanced::Codes() {
  auto* ttrs = dynamic_cast<TTRS*>(GetImpl());
  if (!ttrs || ttrs->IsNull())
    return _forced;
  return TTRSCodes::Of(*ttrs).Override(_forced);
}

HRESULT TTRSAdvanced::GetTTRSClass(int* oClass) {
  return Answer(Codes().ttrsClass, oClass);
}

HRESULT TTRSAdvanced::GetTypeCode(int* oCode) {
  return Answer(Codes().typeCode, oCode);
}

HRESULT TTRSAdvanced::GetGeometrySubType(int* oSubType) {
  return Answer(Codes().subType, oSubType);
}

HRESULT TTRSAdvanced::GetPrismaticSubKind(int* oKind) {
  return Answer(Codes().prismaticKind, oKind);
}

HRESULT TTRSAdvanced::GetGeometryBits(unsigned int* oBits) {
  return Answer(Codes().geometryBits, oBits);
}

HRESULT TTRSAdvanced::GetFeatureOfSize(int* oAnswer) {
  return Answer(Codes().featureOfSize, oAnswer);
}

} // namespace kvrhost

using kvrhost::TTRSAdvanced;
KVR_IMPLEMENT_CLASS(TTRSAdvanced, DataExtension, "KVRMmrTTRS")
KVR_BOA_ENTRY(KVRITTRSAdvanced, TTRSAdvanced)
