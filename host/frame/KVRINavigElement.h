// A node of the specification tree as an element of the navigation.
#pragma once

#include "frame/KVRNavigInstance.h"

class KVR_EXPORT KVRINavigElement : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRINavigElement, KVRBaseUnknown)
public:
  // position 1: the node's navigation instance (no reference added).
  virtual KVRNavigInstance* GetNavigInstance() = 0;
};
KVR_DECLARE_HANDLER(KVRINavigElement);
