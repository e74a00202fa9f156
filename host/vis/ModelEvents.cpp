#include "vis/ModelEvents.h"

#include "fixture/CallLog.h"
#include "om/KVRExtensionTable.h"
#include "om/KVRMetaClass.h"
#include "om/KVRRegistration.h"
#include "vis/KVRExtIVisu.h"
#include "vis/KVRNotification.h"

namespace kvrhost {

namespace {

// Whether the class is iClass or derives from it: a walk up the bases, compared by address.
bool IsKindOfClass(const KVRMetaClass* iMeta, const KVRMetaClass* iClass) {
  for (; iMeta; iMeta = iMeta->GetBase())
    if (iMeta == iClass)
      return true;
  return false;
}

} // namespace

bool ModelEvents::Links::Add(KVRBaseUnknown* iObject) {
  auto known = index.find(iObject);
  if (known != index.end()) {
    if (known->second->weak.Get() == iObject)
      return false;
    order.erase(known->second);
    index.erase(known);
  }
  order.push_back(Link{KVRBaseUnknown_WR(static_cast<IUnknown*>(iObject)),
                       holds ? KVRBaseUnknown_var(iObject) : KVRBaseUnknown_var()});
  index.emplace(iObject, std::prev(order.end()));
  return true;
}

bool ModelEvents::Links::Remove(KVRBaseUnknown* iObject) {
  auto known = index.find(iObject);
  if (known == index.end())
    return false;
  const bool alive = known->second->weak.Get() == iObject;
  order.erase(known->second);
  index.erase(known);
  return alive;
}

std::vector<KVRBaseUnknown*> ModelEvents::Links::Alive() const {
  std::vector<KVRBaseUnknown*> objects;
  for (const Link& link : order)
    if (KVRBaseUnknown* object = link.weak.Get())
      objects.push_back(object);
  return objects;
}

ModelEvents* ModelEvents::Of(KVRBaseUnknown* iObject) {
  KVRIModelEvents_var events(iObject);
  return events ? dynamic_cast<ModelEvents*>(events.get()) : nullptr;
}

HRESULT ModelEvents::Dispatch(KVRNotification& iNotification) {
  if (CallLog::IsRecording())
    CallLog::Record("Dispatch " + DescribeObject(GetImpl()) + " " + iNotification.Describe());
  ForwardToVisualisations(iNotification);
  return S_OK;
}

void ModelEvents::ForwardToVisualisations(KVRNotification& iNotification) {
  kvrom::ExtensionTable* table = GetImpl()->Extensions(false);
  if (!table)
    return;
  // Most dispatches reach objects with no visualisation built: the classes of the extensions,
  // known from the table, sort them out without a cast of each extension or an allocation.
  // Those that follow the notification are held: a ModifyRep may make further extensions of
  // the object (the table then grows) or release it.
  struct Follower {
    KVRBaseUnknown_var held;
    KVRExtIVisu* visu;
  };
  std::vector<Follower> followers;
  const KVRMetaClass* visuClass = KVRExtIVisu::MetaObject();
  for (const kvrom::ExtensionTable::Extension& extension : table->extensions) {
    if (!IsKindOfClass(extension.meta, visuClass))
      continue;
    if (auto* visu = dynamic_cast<KVRExtIVisu*>(extension.object); visu && visu->IsSubscribed())
      followers.push_back(Follower{KVRBaseUnknown_var(extension.object), visu});
  }
  for (Follower& follower : followers)
    follower.visu->ModifyRep(iNotification);
}

HRESULT ModelEvents::ConnectTo(IUnknown* iChild) {
  KVRBaseUnknown_var child = MakeBaseUnknownVar(iChild);
  if (!child)
    return E_FAIL;
  KVRBaseUnknown* object = child->GetImpl();
  if (_children.Add(object))
    if (ModelEvents* childEvents = Of(object))
      childEvents->_fathers.Add(GetImpl());
  if (CallLog::IsRecording())
    CallLog::Record("ConnectTo " + DescribeObject(GetImpl()) + " " + DescribeObject(object));
  return S_OK;
}

HRESULT ModelEvents::DeconnectTo(IUnknown* iChild) {
  KVRBaseUnknown_var child = MakeBaseUnknownVar(iChild);
  if (!child)
    return S_OK;
  KVRBaseUnknown* object = child->GetImpl();
  // The connection's reference goes with the entry; the handler above keeps the child meanwhile.
  if (!_children.Remove(object))
    return S_OK;
  if (ModelEvents* childEvents = Of(object))
    childEvents->_fathers.Remove(GetImpl());
  if (CallLog::IsRecording())
    CallLog::Record("DeconnectTo " + DescribeObject(GetImpl()) + " " + DescribeObject(object));
  return S_OK;
}

KVRListValKVRBaseUnknown_var* ModelEvents::GetFathers() {
  std::vector<KVRBaseUnknown*> fathers = _fathers.Alive();
  if (fathers.empty())
    return nullptr;
  auto* list = new KVRListValKVRBaseUnknown_var;
  for (KVRBaseUnknown* father : fathers)
    list->Append(KVRBaseUnknown_var(father));
  return list;
}

std::vector<KVRBaseUnknown*> ModelEvents::Children() const {
  return _children.Alive();
}

} // namespace kvrhost

using kvrhost::ModelEvents;
KVR_IMPLEMENT_CLASS(ModelEvents, DataExtension, kKVRAnyObjectLateType)
KVR_TIE_ENTRY(KVRIModelEvents, ModelEvents)
KVR_TIE_ENTRY(KVRIModelFather, ModelEvents)
