#include "geometry/ShapeFeature.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

ShapeFeature::ShapeFeature(const std::string& iType, const std::string& iName, Body* iResult)
    : Feature(iType, iName), _result(iResult) {}

Body* ShapeFeature::Result() const {
  return dynamic_cast<Body*>(_result.get());
}

KVRBody_var ShapeFeature::GetBodyResult() {
  return _result;
}

} // namespace kvrhost

using kvrhost::ShapeFeature;
KVR_IMPLEMENT_CLASS(ShapeFeature, Implementation, "KVRShapeFeature")
