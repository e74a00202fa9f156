/*
 * Adds the common kind name KVRCurve to the late type each concrete curve passes in.
 */
#include "geometry/Curve.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

Curve::Curve(std::string iLateType) : Geometry(std::move(iLateType)) {
  AddKindName("KVRCurve");
}

} // namespace kvrhost

using kvrhost::Curve;
KVR_IMPLEMENT_CLASS(Curve, Implementation, "KVRCurve")
