// Marker of a functional shape of the part modeler: a feature whose children refine its
// shape in turn, so that the result of its last child holds the shape's latest state.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPrtFunctionalShape : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtFunctionalShape, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIPrtFunctionalShape);
