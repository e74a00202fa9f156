/*
 * Builds the one shared default tolerance on first use and resets a tolerance's error count.
 */
#include "math/KVRTolerance.h"

#include "math/Tolerances.h"

KVRTolerance::KVRTolerance(double iResolution, double iAngle, double iRelative)
    : _resolution(iResolution), _angle(iAngle), _relative(iRelative) {}

const KVRTolerance& KVRGetDefaultTolerance() {
  static const KVRTolerance tolerance(kvrhost::Tolerances::Resolution, kvrhost::Tolerances::Angle,
                                      kvrhost::Tolerances::Relative);
  return tolerance;
}

void KVRToleranceError(const KVRTolerance& iTolerance) {
  // The count is mutable, so it can be cleared through the const reference that
  // KVRGetDefaultTolerance hands out.
  iTolerance._pendingErrors = 0;
}
