// The notification that tells the off-screen manager's visualisation extension that a child
// was added: a modification of the manager that holds the child weakly.
#pragma once

#include "om/KVRBaseUnknown_WR.h"
#include "vis/KVRNotification.h"

class KVRQDMVisuMngr;

class KVR_EXPORT KVRQDMModifyAddChild : public KVRModify {
public:
  KVRQDMModifyAddChild(KVRQDMVisuMngr* iManager, KVRBaseUnknown* iChild);
  const char* ClassName() const override { return "KVRQDMModifyAddChild"; }
  int IsAKindOf(const char* iName) const override;
  KVRNotification* Clone() const override;
  // The child, null once it is gone.
  KVRBaseUnknown_var GetChild() const { return _child.Lock(); }

private:
  KVRBaseUnknown_WR _child;
};
