// A geometrical set of a part: an ordered set of wireframe and constructed features.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPXVTool : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPXVTool, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIPXVTool);
