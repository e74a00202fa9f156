/*
 * Gives out a shape feature's result body and B-rep accesses to the faces it produced. The faces
 * come from AddFace and keep that order.
 */
#include "geometry/ShapeFeature.h"

#include "feature/HandOut.h"
#include "fixture/FaultPlan.h"
#include "geometry/BRepAccess.h"
#include "geometry/Face.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

ShapeFeature::ShapeFeature(const std::string& iType, const std::string& iName, Body* iResult)
    : Feature(iType, iName), _result(iResult) {}

Body* ShapeFeature::Result() const {
  // Null when the feature has no result yet.
  return dynamic_cast<Body*>(_result.get());
}

KVRBody_var ShapeFeature::GetBodyResult() {
  return _result;
}

HRESULT ShapeFeature::GetResultFeature(KVRBaseUnknown** oResult) {
  return HandOutHeld<KVRBaseUnknown>(static_cast<Feature*>(this), oResult);
}

HRESULT ShapeFeature::GetBRepAccesses(KVRListPtrKVRIBRepAccess& oAccesses, int iSelector) {
  FaultPlan::RaiseIfSet(FaultPoint::BRepCells);
  // Selector 3 asks for the faces; another value adds nothing and still succeeds. Found accesses
  // are appended, so earlier entries of the list remain.
  if (iSelector != 3)
    return S_OK;
  for (Face* face : _faces) {
    KVRIBRepAccess_var access;
    access.Attach(new BRepAccess(face, static_cast<Feature*>(this)));
    oAccesses.Append(access);
  }
  return S_OK;
}

} // namespace kvrhost

using kvrhost::ShapeFeature;
KVR_IMPLEMENT_CLASS(ShapeFeature, Implementation, "KVRShapeFeature")
