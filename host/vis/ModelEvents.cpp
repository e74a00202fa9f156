#include "vis/ModelEvents.h"

#include "fixture/CallLog.h"
#include "om/KVRExtensionTable.h"
#include "om/KVRRegistration.h"
#include "vis/KVRExtIVisu.h"
#include "vis/KVRNotification.h"

namespace kvrhost {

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
  // A copy, held: a ModifyRep may make further extensions of the object or release it.
  std::vector<KVRBaseUnknown_var> watching;
  for (const kvrom::ExtensionTable::Extension& extension : table->extensions)
    if (auto* visu = dynamic_cast<KVRExtIVisu*>(extension.object); visu && visu->IsSubscribed())
      watching.emplace_back(extension.object);
  for (KVRBaseUnknown_var& visu : watching)
    dynamic_cast<KVRExtIVisu*>(visu.get())->ModifyRep(iNotification);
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
