// Marker of a plane feature of the part modeler (a reference plane or a wireframe plane).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIMfPlane : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMfPlane, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIMfPlane);
