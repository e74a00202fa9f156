// The type of the constructed-geometry features: the descendants query of a geometrical set
// lists them by this interface's name.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSGeometry : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSGeometry, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITPSGeometry);
