// The object modeler's public cluster queries. Each may fail (fault point ClusterCall): it
// then records the error as the last error, which stays until cleared, and answers E_FAIL.
#pragma once

#include "feature/KVRIOmiCluster.h"

class KVR_EXPORT KVROmbClusterPublicService {
public:
  // The cluster set whose container is iContainer, with a reference.
  static HRESULT GetSet(KVRBaseUnknown* iContainer, KVRIOmiSet** oSet);
  // The plug that the product iOwner owns, with a reference.
  static HRESULT GetClusterPlug(KVRBaseUnknown* iOwner, KVRIOmiClusterPlug** oPlug);
  // The product that owns the plug, with a reference.
  static HRESULT GetOwnerForPlug(KVRIOmiClusterPlug* iPlug, KVRBaseUnknown** oOwner);
};
