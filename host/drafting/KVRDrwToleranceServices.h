// Tolerance conversion of the drafting modeler: the deviations of an ISO 286 tolerance class.
#pragma once

#include "om/KVRTypes.h"

class KVR_EXPORT KVRDrwToleranceServices {
public:
  // iValue is the nominal size in millimetres, iLetter the fundamental deviation ("H" for holes,
  // "h" for shafts, "JS"/"js" symmetric), iGrade the tolerance grade ("6" to "11"). Writes
  // the upper deviation into oUpper and the lower into oLower, in millimetres. E_FAIL for an
  // unknown class or a size outside (0, 500].
  static HRESULT ConvertTolerance(double iValue, const char* iLetter, const char* iGrade,
                                  double& oUpper, double& oLower);
};
