// A document of the session as the platform sees it: what it is is asked with IsAKindOf
// ("KVRPart", "KVRProduct", "KVRProcess", "model").
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRDocument : public virtual KVRBaseUnknown {
public:
  ~KVRDocument() override = default;
};
