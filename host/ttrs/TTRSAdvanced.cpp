/*
 * Answers code queries on a TTRS. Each one builds a TTRSCodes record from the present geometry,
 * lays the forced fields over it and hands out one field, so no computed code is kept between
 * calls. The pair code takes another path: it compares the two elements directly and ignores
 * forced fields.
 */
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
  // Without a usable TTRS only the forced fields are set, and Answer gives E_FAIL for the others.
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

HRESULT TTRSAdvanced::GetFeatureTypes(KVRRawCollint& oTypes, int iAsmeOrAnsi) {
  const TTRSCodes codes = Codes();
  const std::optional<std::vector<int>>& types =
      iAsmeOrAnsi ? codes.asmeFeatureTypes : codes.featureTypes;
  // Appends without clearing the caller's list; an unset field adds nothing and still gives S_OK.
  if (types)
    for (int type : *types)
      oTypes.Append(type);
  return S_OK;
}

// Two planar elements with parallel normals give 2 * 100 + 2 * 10 + 3 = 223; an element without a
// class gives 0, still with S_OK.
HRESULT TTRSAdvanced::GetClassCode(KVRITTRS* iOther, int* oCode) {
  if (!oCode)
    return E_INVALIDARG;
  auto* self = dynamic_cast<TTRS*>(GetImpl());
  KVRBaseUnknown_var other = MakeBaseUnknownVar(iOther);
  auto* otherTTRS = dynamic_cast<TTRS*>(other ? other->GetImpl() : nullptr);
  if (!self || !otherTTRS)
    return E_FAIL;
  *oCode = TTRSCodes::AssociationCode(self->Element(), otherTTRS->Element());
  return S_OK;
}


} // namespace kvrhost

using kvrhost::TTRSAdvanced;
KVR_IMPLEMENT_CLASS(TTRSAdvanced, DataExtension, "KVRMmrTTRS")
KVR_BOA_ENTRY(KVRITTRSAdvanced, TTRSAdvanced)
KVR_BOA_ENTRY(KVRITTRSFeatureType, TTRSAdvanced)
KVR_BOA_ENTRY(KVRIQDMTTRS, TTRSAdvanced)
