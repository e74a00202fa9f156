// A representation path: the reps from a root rep down to the rep of a path's leaf, one entry
// per rep. An entry may be a null hole where an element of the path has no rep.
#pragma once

#include "vis/KVRRep.h"

#include <vector>

class KVR_EXPORT KVRRepPath {
public:
  int Size() const { return static_cast<int>(_reps.size()); }
  // The rep at a 0-based position from the root; null for a hole or out of range.
  KVRRep* operator[](int iIndex) const {
    return iIndex >= 0 && iIndex < Size() ? _reps[static_cast<std::size_t>(iIndex)].get() : nullptr;
  }
  // Appends a rep below the last one (a hole for null).
  void AddRep(KVRRep* iRep) { _reps.emplace_back(iRep); }
  void Clear() {
    _reps.clear();
    _next = 0;
  }
  // Walking from the root: each NextChildRep gives the next entry; null past the last.
  void InitToTopRep() { _next = 0; }
  KVRRep* NextChildRep() { return _next < Size() ? (*this)[_next++] : nullptr; }

private:
  std::vector<KVRRep_var> _reps;
  int _next = 0;
};
