// Topological readings of the part modeler on result bodies.
#pragma once

#include "geometry/KVRBody.h"

class KVR_EXPORT KVRMfTopoServices {
public:
  // The lowest dimension of the body's free cells, those that bound no other cell: 2 for a
  // body of faces, 1 for a wire, 0 for points. -1 for a null or empty body.
  static int GetLowDimension(KVRBody* iBody);
};
