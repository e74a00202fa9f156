// The cells of a copy: for each source cell, the target cell that takes its place, in the
// order of the source body. It holds a reference on both cells of each entry.
#pragma once

#include "geometry/KVRCell.h"

#include <utility>
#include <vector>

namespace kvrhost {

class KVR_EXPORT CellMap {
public:
  void Add(KVRCell* iSource, KVRCell* iTarget);
  // The target of a source cell; null when the cell was not mapped.
  KVRCell_var Target(KVRCell* iSource) const;
  int Size() const { return static_cast<int>(_entries.size()); }
  const std::vector<std::pair<KVRCell_var, KVRCell_var>>& Entries() const { return _entries; }

private:
  std::vector<std::pair<KVRCell_var, KVRCell_var>> _entries;
};

} // namespace kvrhost
