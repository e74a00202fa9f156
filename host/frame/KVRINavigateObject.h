// What the specification tree shows of an object: the labels of its node and the objects below
// it.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRListValKVRUnicodeString.h"

class KVR_EXPORT KVRINavigateObject : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRINavigateObject, KVRBaseUnknown)
public:
  // position 1: a new list of the node's labels, deleted by the caller.
  virtual KVRListValKVRUnicodeString* GetIdentificators() = 0;
  // position 2: a new list of the objects shown below the node, deleted by the caller.
  virtual KVRListValKVRBaseUnknown_var* GetChildren() = 0;
};
KVR_DECLARE_HANDLER(KVRINavigateObject);
