// Clusters of a product's annotations: the cluster document holds the cluster; the cluster
// holds its sets by name (each naming a container of the cluster document) and its plug; the
// plug names the product of another document that owns it. Links up are weak.
#pragma once

#include "feature/KVRIOmiCluster.h"
#include "feature/KVRIOmuClusterUIObject.h"
#include "feature/ModelObject.h"
#include "om/KVRBaseUnknown_WR.h"

#include <string>
#include <vector>

namespace kvrhost {

class Container;
class Product;

class KVR_EXPORT ClusterPlug : public ModelObject, public KVRIOmiClusterPlug {
  KVR_DECLARE_CLASS(ClusterPlug, ModelObject, KVRIOmiClusterPlug)
public:
  ClusterPlug(KVRBaseUnknown* iCluster, KVRBaseUnknown* iOwner);

  // The product that owns the plug, or null.
  KVRBaseUnknown* Owner() const { return _owner.Get(); }

  HRESULT GetCluster(KVRIOmiCluster** oCluster) override;

private:
  KVRBaseUnknown_WR _cluster;
  KVRBaseUnknown_WR _owner;
};

class KVR_EXPORT ClusterSet : public ModelObject, public KVRIOmiSet {
  KVR_DECLARE_CLASS(ClusterSet, ModelObject, KVRIOmiSet)
public:
  ClusterSet(KVRBaseUnknown* iCluster, std::string iName, Container* iContainer);

  const std::string& Name() const { return _name; }
  Container* GetContainer() const;

  HRESULT GetCluster(KVRIOmiCluster** oCluster) override;
  HRESULT GetName(KVRUnicodeString& oName) override;
  HRESULT GetSetContainer(KVRBaseUnknown** oContainer) override;

private:
  KVRBaseUnknown_WR _cluster;
  std::string _name;
  KVRBaseUnknown_WR _container;
};

class KVR_EXPORT Cluster : public ModelObject, public KVRIOmiCluster, public KVRIOmuClusterUIObject {
  KVR_DECLARE_CLASS(Cluster, ModelObject, KVRIOmiCluster, KVRIOmuClusterUIObject)
public:
  Cluster();
  ~Cluster() override;

  // A new set of that name on a container of the cluster document.
  ClusterSet* AddSet(const std::string& iName, Container* iContainer);
  const std::vector<KVRHandler<ClusterSet>>& Sets() const { return _sets; }
  // Makes the plug of the cluster, owned by iOwner.
  ClusterPlug* Plug(Product* iOwner);
  ClusterPlug* GetPlugObject() const { return _plug.get(); }

  HRESULT GetSetsByName(const char* iName, const char* iType,
                        KVRListPtrKVRIOmiSet& ioSets) override;
  HRESULT GetPlug(KVRIOmiClusterPlug** oPlug) override;
  // KVRIOmuClusterUIObject: the cluster is its own object.
  HRESULT GetClusterObject(KVRBaseUnknown** oObject) override;

private:
  std::vector<KVRHandler<ClusterSet>> _sets;
  KVRHandler<ClusterPlug> _plug;
};

} // namespace kvrhost
