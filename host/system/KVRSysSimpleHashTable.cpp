#include "system/KVRSysSimpleHashTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {
constexpr std::size_t kDefaultBuckets = 16;

std::size_t LowBit(std::size_t iPosition) {
  return iPosition & (~iPosition + 1);
}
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
      _buckets(iInitialSize > 0 ? static_cast<std::size_t>(iInitialSize) : kDefaultBuckets),
      _live(1, 0) {}

int KVRSysSimpleHashTable::Insert(void* iElement) {
  if (!iElement)
    return -1;
  if (Locate(iElement))
    return 0;
  EndWalk();
  if (_size >= 2 * _buckets.size())
    Grow();
  const unsigned int key = _hash(iElement);
  BucketOf(key).push_back({iElement, key, _order.size()});
  AppendPosition(iElement);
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
  const std::size_t position = found->position;
  bucket.erase(found);
  FreePosition(position);
  return element;
}

void KVRSysSimpleHashTable::RemoveAll() {
  EndWalk();
  for (std::vector<Slot>& bucket : _buckets)
    bucket.clear();
  _order.clear();
  _live.assign(1, 0);
  _size = 0;
}

void* KVRSysSimpleHashTable::Get(int iIndex) const {
  if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= _size)
    return nullptr;
  return _order[PositionOf(static_cast<std::size_t>(iIndex))];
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
               _size, _buckets.size(), longest);
}

void KVRSysSimpleHashTable::Grow() {
  std::vector<std::vector<Slot>> buckets(_buckets.size() * 2 + 1);
  for (std::vector<Slot>& bucket : _buckets)
    for (const Slot& slot : bucket)
      buckets[slot.key % buckets.size()].push_back(slot);
  _buckets.swap(buckets);
}

void KVRSysSimpleHashTable::AppendPosition(void* iElement) {
  _order.push_back(iElement);
  ++_size;
  // The new node counts itself and the nodes that its range covers.
  const std::size_t node = _order.size();
  std::size_t count = 1;
  for (std::size_t child = node - 1; child > node - LowBit(node); child -= LowBit(child))
    count += _live[child];
  _live.push_back(count);
}

void KVRSysSimpleHashTable::FreePosition(std::size_t iPosition) {
  _order[iPosition] = nullptr;
  --_size;
  for (std::size_t node = iPosition + 1; node < _live.size(); node += LowBit(node))
    --_live[node];
  if (_order.size() >= 32 && 2 * _size <= _order.size())
    Compact();
}

std::size_t KVRSysSimpleHashTable::PositionOf(std::size_t iIndex) const {
  if (_size == _order.size())
    return iIndex;
  // The last node whose prefix holds at most iIndex elements comes just before the position.
  std::size_t node = 0;
  std::size_t remaining = iIndex;
  std::size_t step = 1;
  while (step * 2 < _live.size())
    step *= 2;
  for (; step; step /= 2)
    if (node + step < _live.size() && _live[node + step] <= remaining) {
      node += step;
      remaining -= _live[node];
    }
  return node;
}

void KVRSysSimpleHashTable::Compact() {
  std::vector<std::size_t> moved(_order.size());
  std::vector<void*> order;
  order.reserve(_size);
  for (std::size_t position = 0; position < _order.size(); ++position) {
    moved[position] = order.size();
    if (_order[position])
      order.push_back(_order[position]);
  }
  for (std::vector<Slot>& bucket : _buckets)
    for (Slot& slot : bucket)
      slot.position = moved[slot.position];
  _order.swap(order);
  _live.assign(_order.size() + 1, 0);
  for (std::size_t node = 1; node < _live.size(); ++node) {
    _live[node] += 1;
    if (const std::size_t parent = node + LowBit(node); parent < _live.size())
      _live[parent] += _live[node];
  }
}
