/*
 * Reads a cell's history by resolving the given KVRCell to its Cell, which keeps the links; both
 * queries return a null handle when none is found.
 */
#include "geometry/KVRMfGNServices.h"

#include "geometry/Cell.h"

using kvrhost::Cell;

KVRCell_var KVRMfGNServices::GetFirstFather(KVRCell* iObject) {
  Cell* cell = Cell::Of(iObject);
  Cell* father = cell ? cell->FirstFather() : nullptr;
  return father ? KVRCell_var(father->AsCell()) : KVRCell_var();
}

KVRBaseUnknown_var KVRMfGNServices::GetInitialFeature(KVRCell* iObject, int, MfFathersOrSons) {
  Cell* cell = Cell::Of(iObject);
  return cell ? KVRBaseUnknown_var(cell->InitialFeature()) : KVRBaseUnknown_var();
}
