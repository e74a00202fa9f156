// A tool of a part: a body that shape features are put into.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIBasicTool : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIBasicTool, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIBasicTool);
