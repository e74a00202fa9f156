// Display factors that a drafting dimension and its value components store counted from the
// last factor of their description: stored 1 shows every factor.
#pragma once

#include <algorithm>
#include <limits>

// The number of parts shown for a display factor counted from the last of iCount factors,
// iCount - iFactor + 1. A stored factor can be any int: the difference is taken in a wider
// type and held in the int range, so that a factor out of range gives a count out of range
// (which the descriptions bring back to their factors) instead of overflowing.
inline int KVRTPSPartsCountedFromTheLast(int iCount, int iFactor) {
  const long long parts = static_cast<long long>(iCount) - iFactor + 1;
  return static_cast<int>(std::clamp<long long>(parts, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}
