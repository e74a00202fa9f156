// Hash table of untyped element pointers, which it neither owns nor frees. The hash callback
// gives an element's key; the compare callback answers non-zero when two elements are equal,
// and is only asked about elements of the same key. Elements keep their insertion order for
// Get(i), also across removals and growth.
#pragma once

#include "om/KVRTypes.h"

#include <cstddef>
#include <cstdint>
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
  // The elements lie in one array in insertion order, each slot linked to the next of its
  // bucket by index: growth relinks them in place, and a table of many elements takes no
  // allocation per bucket. A removal leaves a hole (a null element, out of every chain), so
  // that it costs no move of the elements after it; _live counts the elements per range of
  // positions (a Fenwick tree), so that Get finds the i-th element in logarithmic time while
  // holes are left. Holes go when they are half of the positions. Without holes a position is
  // its index: the counts are made at the first removal and dropped when the holes go.
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  struct Slot {
    void* element;
    unsigned int key;
    // The next slot of the same bucket, or kNone.
    std::uint32_t next;
  };

  std::uint32_t& HeadOf(unsigned int iKey) { return _heads[iKey % _heads.size()]; }
  std::uint32_t HeadOf(unsigned int iKey) const { return _heads[iKey % _heads.size()]; }
  // The slot of the stored element equal to the probe, or kNone.
  std::uint32_t Find(void* iProbe, unsigned int iKey) const;
  // Links every element into its bucket again, in position order.
  void Relink(std::size_t iBuckets);
  void EndWalk() { _walkNext = kNone; }
  void AppendPosition(void* iElement, unsigned int iKey);
  void FreePosition(std::size_t iPosition);
  std::size_t PositionOf(std::size_t iIndex) const;
  void Compact();
  // Counts every position as live.
  void CountPositions();

  KVRSimpleHashFunction _hash;
  KVRSimpleCompareFunction _compare;
  std::vector<std::uint32_t> _heads;
  std::vector<Slot> _slots;
  // Empty while there is no hole; else 1-based, _live[p] counts the positions (p - lowbit(p), p].
  std::vector<std::size_t> _live;
  std::size_t _size = 0;
  std::uint32_t _walkNext = kNone;
  unsigned int _walkKey = 0;
};
