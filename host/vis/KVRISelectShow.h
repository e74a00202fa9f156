// The platform's select/show interface, which an object answers when selection and show/hide
// act on it. Only its identifier is read.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRISelectShow : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRISelectShow, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRISelectShow);
