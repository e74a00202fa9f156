/*
 * Resolves the interface pointer to its host cell and returns that cell's number.
 */
#include "geometry/KVRModelSolidComponent.h"

#include "geometry/Cell.h"

int KVRModelSolidComponent::GetJele(KVRCell* iCell) {
  kvrhost::Cell* cell = kvrhost::Cell::Of(iCell);
  return cell ? cell->Number() : 0;
}
