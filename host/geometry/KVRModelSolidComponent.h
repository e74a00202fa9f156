// The modeler tag of a cell: its 1-based number in its body, the id its rep carries.
#pragma once

#include "geometry/KVRCell.h"

class KVR_EXPORT KVRModelSolidComponent {
public:
  // The cell's tag, 0 for no cell or a cell outside a body.
  static int GetJele(KVRCell* iCell);
};

// The modeler tag of a face of a solid, as KVRModelSolidComponent::GetJele gives it.
class KVR_EXPORT KVRSolSurfacicElement {
public:
  static int GetJeleFace(KVRCell* iFace) { return KVRModelSolidComponent::GetJele(iFace); }
};
