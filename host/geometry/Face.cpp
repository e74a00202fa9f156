#include "geometry/Face.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

Face::Face(KVRHandler<Geometry> iSurface, bool iSolid)
    : CellOf<KVRFace>("KVRFace", 2, std::move(iSurface)) {
  AddKindName(iSolid ? "KVRSolFsur" : "KVRModelSurface");
}

} // namespace kvrhost

using kvrhost::Face;
KVR_IMPLEMENT_CLASS(Face, Implementation, "KVRFace")
