// The user-interface object of a cluster: what the visualisation shows of the cluster.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIOmuClusterUIObject : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIOmuClusterUIObject, KVRBaseUnknown)
public:
  // position 1: the cluster object (answering KVRIOmiCluster), with a reference.
  virtual HRESULT GetClusterObject(KVRBaseUnknown** oObject) = 0;
};
KVR_DECLARE_HANDLER(KVRIOmuClusterUIObject);
