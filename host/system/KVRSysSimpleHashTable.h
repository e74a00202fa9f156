// Hash table of untyped element pointers, which it neither owns nor frees. The hash callback
// gives an element's key; the compare callback answers non-zero when two elements are equal,
// and is only asked about elements of the same key. Elements keep their insertion order for
// Get(i), also across removals and growth.
#pragma once

#include "om/KVRTypes.h"

#include <cstddef>
#include <vector>

using KVRSimpleHashFunction = unsigned int (*)(void* iElement);
using KVRSimpleCompareFunction = int (*)(void* iFirst, void* iSecond);

// Defaults for tables of plain pointers: the key is the pointer's value, equality its identity.
KVR_EXPORT unsigned int KVRSimpleHashIt(void* iElement);
KVR_EXPORT int KVRSimpleHashCompare(void* iFirst, void* iSecond);

class KVR_EXPORT KVRSysSimpleHashTable {
public:
  // iInitialSize <= 0 gives the default size; null callbacks give the defaults above.
  explicit KVRSysSimpleHashTable(int iInitialSize = 0,
                                 KVRSimpleHashFunction iHash = KVRSimpleHashIt,
                                 KVRSimpleCompareFunction iCompare = KVRSimpleHashCompare);
  KVRSysSimpleHashTable(const KVRSysSimpleHashTable&) = delete;
  KVRSysSimpleHashTable& operator=(const KVRSysSimpleHashTable&) = delete;

  // 1 when inserted, 0 when an equal element is already there (nothing is inserted), -1 for a
  // null element.
  int Insert(void* iElement);
  // The stored element equal to the probe, or null.
  void* Locate(void* iProbe) const;
  // Takes out the stored element equal to the probe and answers it, or null.
  void* Remove(void* iProbe);
  // Empties the table; the elements themselves are left alone.
  void RemoveAll();

  int Size() const { return static_cast<int>(_size); }
  // The element at a 0-based position in insertion order, or null outside 0..Size()-1.
  void* Get(int iIndex) const;

  // Walk of the elements stored under one key: KeyLocate gives the first, NextKeyLocate the
  // following ones, null at the end. Any insertion or removal ends the walk.
  void* KeyLocate(unsigned int iKey);
  void* NextKeyLocate();

  // One line of statistics (entries, buckets, longest chain) on the standard error stream.
  void PrintStats() const;

private:
  struct Slot {
    void* element;
    unsigned int key;
    // Where the element stands in _order.
    std::size_t position;
  };

  std::vector<Slot>& BucketOf(unsigned int iKey) { return _buckets[iKey % _buckets.size()]; }
  const std::vector<Slot>& BucketOf(unsigned int iKey) const {
    return _buckets[iKey % _buckets.size()];
  }
  void Grow();
  void EndWalk() { _walkBucket = nullptr; }
  // Positions in _order: a removal leaves a hole there, so that it costs no move of the
  // elements after it; _live counts the elements per range of positions (a Fenwick tree), so
  // that Get finds the i-th element in logarithmic time while holes are left. Holes go when
  // they are half of the positions.
  void AppendPosition(void* iElement);
  void FreePosition(std::size_t iPosition);
  std::size_t PositionOf(std::size_t iIndex) const;
  void Compact();

  KVRSimpleHashFunction _hash;
  KVRSimpleCompareFunction _compare;
  std::vector<std::vector<Slot>> _buckets;
  std::vector<void*> _order;
  std::vector<std::size_t> _live; // 1-based, _live[p] counts the positions (p - lowbit(p), p]
  std::size_t _size = 0;
  const std::vector<Slot>* _walkBucket = nullptr;
  std::size_t _walkNext = 0;
  unsigned int _walkKey = 0;
};
