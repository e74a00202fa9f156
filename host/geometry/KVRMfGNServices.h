// The naming services of the part modeler: the history of a B-rep object. A B-rep object is
// a cell of a feature's result; it was made from its first father, a cell of an earlier
// result, and first made by its initial feature.
#pragma once

#include "geometry/KVRCell.h"

enum MfFathersOrSons { MfFathersOrSons_All, MfFathersOrSons_InitialOnly };

class KVR_EXPORT KVRMfGNServices {
public:
  // The cell the B-rep object was made from; null when it has none (it was made new).
  static KVRCell_var GetFirstFather(KVRCell* iObject);
  // The feature that first made the B-rep object, with a reference; null when not known.
  // iReserved is the modeler's option (callers give 0).
  static KVRBaseUnknown_var GetInitialFeature(KVRCell* iObject, int iReserved,
                                              MfFathersOrSons iMode);
};
