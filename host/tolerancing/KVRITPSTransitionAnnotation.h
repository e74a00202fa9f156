// A transition annotation. Its identifier is the type identifier of that kind of annotation; it has no
// methods of its own here.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSTransitionSpecification : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSTransitionSpecification, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITPSTransitionSpecification);
