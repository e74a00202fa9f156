// The element interface of annotation lists: answered by annotations, views and captures,
// never by sets. It has no methods of its own.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSComponent : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSComponent, KVRBaseUnknown,
                             "{5B0E4598-3DCB-11D3-A929-006094B99C4B}")
};
KVR_DECLARE_HANDLER(KVRITPSComponent);
