// The visualisation of a dimension by a drafting dimension; answered only by dimensions given one.
// It has no methods of its own here.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSDimVisu : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSDimVisu, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITPSDimVisu);
