// An element of an annotation list: an annotation, a view or a capture, never a set.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSComponent : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSComponent, KVRBaseUnknown,
                             "{5B0E4598-3DCB-11D3-A929-006094B99C4B}")
};
KVR_DECLARE_HANDLER(KVRITPSComponent);
