// A surface: a plane, a cylinder, a cone, a sphere, a torus or a free-form surface.
#pragma once

#include "geometry/KVRGeometry.h"

class KVR_EXPORT KVRSurface : public KVRGeometry {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRSurface, KVRGeometry)
};
KVR_DECLARE_HANDLER(KVRSurface);
