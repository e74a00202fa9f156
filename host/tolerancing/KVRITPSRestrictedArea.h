// A restricted area (partial area) of a toleranced surface. Its identifier is the type identifier of that kind of annotation; it has no
// methods of its own here.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSRestrictedArea : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSRestrictedArea, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITPSRestrictedArea);
