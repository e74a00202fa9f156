#include "tolerancing/ConstructedGeometry.h"

#include "feature/HandOut.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

namespace {

// Type identifiers of the stand-in, one per constructed-geometry type.
IID TypeIIDOf(int iType) {
  IID iid = KVR_IID("{5A3E0C00-7E11-4F2B-8C20-000000000000}");
  iid.Data4[6] = static_cast<std::uint8_t>(iType >> 8);
  iid.Data4[7] = static_cast<std::uint8_t>(iType);
  return iid;
}

} // namespace

ConstructedGeometry::ConstructedGeometry(const std::string& iLateType, const std::string& iName,
                                         int iType)
    : Feature(iLateType, iName), _type(iType), _typeIID(TypeIIDOf(iType)) {}

HRESULT ConstructedGeometry::GetGeometryType(int* oType) {
  if (!oType)
    return E_INVALIDARG;
  *oType = _type;
  return S_OK;
}

HRESULT ConstructedGeometry::GetFatherSet(KVRBaseUnknown** oSet) {
  return HandOut(static_cast<KVRBaseUnknown*>(Father()), oSet);
}

HRESULT ConstructedGeometry::GetAvailability(KVRBoolean* oAvailable) {
  if (!oAvailable)
    return E_INVALIDARG;
  if (_available)
    *oAvailable = *_available ? 1 : 0;
  return S_OK;
}

void* ConstructedGeometry::ResolveInterface(const IID& iIID) {
  if (void* found = Feature::ResolveInterface(iIID))
    return found;
  if (!(iIID == kConstructedGeometryIID || iIID == _typeIID) || IsNull() || IsWithheld(iIID))
    return nullptr;
  AddMarker(iIID);
  return Feature::ResolveInterface(iIID);
}

} // namespace kvrhost

using kvrhost::ConstructedGeometry;
KVR_IMPLEMENT_CLASS(ConstructedGeometry, Implementation, "TPSCGPoint")
