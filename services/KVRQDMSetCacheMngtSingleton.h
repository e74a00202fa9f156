// The process-wide cache of annotation sets: three switches and the cached sets (one
// reference each, no null entry, no object twice). It lives from the first facade that asks
// for it until a caller deletes it; each cache carries the serial of its creation, so that a
// facade made for a deleted cache never reaches a later one made at the same address.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"

#include <cstdint>
#include <unordered_set>

class KVR_EXPORT KVRQDMSetCacheMngtSingleton : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRQDMSetCacheMngtSingleton, KVRBaseUnknown)
public:
  // The cache in force, made when there is none.
  static KVRQDMSetCacheMngtSingleton* GetOrCreate();
  // The cache in force, or null.
  static KVRQDMSetCacheMngtSingleton* Current();
  // Deletes the cache in force; its entries release their references.
  static void DeleteInstance();

  std::uint64_t Serial() const { return _serial; }
  KVRBoolean _firstFlag = 1;
  KVRBoolean _secondFlag = 0;
  KVRBoolean _thirdFlag = 1;

  // Appends the set unless the same object is cached.
  void Add(KVRBaseUnknown* iSet);
  // Removes the entry of the same object, if any.
  void Remove(KVRBaseUnknown* iSet);
  // Tells each entry that answers the cache-participant interface, then empties the entries.
  void Clear();
  const KVRListValKVRBaseUnknown_var& Entries() const { return _entries; }

private:
  KVRQDMSetCacheMngtSingleton();
  ~KVRQDMSetCacheMngtSingleton() override;

  std::uint64_t _serial;
  KVRListValKVRBaseUnknown_var _entries;
  // The identities of the entries, beside the list: adding a set to a large cache does not
  // walk it. The list keeps the order.
  std::unordered_set<KVRBaseUnknown*> _identities;
};
