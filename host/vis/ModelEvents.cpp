/*
 * Keeps the father and child links between model objects and passes a dispatched notification to
 * the visualisation extensions subscribed on the same object. ConnectTo and DeconnectTo update
 * both ends, the child in _children here and this object in the child's _fathers, which Children
 * and GetFathers read back. Both are Links: entries in connection order, with a hash index once
 * there are many. Removing leaves a hole, so positions stay put until Rebuild closes the holes.
 * Dispatch itself does not follow the links.
 */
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

// The mixed address of an object: its low bits choose the slot where the search starts, its
// high half is the object's tag.
std::uint64_t HashOf(const KVRBaseUnknown* iObject) {
  // The shift drops low address bits that alignment tends to make alike. Multiplication carries
  // differences only upwards, so the high bits are folded back down to where the slot is chosen.
  const std::uint64_t hash =
      (reinterpret_cast<std::uintptr_t>(iObject) >> 4) * 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

std::uint32_t TagOf(std::uint64_t iHash) {
  return static_cast<std::uint32_t>(iHash >> 32);
}

} // namespace

template <class Link>
std::uint32_t ModelEvents::Links<Link>::Find(KVRBaseUnknown* iObject) const {
  // Tries the position behind the last removed one first: removing position 5 sets next to 6, so
  // objects disconnected in the order they were connected are found at once.
  if (more && more->next < positions && At(more->next).Object() == iObject)
    return more->next;
  if (positions <= kSearchedInPlace) {
    for (std::uint32_t i = 0; i < positions; ++i)
      if (At(i).Object() == iObject)
        return i;
    return kNone;
  }
  const std::vector<Slot>& index = more->index;
  const std::size_t mask = index.size() - 1;
  const std::uint64_t hash = HashOf(iObject);
  const std::uint32_t tag = TagOf(hash);
  // Index keeps at least half of the slots free, so the probe meets an empty slot and ends. Slots
  // of removed entries do not match but do not stop the search either. The tag spares reading most
  // entries that cannot match.
  for (std::size_t s = hash & mask; index[s].position != kNone; s = (s + 1) & mask)
    if (index[s].tag == tag && At(index[s].position).Object() == iObject)
      return index[s].position;
  return kNone;
}

template <class Link> Link ModelEvents::Links<Link>::Take(std::uint32_t iPosition) {
  Link taken(std::move(At(iPosition)));
  // The hole keeps its position, so the order and the index slots of the other entries stay valid.
  At(iPosition) = Link();
  ++holes;
  return taken;
}

template <class Link>
void ModelEvents::Links<Link>::Index(KVRBaseUnknown* iObject, std::uint32_t iPosition) {
  std::vector<Slot>& index = more->index;
  // The new entry is already in the array, so Rebuild indexes it too and nothing is left to do
  // here.
  if ((more->used + 1) * 2 > index.size()) {
    Rebuild();
    return;
  }
  const std::size_t mask = index.size() - 1;
  const std::uint64_t hash = HashOf(iObject);
  std::size_t s = hash & mask;
  // A slot whose entry is now a hole may be taken over: it was in use before, so no probe is cut
  // short and used does not grow.
  while (index[s].position != kNone && At(index[s].position).Object())
    s = (s + 1) & mask;
  if (index[s].position == kNone)
    ++more->used;
  index[s] = Slot{iPosition, TagOf(hash)};
}

template <class Link> void ModelEvents::Links<Link>::Rebuild() {
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < positions; ++i)
    if (At(i).Object()) {
      if (kept != i)
        At(kept) = std::move(At(i));
      ++kept;
    }
  if (kept == 0)
    first = Link();
  positions = kept;
  holes = 0;
  if (!more)
    return;
  // Position 0 is kept in first, so rest holds one entry fewer than are kept.
  more->rest.erase(more->rest.begin() + (kept == 0 ? 0 : kept - 1), more->rest.end());
  more->next = 0;
  more->used = 0;
  more->index.clear();
  if (positions <= kSearchedInPlace)
    return;
  std::size_t size = 32;
  // The size stays a power of two, as the probe mask needs. For 40 positions it goes 32, 64, 128,
  // since 120 is wanted. At that size the Index calls below cannot trigger another Rebuild.
  while (size < 3 * std::size_t{positions})
    size *= 2;
  more->index.assign(size, Slot{});
  for (std::uint32_t i = 0; i < positions; ++i)
    Index(At(i).Object(), i);
}

template <class Link> bool ModelEvents::Links<Link>::Add(KVRBaseUnknown* iObject) {
  // An entry that goes keeps its reference until the links are in order again.
  Link gone;
  if (const std::uint32_t known = Find(iObject); known != kNone) {
    // An entry can match by address although its object is gone, when a new object got the same
    // address. The old entry is taken out and the new one goes to the end.
    if (At(known).Alive())
      return false;
    gone = Take(known);
  }
  // Closes the holes once they are more than half: 10 positions with 6 holes shrink to 4.
  if (holes * 2 > positions)
    Rebuild();
  // A single link sits in first and needs no separate block.
  if (positions == 0) {
    first = Link(iObject);
  } else {
    if (!more)
      more = std::make_unique<More>();
    more->rest.emplace_back(iObject);
  }
  // Counted before the indexing below, because Rebuild goes through positions entries and must see
  // the new one.
  ++positions;
  if (positions > kSearchedInPlace) {
    if (more->index.empty())
      Rebuild();
    else
      Index(iObject, positions - 1);
  }
  return true;
}

template <class Link> bool ModelEvents::Links<Link>::Remove(KVRBaseUnknown* iObject) {
  const std::uint32_t known = Find(iObject);
  if (known == kNone)
    return false;
  // Asked before Take, which leaves an empty link at this position.
  const bool alive = At(known).Alive();
  Link gone = Take(known);
  if (more)
    more->next = known + 1;
  // With only holes left everything starts over, so the next Add fills first again.
  if (holes == positions) {
    positions = 0;
    holes = 0;
    if (more) {
      // The array keeps its room for the next connections.
      more->rest.clear();
      more->index.clear();
      more->used = 0;
      more->next = 0;
    }
  }
  return alive;
}

template <class Link> std::vector<KVRBaseUnknown*> ModelEvents::Links<Link>::Alive() const {
  std::vector<KVRBaseUnknown*> objects;
  for (std::uint32_t i = 0; i < positions; ++i)
    if (At(i).Alive())
      objects.push_back(At(i).Object());
  return objects;
}

// The members of Links are defined in this source file, so instantiating both kinds here lets
// other source files link to them.
template struct ModelEvents::Links<ModelEvents::HeldLink>;
template struct ModelEvents::Links<ModelEvents::WeakLink>;

ModelEvents* ModelEvents::Of(KVRBaseUnknown* iObject) {
  KVRIModelEvents_var events(iObject);
  // Null also when another class answers the interface; ConnectTo and DeconnectTo then change only
  // their own side.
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
  // The followers are fixed before the first ModifyRep, so an extension subscribed during this
  // loop does not get this notification from it.
  for (Follower& follower : followers)
    follower.visu->ModifyRep(iNotification);
}

HRESULT ModelEvents::ConnectTo(IUnknown* iChild) {
  KVRBaseUnknown_var child = MakeBaseUnknownVar(iChild);
  if (!child)
    return E_FAIL;
  KVRBaseUnknown* object = child->GetImpl();
  // A child already connected is not added again, though the call is still logged. Connections are
  // not counted, so one DeconnectTo undoes repeated ConnectTo calls.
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
  // The caller owns the list and must delete it; its handlers hold the fathers meanwhile.
  auto* list = new KVRListValKVRBaseUnknown_var;
  for (KVRBaseUnknown* father : fathers)
    list->Append(KVRBaseUnknown_var(father));
  return list;
}

std::vector<KVRBaseUnknown*> ModelEvents::Children() const {
  // These are bare pointers without a reference for the caller.
  return _children.Alive();
}

} // namespace kvrhost

using kvrhost::ModelEvents;
KVR_IMPLEMENT_CLASS(ModelEvents, DataExtension, kKVRAnyObjectLateType)
KVR_TIE_ENTRY(KVRIModelEvents, ModelEvents)
KVR_TIE_ENTRY(KVRIModelFather, ModelEvents)
