/*
 * Hands the concrete type name to ModelObject and adds KVRGeometry as a kind name.
 */
#include "geometry/Geometry.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

Geometry::Geometry(std::string iLateType) : ModelObject(std::move(iLateType)) {
  AddKindName("KVRGeometry");
}

} // namespace kvrhost

using kvrhost::Geometry;
KVR_IMPLEMENT_CLASS(Geometry, Implementation, "KVRGeometry")
