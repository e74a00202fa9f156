/*
 * Implements a cluster with its named sets and its plug, and the public service that reaches them
 * from outside. A set ties the cluster to a container, and a plug ties it to an owning product.
 * The service goes the other way: from a container through its document to the cluster and the
 * matching set, from a product to its plug, and from a plug back to its owner. Each service call
 * first clears its output, then checks for a planned fault.
 */
#include "feature/Cluster.h"

#include "feature/Container.h"
#include "feature/Document.h"
#include "feature/HandOut.h"
#include "feature/KVROmbClusterPublicService.h"
#include "fixture/FaultPlan.h"
#include "om/KVRRegistration.h"
#include "product/Product.h"
#include "system/KVRError.h"

namespace kvrhost {

namespace {

// The model object behind an interface pointer (the extended object for an extension).
template <class T> T* ImplOf(KVRBaseUnknown* iObject) {
  // The cast is made on the implementation object, so an object of another class gives null just
  // as a null pointer does, and callers need one test for both.
  return iObject ? dynamic_cast<T*>(iObject->GetImpl()) : nullptr;
}

// A failing cluster query records its error, which stays the last error until cleared.
bool ClusterCallFails() {
  if (!FaultPlan::IsFailing(FaultPoint::ClusterCall))
    return false;
  KVRError::GetReturn(KVRError("ClusterCallFailed", "KVROmbCluster", E_FAIL));
  return true;
}

} // namespace

ClusterPlug::ClusterPlug(KVRBaseUnknown* iCluster, KVRBaseUnknown* iOwner)
    : ModelObject("KVROmiClusterPlug"), _cluster(iCluster), _owner(iOwner) {}

HRESULT ClusterPlug::GetCluster(KVRIOmiCluster** oCluster) {
  return HandOut(_cluster.Get(), oCluster);
}

ClusterSet::ClusterSet(KVRBaseUnknown* iCluster, std::string iName, Container* iContainer)
    : ModelObject("KVROmiSet"), _cluster(iCluster), _name(std::move(iName)),
      _container(static_cast<KVRBaseUnknown*>(iContainer)) {}

Container* ClusterSet::GetContainer() const {
  return dynamic_cast<Container*>(_container.Get());
}

HRESULT ClusterSet::GetCluster(KVRIOmiCluster** oCluster) {
  return HandOut(_cluster.Get(), oCluster);
}

HRESULT ClusterSet::GetName(KVRUnicodeString& oName) {
  oName = KVRUnicodeString(_name.c_str());
  return S_OK;
}

HRESULT ClusterSet::GetSetContainer(KVRBaseUnknown** oContainer) {
  return HandOut(_container.Get(), oContainer);
}

Cluster::Cluster() : ModelObject("KVROmiCluster") {}

Cluster::~Cluster() = default;

// The returned pointer is borrowed: the cluster's list keeps the set. Names are not checked for
// duplicates, so GetSetsByName may append several sets for one name.
ClusterSet* Cluster::AddSet(const std::string& iName, Container* iContainer) {
  KVRHandler<ClusterSet> set;
  set.Attach(new ClusterSet(this, iName, iContainer));
  _sets.push_back(set);
  return set.get();
}

// A second call puts a new plug in place of the first, and GetPlug hands out the new one from then
// on.
ClusterPlug* Cluster::Plug(Product* iOwner) {
  _plug.Attach(new ClusterPlug(this, static_cast<KVRBaseUnknown*>(iOwner)));
  return _plug.get();
}

// Matches are appended to the caller's list, which is not emptied first. A null type accepts the
// sets of any type, while another type name is no error: it gives S_OK and adds nothing.
HRESULT Cluster::GetSetsByName(const char* iName, const char* iType, KVRListPtrKVRIOmiSet& ioSets) {
  if (!iName)
    return E_INVALIDARG;
  // Every set of the stand-in is of the one type "Tolerancing" sets have.
  if (iType && std::string(iType) != "KVROmiSet")
    return S_OK;
  for (const KVRHandler<ClusterSet>& set : _sets)
    if (set->Name() == iName)
      ioSets.Append(KVRIOmiSet_var(static_cast<KVRIOmiSet*>(set.get())));
  return S_OK;
}

HRESULT Cluster::GetPlug(KVRIOmiClusterPlug** oPlug) {
  return HandOut(static_cast<KVRIOmiClusterPlug*>(_plug.get()), oPlug);
}

// The caller receives its own reference, taken by the AddRef below, and must release it.
HRESULT Cluster::GetClusterObject(KVRBaseUnknown** oObject) {
  if (!oObject)
    return E_INVALIDARG;
  *oObject = static_cast<KVRIOmiCluster*>(this);
  (*oObject)->AddRef();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::Cluster;
using kvrhost::ClusterPlug;
using kvrhost::ClusterSet;

HRESULT KVROmbClusterPublicService::GetSet(KVRBaseUnknown* iContainer, KVRIOmiSet** oSet) {
  if (!oSet)
    return E_INVALIDARG;
  *oSet = nullptr;
  if (kvrhost::ClusterCallFails())
    return E_FAIL;
  auto* container = kvrhost::ImplOf<kvrhost::Container>(iContainer);
  // Each link may be missing: an object that is not a container, a container without a document,
  // or a document without a cluster all end in E_FAIL.
  kvrhost::Document* document = container ? container->GetDocument() : nullptr;
  Cluster* cluster = document ? document->ClusterObject() : nullptr;
  if (!cluster)
    return E_FAIL;
  // Containers are compared by identity, not by name. The container is not null here, so a set
  // without one cannot match, and the first match wins when several sets share a container.
  for (const KVRHandler<ClusterSet>& set : cluster->Sets())
    if (set->GetContainer() == container)
      return kvrhost::HandOut(static_cast<KVRIOmiSet*>(set.get()), oSet);
  return E_FAIL;
}

HRESULT KVROmbClusterPublicService::GetClusterPlug(KVRBaseUnknown* iOwner,
                                                   KVRIOmiClusterPlug** oPlug) {
  if (!oPlug)
    return E_INVALIDARG;
  *oPlug = nullptr;
  if (kvrhost::ClusterCallFails())
    return E_FAIL;
  auto* product = kvrhost::ImplOf<kvrhost::Product>(iOwner);
  // An owner that is not a product, or a product without a plug, passes null on, and the result is
  // then whatever HandOut answers for null.
  return kvrhost::HandOut(product ? product->ClusterPlugObject() : nullptr, oPlug);
}

HRESULT KVROmbClusterPublicService::GetOwnerForPlug(KVRIOmiClusterPlug* iPlug,
                                                    KVRBaseUnknown** oOwner) {
  if (!oOwner)
    return E_INVALIDARG;
  *oOwner = nullptr;
  if (kvrhost::ClusterCallFails())
    return E_FAIL;
  auto* plug = kvrhost::ImplOf<ClusterPlug>(iPlug);
  return kvrhost::HandOut(plug ? plug->Owner() : nullptr, oOwner);
}

KVR_IMPLEMENT_CLASS(ClusterPlug, Implementation, "KVROmiClusterPlug")
KVR_IMPLEMENT_CLASS(ClusterSet, Implementation, "KVROmiSet")
KVR_IMPLEMENT_CLASS(Cluster, Implementation, "KVROmiCluster")
