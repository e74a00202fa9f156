#include "system/KVRSysSimpleHashTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {
constexpr std::size_t kDefaultBuckets = 16;
} // namespace

unsigned int KVRSimpleHashIt(void* iElement) {
  // Pointers are aligned: drop the low bits that are always zero and fold the high half in.
  const auto value = reinterpret_cast<std::uintptr_t>(iElement) >> 3;
  return static_cast<unsigned int>(value ^ (static_cast<std::uint64_t>(value) >> 32));
}

int KVRSimpleHashCompare(void* iFirst, void* iSecond) {
  return iFirst == iSecond ? 1 : 0;
}

KVRSysSimpleHashTable::KVRSysSimpleHashTable(int iInitialSize, KVRSimpleHashFunction iHash,
                                             KVRSimpleCompareFunction iCompare)
    : _hash(iHash ? iHash : KVRSimpleHashIt), _compare(iCompare ? iCompare : KVRSimpleHashCompare),
      _buckets(iInitialSize > 0 ? static_cast<std::size_t>(iInitialSize) : kDefaultBuckets) {}

int KVRSysSimpleHashTable::Insert(void* iElement) {
  if (!iElement)
    return -1;
  if (Locate(iElement))
    return 0;
  EndWalk();
  if (_order.size() >= 2 * _buckets.size())
    Grow();
  const unsigned int key = _hash(iElement);
  BucketOf(key).push_back({iElement, key});
  _order.push_back(iElement);
  return 1;
}

void* KVRSysSimpleHashTable::Locate(void* iProbe) const {
  if (!iProbe)
    return nullptr;
  const unsigned int key = _hash(iProbe);
  for (const Slot& slot : BucketOf(key))
    if (slot.key == key && _compare(slot.element, iProbe))
      return slot.element;
  return nullptr;
}

void* KVRSysSimpleHashTable::Remove(void* iProbe) {
  if (!iProbe)
    return nullptr;
  const unsigned int key = _hash(iProbe);
  std::vector<Slot>& bucket = BucketOf(key);
  const auto found = std::find_if(bucket.begin(), bucket.end(), [&](const Slot& slot) {
    return slot.key == key && _compare(slot.element, iProbe);
  });
  if (found == bucket.end())
    return nullptr;
  EndWalk();
  void* element = found->element;
  bucket.erase(found);
  _order.erase(std::find(_order.begin(), _order.end(), element));
  return element;
}

void KVRSysSimpleHashTable::RemoveAll() {
  EndWalk();
  for (std::vector<Slot>& bucket : _buckets)
    bucket.clear();
  _order.clear();
}

void* KVRSysSimpleHashTable::Get(int iIndex) const {
  if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= _order.size())
    return nullptr;
  return _order[static_cast<std::size_t>(iIndex)];
}

void* KVRSysSimpleHashTable::KeyLocate(unsigned int iKey) {
  _walkBucket = &BucketOf(iKey);
  _walkNext = 0;
  _walkKey = iKey;
  return NextKeyLocate();
}

void* KVRSysSimpleHashTable::NextKeyLocate() {
  if (!_walkBucket)
    return nullptr;
  while (_walkNext < _walkBucket->size()) {
    const Slot& slot = (*_walkBucket)[_walkNext++];
    if (slot.key == _walkKey)
      return slot.element;
  }
  EndWalk();
  return nullptr;
}

void KVRSysSimpleHashTable::PrintStats() const {
  std::size_t longest = 0;
  for (const std::vector<Slot>& bucket : _buckets)
    longest = std::max(longest, bucket.size());
  std::fprintf(stderr, "KVRSysSimpleHashTable: %zu entries, %zu buckets, longest chain %zu\n",
               _order.size(), _buckets.size(), longest);
}

void KVRSysSimpleHashTable::Grow() {
  std::vector<std::vector<Slot>> buckets(_buckets.size() * 2 + 1);
  for (std::vector<Slot>& bucket : _buckets)
    for (const Slot& slot : bucket)
      buckets[slot.key % buckets.size()].push_back(slot);
  _buckets.swap(buckets);
}
