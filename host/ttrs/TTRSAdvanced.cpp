#include "ttrs/TTRSAdvanced.h"

#include "drafting/DraftingConnector.h"
#include "geometry/AxisSystem.h"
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

HRESULT TTRSAdvanced::GetFeatureTypes(KVRRawCollint& oTypes, int iAsmeOrAnsi) {
  const TTRSCodes codes = Codes();
  const std::optional<std::vector<int>>& types =
      iAsmeOrAnsi ? codes.asmeFeatureTypes : codes.featureTypes;
  if (types)
    for (int type : *types)
      oTypes.Append(type);
  return S_OK;
}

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

namespace {

enum class CGKind { None, Point, Line, Plane };

CGKind KindOf(int iType, KVRMmrTTRSClass iClass) {
  const bool hasLine = iClass == KVRMmrCylindrical || iClass == KVRMmrRevolute ||
                       iClass == KVRMmrPrismatic;
  const bool hasPlane = iClass == KVRMmrPlanar || iClass == KVRMmrPrismatic;
  switch (iType) {
  case 4:
    return iClass == KVRMmrSpherical || iClass == KVRMmrRevolute ? CGKind::Point : CGKind::None;
  case 7: case 8: case 9: case 11:
    return hasLine ? CGKind::Line : CGKind::None;
  case 14: case 15:
    return hasPlane ? CGKind::Plane : CGKind::None;
  default:
    return CGKind::None;
  }
}

} // namespace

HRESULT TTRSAdvanced::IsCGTypeSupported(int iType, unsigned char* oSupported) {
  auto* ttrs = dynamic_cast<TTRS*>(GetImpl());
  if (!oSupported || !ttrs)
    return E_FAIL;
  *oSupported = KindOf(iType, ttrs->Class()) != CGKind::None ? 1 : 0;
  return S_OK;
}

HRESULT TTRSAdvanced::GetCGGeometry(int iType, KVRRawCollPV*, KVRMathPoint** oPoint,
                                    KVRMathLine** oLine, KVRMathPlane** oPlane, KVRRawCollPV*,
                                    unsigned char* oSupported, int) {
  for (void** out : {reinterpret_cast<void**>(oPoint), reinterpret_cast<void**>(oLine),
                     reinterpret_cast<void**>(oPlane)})
    if (out)
      *out = nullptr;
  if (oSupported)
    *oSupported = 0;
  auto* ttrs = dynamic_cast<TTRS*>(GetImpl());
  if (!ttrs || ttrs->IsNull())
    return E_FAIL;
  const TTRSElement element = ttrs->Element();
  switch (KindOf(iType, element.cls)) {
  case CGKind::Point:
    if (oPoint)
      *oPoint = new KVRMathPoint(element.point);
    break;
  case CGKind::Line:
    if (oLine)
      *oLine = new KVRMathLine(element.line);
    break;
  case CGKind::Plane:
    if (oPlane)
      *oPlane = new KVRMathPlane(element.plane);
    break;
  case CGKind::None:
    return E_FAIL;
  }
  if (oSupported)
    *oSupported = 1;
  return S_OK;
}

HRESULT TTRSAdvanced::GetAxis(KVRMathPoint& oOrigin, KVRMathVector& oFirst,
                               KVRMathVector& oSecond) {
  auto* ttrs = dynamic_cast<TTRS*>(GetImpl());
  if (!ttrs || ttrs->IsNull())
    return E_FAIL;
  for (RGE* rge : ttrs->ComponentRGE()) {
    KVRBaseUnknown_var support;
    rge->GetSupport(support);
    KVRBaseUnknown* object = support ? support->GetImpl() : nullptr;
    // A connector stands for the feature it points at.
    if (auto* connector = dynamic_cast<DraftingConnector*>(object)) {
      KVRBaseUnknown_var pointed;
      connector->GetPointedObject(pointed.OutTyped());
      object = pointed ? pointed->GetImpl() : nullptr;
    }
    if (auto* axisSystem = dynamic_cast<AxisSystem*>(object)) {
      const KVRMathAxis& axis = axisSystem->Axis();
      oOrigin = axis.GetOrigin();
      oFirst = axis.GetFirstDirection();
      oSecond = axis.GetSecondDirection();
      oFirst.Normalize();
      oSecond.Normalize();
      return S_OK;
    }
  }
  const TTRSElement element = ttrs->Element();
  if (element.cls == KVRMmrNoClass)
    return E_FAIL;
  oOrigin = element.plane.GetOrigin();
  element.plane.GetDirections(oFirst, oSecond);
  return S_OK;
}

} // namespace kvrhost

using kvrhost::TTRSAdvanced;
KVR_IMPLEMENT_CLASS(TTRSAdvanced, DataExtension, "KVRMmrTTRS")
KVR_BOA_ENTRY(KVRITTRSAdvanced, TTRSAdvanced)
KVR_BOA_ENTRY(KVRITTRSFeatureType, TTRSAdvanced)
KVR_BOA_ENTRY(KVRIQDMTTRS, TTRSAdvanced)
KVR_BOA_ENTRY(KVRITTRSCGSupport, TTRSAdvanced)
