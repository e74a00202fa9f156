// The name under which an object is shown to the user.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIAlias : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIAlias, KVRBaseUnknown)
public:
  // position 1: the alias (possibly empty).
  virtual KVRUnicodeString GetAlias() = 0;
  // position 2: gives the object a new alias (objects with a fixed alias keep theirs).
  virtual void SetAlias(const KVRUnicodeString&) {}
};
KVR_DECLARE_HANDLER(KVRIAlias);
