// Decoding a cell into a B-rep access: in a feature's result, or in a body.
#pragma once

#include "geometry/KVRIBRepAccess.h"
#include "geometry/KVRIGeometricalElement.h"

// The access to the cell in the result body of the feature, owned by the feature; null when
// either is null or the cell is not in that body. It may raise the modeler's error.
KVR_EXPORT KVRIBRepAccess_var KVRBRepDecode(KVRCell* iCell, KVRIGeometricalElement* iFeature);
// The access to the cell in the body, owned by no feature; null when either is null or the
// cell is not in the body. It may raise the modeler's error.
KVR_EXPORT KVRIBRepAccess_var KVRBRepDecodeCellInBody(KVRCell* iCell, KVRBody* iBody);
