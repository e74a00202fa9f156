// An annotation of an annotation set.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPS : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPS, KVRBaseUnknown, "{F4A2D390-3DDC-11D3-A929-006094B99C4B}")
};
KVR_DECLARE_HANDLER(KVRITPS);
