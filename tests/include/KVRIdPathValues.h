// Id paths handed out in a KVRRawCollPV, taken over as values.
#pragma once

#include "system/KVRRawCollPV.h"
#include "system/KVRRawCollint.h"

#include <memory>
#include <vector>

// Takes the paths of a collection over (deleting them and emptying it), so that each test
// compares values.
inline std::vector<std::vector<int>> TakePaths(KVRRawCollPV& ioPaths) {
  std::vector<std::vector<int>> values;
  for (int i = 1; i <= ioPaths.Size(); ++i) {
    std::unique_ptr<KVRRawCollint> path(static_cast<KVRRawCollint*>(ioPaths[i]));
    std::vector<int> ids;
    for (int j = 1; path && j <= path->Size(); ++j)
      ids.push_back((*path)[j]);
    values.push_back(ids);
  }
  ioPaths = KVRRawCollPV();
  return values;
}
