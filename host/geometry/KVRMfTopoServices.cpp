/*
 * Scans a body's cells of every dimension for the lowest free one.
 */
#include "geometry/KVRMfTopoServices.h"

int KVRMfTopoServices::GetLowDimension(KVRBody* iBody) {
  if (!iBody)
    return -1;
  KVRListPtrKVRCell cells;
  iBody->GetCells(-1, cells);
  int low = -1;
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!cells[i])
      continue;
    KVRListPtrKVRCell bounded;
    cells[i]->GetBoundedCells(bounded);
    const int dimension = cells[i]->GetDimension();
    // For a lone face with edges and vertices, only the face bounds nothing, so the result is 2.
    if (bounded.Size() == 0 && (low < 0 || dimension < low))
      low = dimension;
  }
  return low;
}
