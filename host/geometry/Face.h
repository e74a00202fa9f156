// A face: a surface bounded by edges. Its centre is the centre of its box.
#pragma once

#include "geometry/Cell.h"
#include "geometry/KVRFace.h"
#include "geometry/Surface.h"

namespace kvrhost {

class KVR_EXPORT Face : public CellOf<KVRFace> {
  KVR_DECLARE_CLASS(Face, Cell, KVRFace)
public:
  // iSolid: a face of a solid ("KVRSolFsur") or of a surface body ("KVRModelSurface").
  Face(KVRHandler<Geometry> iSurface, bool iSolid);

  Surface* SurfaceObject() const { return dynamic_cast<Surface*>(Support()); }
  KVRSurface_var GetSurface() override { return KVRSurface_var(Support()); }
};

} // namespace kvrhost
