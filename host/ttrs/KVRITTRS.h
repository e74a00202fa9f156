// A TTRS of the TTRS modeler.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITTRS : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITTRS, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITTRS);
