// The visualisation of a note by a drafting text; answered only by notes given one.
// It has no methods of its own here.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSTextVisu : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSTextVisu, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITPSTextVisu);
