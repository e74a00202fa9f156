// The decoration of a node of the specification tree by the object it shows.
#pragma once

#include "frame/KVRNavigInstance.h"

class KVR_EXPORT KVRINavigModify : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRINavigModify, KVRBaseUnknown)
public:
  // position 1: decorates the node of iInstance (icon, masks, depth).
  virtual void UpdateElem(KVRNavigInstance* iInstance) = 0;
  // position 2: the short help of the node.
  virtual void ModifyShortHelp(KVRNavigInstance* iInstance) = 0;
};
KVR_DECLARE_HANDLER(KVRINavigModify);
