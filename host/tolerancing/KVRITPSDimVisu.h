// The visualisation of a dimension: an interface without methods of its own, answered only by
// dimensions that have one.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSDimVisu : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSDimVisu, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITPSDimVisu);
