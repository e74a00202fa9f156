// The grouping sub-nodes of one set or view.
#pragma once

#include "om/KVRIUnknownList.h"

class KVRITPSSubNode;

class KVR_EXPORT KVRITPSSubNodeManager : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSSubNodeManager, KVRBaseUnknown,
                             "{B3F77E4C-697A-11D6-BE57-0002B33BD2CE}")
public:
  // 1: a new list of the sub-nodes of the 2D display.
  virtual HRESULT ListSubNodes(KVRIUnknownList** oSubNodes) = 0;
  // 2: a new list of the sub-nodes of the specification tree (those that hold members).
  virtual HRESULT ListNonEmptySubNodes(KVRIUnknownList** oSubNodes) = 0;
  // 3: the sub-node under which iObject is listed, with a reference.
  virtual HRESULT GetSubNodeOfObject(IUnknown* iObject, KVRITPSSubNode** oSubNode) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSSubNodeManager);
