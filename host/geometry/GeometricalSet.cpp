/*
 * Constructs the set as a Feature of type KVRGeometricalSet and registers the class under that
 * name.
 */
#include "geometry/GeometricalSet.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

GeometricalSet::GeometricalSet(const std::string& iName) : Feature("KVRGeometricalSet", iName) {}

} // namespace kvrhost

using kvrhost::GeometricalSet;
KVR_IMPLEMENT_CLASS(GeometricalSet, Implementation, "KVRGeometricalSet")
