/*
 * Keeps the one cache of annotation sets of the process, from its creation on demand to its
 * explicit deletion. The ordered list holds the references, while the identity set beside it
 * answers whether an object is already cached; each change must update both.
 */
#include "services/KVRQDMSetCacheMngtSingleton.h"

#include "om/KVRRegistration.h"
#include "tolerancing/KVRIQDMSetCacheParticipant.h"

namespace {

KVRQDMSetCacheMngtSingleton* gCache = nullptr;
// The first cache gets serial 1, so the 0 of an unattached facade matches none.
std::uint64_t gLastSerial = 0;

} // namespace

KVRQDMSetCacheMngtSingleton::KVRQDMSetCacheMngtSingleton() : _serial(++gLastSerial) {}

KVRQDMSetCacheMngtSingleton::~KVRQDMSetCacheMngtSingleton() = default;

KVRQDMSetCacheMngtSingleton* KVRQDMSetCacheMngtSingleton::GetOrCreate() {
  if (!gCache)
    gCache = new KVRQDMSetCacheMngtSingleton;
  return gCache;
}

KVRQDMSetCacheMngtSingleton* KVRQDMSetCacheMngtSingleton::Current() {
  return gCache;
}

void KVRQDMSetCacheMngtSingleton::DeleteInstance() {
  KVRQDMSetCacheMngtSingleton* cache = gCache;
  // Cleared before the release, so code run while the entries let go finds no cache in force.
  gCache = nullptr;
  if (cache)
    cache->Release();
}

void KVRQDMSetCacheMngtSingleton::Add(KVRBaseUnknown* iSet) {
  // The implementation object is the identity, so two interface pointers to one object count as
  // one entry.
  KVRBaseUnknown* identity = iSet ? iSet->GetImpl() : nullptr;
  if (!identity || !_identities.insert(identity).second)
    return;
  _entries.Append(KVRBaseUnknown_var(iSet));
}

void KVRQDMSetCacheMngtSingleton::Remove(KVRBaseUnknown* iSet) {
  KVRBaseUnknown* identity = iSet ? iSet->GetImpl() : nullptr;
  if (!identity || _identities.erase(identity) == 0)
    return;
  for (int i = 1; i <= _entries.Size(); ++i)
    if (KVRComCmp(_entries[i], iSet)) {
      _entries.RemovePosition(i);
      // Identities are unique, so no second entry can match.
      return;
    }
}

void KVRQDMSetCacheMngtSingleton::Clear() {
  // The walk runs over a copy: an entry told of the clearing may call back into the cache.
  const KVRListValKVRBaseUnknown_var entries = _entries;
  for (int i = 1; i <= entries.Size(); ++i)
    if (KVRIQDMSetCacheParticipant_var participant = entries[i]; participant)
      participant->CacheCleared();
  _entries.RemoveAll();
  _identities.clear();
}

KVR_IMPLEMENT_CLASS(KVRQDMSetCacheMngtSingleton, Implementation, "KVRQDMSetCacheMngtSingleton")
