/*
 * Records pairs of cells in the order they are added and finds targets by linear search.
 */
#include "geometry/CellMap.h"

namespace kvrhost {

void CellMap::Add(KVRCell* iSource, KVRCell* iTarget) {
  _entries.emplace_back(KVRCell_var(iSource), KVRCell_var(iTarget));
}

// A source added twice answers with its first target.
KVRCell_var CellMap::Target(KVRCell* iSource) const {
  for (const auto& [source, target] : _entries)
    if (KVRComCmp(source, iSource))
      return target;
  return nullptr;
}

} // namespace kvrhost
