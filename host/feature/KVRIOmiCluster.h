// Clusters of the object modeler: a group of documents managed together. A cluster has sets
// by name, each with its container, and a plug that a product of another document owns.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRListVal.h"
#include "system/KVRUnicodeString.h"

class KVRIOmiCluster;
class KVRIOmiClusterPlug;

class KVR_EXPORT KVRIOmiSet : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIOmiSet, KVRBaseUnknown)
public:
  // position 1: the cluster of the set, with a reference.
  virtual HRESULT GetCluster(KVRIOmiCluster** oCluster) = 0;
  // position 2
  virtual HRESULT GetName(KVRUnicodeString& oName) = 0;
  // position 3: the container that holds the set's objects, with a reference.
  virtual HRESULT GetSetContainer(KVRBaseUnknown** oContainer) = 0;
};
KVR_DECLARE_HANDLER(KVRIOmiSet);

using KVRListPtrKVRIOmiSet = KVRListVal<KVRIOmiSet_var>;

class KVR_EXPORT KVRIOmiCluster : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIOmiCluster, KVRBaseUnknown)
public:
  // position 1: the sets of that name (and of that type unless iType is null), appended to
  // ioSets in creation order.
  virtual HRESULT GetSetsByName(const char* iName, const char* iType,
                                KVRListPtrKVRIOmiSet& ioSets) = 0;
  // position 2: the plug of the cluster, with a reference.
  virtual HRESULT GetPlug(KVRIOmiClusterPlug** oPlug) = 0;
};
KVR_DECLARE_HANDLER(KVRIOmiCluster);

class KVR_EXPORT KVRIOmiClusterPlug : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIOmiClusterPlug, KVRBaseUnknown)
public:
  // position 1: the cluster plugged here, with a reference.
  virtual HRESULT GetCluster(KVRIOmiCluster** oCluster) = 0;
};
KVR_DECLARE_HANDLER(KVRIOmiClusterPlug);
