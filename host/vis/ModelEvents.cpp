#include "vis/ModelEvents.h"

#include "fixture/CallLog.h"
#include "om/KVRExtensionTable.h"
#include "om/KVRMetaClass.h"
#include "om/KVRRegistration.h"
#include "vis/KVRExtIVisu.h"
#include "vis/KVRNotification.h"

#include <cstdint>

namespace kvrhost {

namespace {

// Whether the class is iClass or derives from it: a walk up the bases, compared by address.
bool IsKindOfClass(const KVRMetaClass* iMeta, const KVRMetaClass* iClass) {
  for (; iMeta; iMeta = iMeta->GetBase())
    if (iMeta == iClass)
      return true;
  return false;
}

// The slot where the search for an object starts: its address mixed, within the mask.
std::size_t SlotOf(const KVRBaseUnknown* iObject, std::size_t iMask) {
  std::uint64_t hash = (reinterpret_cast<std::uintptr_t>(iObject) >> 4) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(hash ^ (hash >> 29)) & iMask;
}

} // namespace

ModelEvents::Links::Link::Link(KVRBaseUnknown* iObject, bool iHolds) : object(iObject) {
  if (iHolds)
    held = KVRBaseUnknown_var(iObject);
  else
    weak = static_cast<IUnknown*>(iObject);
}

std::uint32_t ModelEvents::Links::Find(KVRBaseUnknown* iObject) const {
  if (next < positions && At(next).object == iObject)
    return next;
  if (positions <= kSearchedInPlace) {
    for (std::uint32_t i = 0; i < positions; ++i)
      if (At(i).object == iObject)
        return i;
    return kNone;
  }
  const std::size_t mask = index.size() - 1;
  for (std::size_t s = SlotOf(iObject, mask); index[s].object; s = (s + 1) & mask)
    if (index[s].object == iObject)
      return At(index[s].position).object == iObject ? index[s].position : kNone;
  return kNone;
}

ModelEvents::Links::Link ModelEvents::Links::Take(std::uint32_t iPosition) {
  Link taken(std::move(At(iPosition)));
  At(iPosition) = Link();
  ++holes;
  return taken;
}

void ModelEvents::Links::Index(KVRBaseUnknown* iObject, std::uint32_t iPosition) {
  if ((used + 1) * 2 > index.size()) {
    Rebuild();
    return;
  }
  const std::size_t mask = index.size() - 1;
  std::size_t s = SlotOf(iObject, mask);
  while (index[s].object && index[s].object != iObject)
    s = (s + 1) & mask;
  if (!index[s].object)
    ++used;
  index[s] = Slot{iObject, iPosition};
}

void ModelEvents::Links::Rebuild() {
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < positions; ++i)
    if (At(i).object) {
      if (kept != i)
        At(kept) = std::move(At(i));
      ++kept;
    }
  if (kept == 0)
    first = Link();
  rest.erase(rest.begin() + (kept == 0 ? 0 : kept - 1), rest.end());
  positions = kept;
  holes = 0;
  next = 0;
  used = 0;
  index.clear();
  if (positions <= kSearchedInPlace)
    return;
  std::size_t size = 32;
  while (size < 3 * std::size_t{positions})
    size *= 2;
  index.assign(size, Slot{});
  for (std::uint32_t i = 0; i < positions; ++i)
    Index(At(i).object, i);
}

bool ModelEvents::Links::Add(KVRBaseUnknown* iObject) {
  // An entry that goes keeps its reference until the links are in order again.
  Link gone;
  if (const std::uint32_t known = Find(iObject); known != kNone) {
    if (At(known).Alive())
      return false;
    gone = Take(known);
  }
  if (holes * 2 > positions)
    Rebuild();
  if (positions == 0)
    first = Link(iObject, holds);
  else
    rest.emplace_back(iObject, holds);
  ++positions;
  if (positions > kSearchedInPlace) {
    if (index.empty())
      Rebuild();
    else
      Index(iObject, positions - 1);
  }
  return true;
}

bool ModelEvents::Links::Remove(KVRBaseUnknown* iObject) {
  const std::uint32_t known = Find(iObject);
  if (known == kNone)
    return false;
  const bool alive = At(known).Alive();
  Link gone = Take(known);
  next = known + 1;
  if (holes == positions) {
    // The array keeps its room for the next connections.
    rest.clear();
    index.clear();
    positions = 0;
    holes = 0;
    used = 0;
    next = 0;
  }
  return alive;
}

std::vector<KVRBaseUnknown*> ModelEvents::Links::Alive() const {
  std::vector<KVRBaseUnknown*> objects;
  for (std::uint32_t i = 0; i < positions; ++i)
    if (At(i).Alive())
      objects.push_back(At(i).object);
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
