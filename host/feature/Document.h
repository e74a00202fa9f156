// A document of the session: a part ("KVRPart"), a product ("KVRProduct"), a process
// ("KVRProcess") or an older "model" document. It holds its containers by name, its root
// product and, for a part, its part feature.
#pragma once

#include "feature/Container.h"
#include "feature/KVRDocument.h"
#include "feature/KVRIContainerOfDocument.h"
#include "feature/KVRIPrdPLMPersistency.h"
#include "feature/KVRInit.h"
#include "feature/KVRILoadMode.h"

#include <string>
#include <vector>

namespace kvrhost {

class Cluster;

class KVR_EXPORT Document : public ModelObject,
                            public KVRDocument,
                            public KVRIPrdPLMPersistency,
                            public KVRInit,
                            public KVRILoadMode,
                            public KVRIContainerOfDocument {
  KVR_DECLARE_CLASS(Document, ModelObject, KVRIPrdPLMPersistency, KVRInit, KVRILoadMode,
                    KVRIContainerOfDocument)
public:
  // iKind is the document's late type: "KVRPart", "KVRProduct", "KVRProcess" or "model".
  Document(std::string iKind, std::string iName);
  ~Document() override;

  const std::string& Name() const { return _name; }
  bool IsPart() const { return LateType() == "KVRPart"; }

  // Holds the container and makes this its document.
  void AddContainer(Container* iContainer);
  Container* FindContainer(const std::string& iName) const;
  std::vector<Container*> Containers() const;
  // Holds the container as the document's root container (a part's feature container).
  void SetRootContainer(Container* iContainer);
  Container* RootContainer() const;

  // The document's root product (a part's product), or null.
  KVRBaseUnknown* RootProduct() const { return _rootProduct.get(); }
  void SetRootProduct(KVRBaseUnknown* iProduct) { _rootProduct = iProduct; }
  // The part feature of a part document, or null.
  Feature* PartFeature() const { return dynamic_cast<Feature*>(_partFeature.get()); }
  void SetPartFeature(Feature* iPart) { _partFeature = static_cast<KVRBaseUnknown*>(iPart); }

  // The cluster that the document holds (a cluster document), or null.
  Cluster* ClusterObject() const;
  void SetCluster(Cluster* iCluster);

  // What the persistency queries answer: the mode query (preset 2, its own result) and the
  // cluster-file query (preset 0).
  void SetPersistency(int iMode, int iClusterFileMode, HRESULT iModeResult = S_OK);
  HRESULT GetPersistencyMode(int& oMode) override;
  HRESULT GetClusterFileMode(int& oMode) override;

  // The load mode the document answers ("EditMode" until set).
  void SetLoadMode(const std::string& iMode) { _loadMode = iMode; }
  HRESULT GetLoadMode(KVRString& oMode) override {
    oMode = KVRString(_loadMode.c_str());
    return S_OK;
  }

  // KVRInit
  void Init(int iDestroyExistingData) override;
  KVRBaseUnknown* GetRootContainer(const char* iInterfaceName) override;

  // KVRIContainerOfDocument: the geometric container its TTRS container holds.
  HRESULT GetGeometricContainer(KVRBaseUnknown** oContainer) override;

private:
  std::string _loadMode = "EditMode";
  std::string _name;
  KVRBaseUnknown_var _cluster;
  int _persistencyMode = 2;
  int _clusterFileMode = 0;
  HRESULT _persistencyModeResult = S_OK;
  std::vector<KVRBaseUnknown_var> _containers;
  KVRBaseUnknown_WR _rootContainer;
  KVRBaseUnknown_var _rootProduct;
  KVRBaseUnknown_var _partFeature;
};

} // namespace kvrhost
