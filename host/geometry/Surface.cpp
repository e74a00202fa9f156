/*
 * Passes the concrete surface's type name to the base and adds the common surface kind name.
 */
#include "geometry/Surface.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

Surface::Surface(std::string iLateType) : Geometry(std::move(iLateType)) {
  AddKindName("KVRSurface");
}

} // namespace kvrhost

using kvrhost::Surface;
KVR_IMPLEMENT_CLASS(Surface, Implementation, "KVRSurface")
