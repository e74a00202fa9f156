/*
 * Stores element pointers in one array of slots, reached through bucket heads and chained by slot
 * index. Insert and Remove hash the element, search its chain and then change the array, ending a
 * running key walk on the way. A removal only empties its slot; from then on a tree of counts
 * turns the indexes given to Get into positions, until Compact closes the holes and renumbers the
 * slots. Relink rebuilds the chains when the buckets grow or the positions change, using the keys
 * kept in the slots, so the hash callback is not asked again.
 */
#include "system/KVRSysSimpleHashTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {
constexpr std::size_t kDefaultBuckets = 16;

// The lowest set bit, which is also the number of positions a tree node covers: 12 (binary 1100)
// gives 4. Zero gives 0 and would stall the loops that step by it, so nodes are numbered from 1.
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
      _heads(iInitialSize > 0 ? static_cast<std::size_t>(iInitialSize) : kDefaultBuckets, kNone),
      _live() {}

std::uint32_t KVRSysSimpleHashTable::Find(void* iProbe, unsigned int iKey) const {
  for (std::uint32_t at = HeadOf(iKey); at != kNone; at = _slots[at].next)
    if (_slots[at].key == iKey && _compare(_slots[at].element, iProbe))
      return at;
  return kNone;
}

int KVRSysSimpleHashTable::Insert(void* iElement) {
  if (!iElement)
    return -1;
  if (Locate(iElement))
    return 0;
  // Reached only for a new element: refusing a duplicate leaves a running walk alone.
  EndWalk();
  // With 16 buckets, inserting the 33rd element first grows the table to 33 buckets.
  if (_size >= 2 * _heads.size())
    Relink(_heads.size() * 2 + 1);
  const unsigned int key = _hash(iElement);
  const auto at = static_cast<std::uint32_t>(_slots.size());
  AppendPosition(iElement, key);
  // At the end of its bucket: elements of one key keep their insertion order.
  std::uint32_t* link = &HeadOf(key);
  // The link is taken after Relink and AppendPosition, since both can move the arrays it points
  // into.
  while (*link != kNone)
    link = &_slots[*link].next;
  *link = at;
  return 1;
}

void* KVRSysSimpleHashTable::Locate(void* iProbe) const {
  if (!iProbe)
    return nullptr;
  const std::uint32_t at = Find(iProbe, _hash(iProbe));
  return at == kNone ? nullptr : _slots[at].element;
}

void* KVRSysSimpleHashTable::Remove(void* iProbe) {
  if (!iProbe)
    return nullptr;
  const unsigned int key = _hash(iProbe);
  std::uint32_t* link = &HeadOf(key);
  while (*link != kNone && !(_slots[*link].key == key && _compare(_slots[*link].element, iProbe)))
    link = &_slots[*link].next;
  if (*link == kNone)
    return nullptr;
  EndWalk();
  const std::uint32_t at = *link;
  void* element = _slots[at].element;
  *link = _slots[at].next;
  // Comes after the unlinking, because it clears the slot's own link and may renumber the slots.
  FreePosition(at);
  return element;
}

void KVRSysSimpleHashTable::RemoveAll() {
  EndWalk();
  std::fill(_heads.begin(), _heads.end(), kNone);
  _slots.clear();
  _live.clear();
  _size = 0;
}

void* KVRSysSimpleHashTable::Get(int iIndex) const {
  if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= _size)
    return nullptr;
  return _slots[PositionOf(static_cast<std::size_t>(iIndex))].element;
}

void* KVRSysSimpleHashTable::KeyLocate(unsigned int iKey) {
  _walkNext = HeadOf(iKey);
  _walkKey = iKey;
  return NextKeyLocate();
}

void* KVRSysSimpleHashTable::NextKeyLocate() {
  while (_walkNext != kNone) {
    const Slot& slot = _slots[_walkNext];
    // Steps on before answering, so that the next call resumes after this slot. Other keys of the
    // bucket are passed over, as 3 and 19 share one of 16 buckets.
    _walkNext = slot.next;
    if (slot.key == _walkKey)
      return slot.element;
  }
  return nullptr;
}

void KVRSysSimpleHashTable::PrintStats() const {
  std::size_t longest = 0;
  for (std::uint32_t head : _heads) {
    std::size_t length = 0;
    for (std::uint32_t at = head; at != kNone; at = _slots[at].next)
      ++length;
    longest = std::max(longest, length);
  }
  std::fprintf(stderr, "KVRSysSimpleHashTable: %zu entries, %zu buckets, longest chain %zu\n",
               _size, _heads.size(), longest);
}

void KVRSysSimpleHashTable::Relink(std::size_t iBuckets) {
  _heads.assign(iBuckets, kNone);
  // The last slot of each chain, so that an element is appended without walking its chain.
  std::vector<std::uint32_t> tails(iBuckets, kNone);
  for (std::uint32_t at = 0; at < _slots.size(); ++at) {
    Slot& slot = _slots[at];
    if (!slot.element)
      continue;
    slot.next = kNone;
    const std::size_t bucket = slot.key % iBuckets;
    if (tails[bucket] == kNone)
      _heads[bucket] = at;
    else
      _slots[tails[bucket]].next = at;
    tails[bucket] = at;
  }
}

void KVRSysSimpleHashTable::AppendPosition(void* iElement, unsigned int iKey) {
  _slots.push_back({iElement, iKey, kNone});
  ++_size;
  if (_live.empty())
    return;
  // The new node counts itself and the nodes that its range covers.
  const std::size_t node = _slots.size();
  std::size_t count = 1;
  // Node 12 covers positions 9 to 12: it adds nodes 11 and 10 to its own 1 and stops at 8.
  for (std::size_t child = node - 1; child > node - LowBit(node); child -= LowBit(child))
    count += _live[child];
  _live.push_back(count);
}

void KVRSysSimpleHashTable::FreePosition(std::size_t iPosition) {
  // The counts must be made while every slot is still full, before this one is emptied.
  if (_live.empty())
    CountPositions();
  _slots[iPosition].element = nullptr;
  _slots[iPosition].next = kNone;
  --_size;
  // Lowers each node whose range holds the position: index 4 is node 5, then come 6, 8, 16 and so
  // on.
  for (std::size_t node = iPosition + 1; node < _live.size(); node += LowBit(node))
    --_live[node];
  // An array of 32 slots closes up when 16 elements are left; shorter ones keep their holes.
  if (_slots.size() >= 32 && 2 * _size <= _slots.size())
    Compact();
}

std::size_t KVRSysSimpleHashTable::PositionOf(std::size_t iIndex) const {
  if (_size == _slots.size())
    return iIndex;
  // The last node whose prefix holds at most iIndex elements comes just before the position.
  std::size_t node = 0;
  std::size_t remaining = iIndex;
  std::size_t step = 1;
  while (step * 2 < _live.size())
    step *= 2;
  // With index 1 emptied out of five, Get(1) refuses node 4 (3 elements), takes node 2 (1
  // element), refuses node 3 and answers position 2.
  for (; step; step /= 2)
    if (node + step < _live.size() && _live[node + step] <= remaining) {
      node += step;
      remaining -= _live[node];
    }
  return node;
}

void KVRSysSimpleHashTable::Compact() {
  std::vector<Slot> slots;
  slots.reserve(_size);
  for (const Slot& slot : _slots)
    if (slot.element)
      slots.push_back(slot);
  _slots.swap(slots);
  // The copied links still name the old positions, so the chains are rebuilt.
  Relink(_heads.size());
  // No hole is left: positions are indexes again until the next removal.
  _live.clear();
}

void KVRSysSimpleHashTable::CountPositions() {
  _live.assign(_slots.size() + 1, 0);
  // A node is complete when reached, as its children have smaller numbers: four positions give 1,
  // 2, 1, 4.
  for (std::size_t node = 1; node < _live.size(); ++node) {
    _live[node] += 1;
    if (const std::size_t parent = node + LowBit(node); parent < _live.size())
      _live[parent] += _live[node];
  }
}
