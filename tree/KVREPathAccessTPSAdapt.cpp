#include "tree/KVREPathAccessTPSAdapt.h"

#include "feature/KVRIOmuClusterUIObject.h"
#include "feature/KVROmbClusterPublicService.h"
#include "feature/KVRISpecObject.h"
#include "om/KVRRegistration.h"
#include "system/KVRError.h"
#include "tolerancing/KVRIQDMSet.h"
#include "visu/KVRITPSVisuUpdate.h"

#include <unordered_set>

namespace {

// Adds a cluster father above the path: the cluster's object, then the owner of its plug.
// Failures of the cluster services are cleared and add nothing more.
void AddClusterAbove(KVRPathElement& ioPath, KVRIOmuClusterUIObject* iCluster) {
  KVRBaseUnknown_var object;
  if (FAILED(iCluster->GetClusterObject(object.OutTyped())) || !object) {
    KVRError::KVRCleanLastError();
    return;
  }
  ioPath.AddFatherElement(object);
  KVRIOmiCluster_var cluster(object);
  KVRIOmiClusterPlug_var plug;
  if (!cluster || FAILED(cluster->GetPlug(plug.OutTyped())) || !plug) {
    KVRError::KVRCleanLastError();
    return;
  }
  KVRBaseUnknown_var owner;
  if (FAILED(KVROmbClusterPublicService::GetOwnerForPlug(plug, owner.OutTyped())) || !owner) {
    KVRError::KVRCleanLastError();
    return;
  }
  ioPath.AddFatherElement(owner);
}

} // namespace

KVREPathAccessTPSAdapt::KVREPathAccessTPSAdapt() = default;

KVREPathAccessTPSAdapt::~KVREPathAccessTPSAdapt() = default;

KVRPathElement* KVREPathAccessTPSAdapt::ExtractPathElement() {
  KVRBaseUnknown* object = GetImpl();
  auto* path = new KVRPathElement;
  if (!object)
    return path;
  path->AddChildElement(object);

  // The objects already on the path: a stored cycle of fathers ends the walk where it closes.
  std::unordered_set<KVRBaseUnknown*> onPath{object->GetImpl()};
  bool fatherFound = false;
  KVRITPSVisuUpdate_var update(object);
  while (update) {
    KVRBaseUnknown_var father;
    const bool found = SUCCEEDED(update->GetGraphFather(father.OutTyped())) && father;
    update = nullptr;
    if (!found || !onPath.insert(father->GetImpl()).second)
      break;
    fatherFound = true;
    if (KVRIOmuClusterUIObject_var cluster(father); cluster)
      AddClusterAbove(*path, cluster);
    else
      path->AddFatherElement(father);
    update = father;
  }
  if (fatherFound)
    return path;

  KVRISpecObject_var feature(object);
  KVRISpecObject_var fatherFeature;
  if (feature && SUCCEEDED(feature->GetFather(fatherFeature.OutTyped())))
    if (KVRIQDMSet_var set(fatherFeature); set)
      path->AddFatherElement(set);
  return path;
}

KVR_IMPLEMENT_CLASS(KVREPathAccessTPSAdapt, CodeExtension, "KVRNull")
