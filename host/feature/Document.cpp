/*
 * Keeps the containers, root container and cluster of a document and answers the interface queries
 * on it from them. AddContainer links both ways: the document holds the container and the
 * container learns its document. The other lookups read that list or the weak root link, while the
 * geometric container is reached through the document's TTRS container.
 */
#include "feature/Document.h"

#include "feature/Cluster.h"
#include "feature/HandOut.h"
#include "om/KVRRegistration.h"
#include "ttrs/TTRSContainer.h"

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

// Names are not kept unique: when two containers share one, the first added is found.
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

void Document::SetRootContainer(Container* iContainer) {
  if (!iContainer)
    return;
  // A container that already names this document is not added again, so it stays listed once. One
  // that is new must be added here, because the root link is weak and would not keep it alive.
  if (iContainer->GetDocument() != this)
    AddContainer(iContainer);
  _rootContainer = static_cast<KVRBaseUnknown*>(iContainer);
}

Container* Document::RootContainer() const {
  return dynamic_cast<Container*>(_rootContainer.Get());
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
  // On a failed preset result the caller's variable keeps its old value; only the result code
  // tells.
  if (SUCCEEDED(_persistencyModeResult))
    oMode = _persistencyMode;
  return _persistencyModeResult;
}

HRESULT Document::GetClusterFileMode(int& oMode) {
  oMode = _clusterFileMode;
  return S_OK;
}

// The builder makes documents complete, so there is nothing left to prepare.
void Document::Init(int) {}

KVRBaseUnknown* Document::GetRootContainer(const char* iInterfaceName) {
  Container* root = RootContainer();
  if (!root || !iInterfaceName)
    return nullptr;
  // The caller gets the container itself with the reference the query added (all interfaces
  // of an object share its count) and asks it for the interface it wants.
  void* answer = nullptr;
  // The answer only proves that the root has the interface. Its reference is not released here,
  // because it passes to the caller with the returned root.
  if (FAILED(KVROmxQI(root, kvrom_detail::IIDFromName(iInterfaceName), &answer)) || !answer)
    return nullptr;
  return root;
}

HRESULT Document::GetGeometricContainer(KVRBaseUnknown** oContainer) {
  TTRSContainer* container = TTRSContainer::Of(this);
  return HandOutHeld<KVRBaseUnknown>(
      container ? static_cast<KVRBaseUnknown*>(&container->Geometry()) : nullptr, oContainer);
}

} // namespace kvrhost

using kvrhost::Document;
KVR_IMPLEMENT_CLASS(Document, Implementation, "KVRDocument")
