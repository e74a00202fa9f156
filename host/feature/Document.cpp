#include "feature/Document.h"

#include "feature/Cluster.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

Document::Document(std::string iKind, std::string iName)
    : ModelObject(std::move(iKind)), _name(std::move(iName)) {}

Document::~Document() = default;

void Document::AddContainer(Container* iContainer) {
  if (!iContainer)
    return;
  iContainer->SetDocument(this);
  _containers.emplace_back(static_cast<KVRBaseUnknown*>(iContainer));
}

Container* Document::FindContainer(const std::string& iName) const {
  for (Container* container : Containers())
    if (container && container->Name() == iName)
      return container;
  return nullptr;
}

std::vector<Container*> Document::Containers() const {
  std::vector<Container*> containers;
  for (const KVRBaseUnknown_var& container : _containers)
    containers.push_back(dynamic_cast<Container*>(container.get()));
  return containers;
}

Cluster* Document::ClusterObject() const {
  return dynamic_cast<Cluster*>(_cluster.get());
}

void Document::SetCluster(Cluster* iCluster) {
  _cluster = static_cast<KVRBaseUnknown*>(iCluster);
}

void Document::SetPersistency(int iMode, int iClusterFileMode, HRESULT iModeResult) {
  _persistencyMode = iMode;
  _clusterFileMode = iClusterFileMode;
  _persistencyModeResult = iModeResult;
}

HRESULT Document::GetPersistencyMode(int& oMode) {
  if (SUCCEEDED(_persistencyModeResult))
    oMode = _persistencyMode;
  return _persistencyModeResult;
}

HRESULT Document::GetClusterFileMode(int& oMode) {
  oMode = _clusterFileMode;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::Document;
KVR_IMPLEMENT_CLASS(Document, Implementation, "KVRDocument")
