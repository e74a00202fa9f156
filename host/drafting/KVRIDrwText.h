// A drafting text.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRIDrwText : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDrwText, KVRBaseUnknown)
public:
  // position 1: a new list (deleted by the caller) of the parameter objects shown in the text,
  // or null.
  virtual KVRListValKVRBaseUnknown_var* GetParameters() = 0;
};
KVR_DECLARE_HANDLER(KVRIDrwText);
