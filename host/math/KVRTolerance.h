// The tolerance object of the platform's mathematics: length resolution, angle tolerance and
// relative tolerance.
#pragma once

#include "om/KVRTypes.h"

class KVR_EXPORT KVRTolerance {
public:
  KVRTolerance(double iResolution, double iAngle, double iRelative);

  double GetResolution() const { return _resolution; }
  double GetAngleTolerance() const { return _angle; }
  double GetRelativeTolerance() const { return _relative; }
  // Errors recorded against the tolerance and not yet handed to KVRToleranceError.
  int HasErrors() const { return _pendingErrors; }

private:
  friend void KVRToleranceError(const KVRTolerance&);
  double _resolution;
  double _angle;
  double _relative;
  mutable int _pendingErrors = 0;
};

// The default tolerance: resolution 0.001, angle 1e-4, relative 1e-6.
KVR_EXPORT const KVRTolerance& KVRGetDefaultTolerance();
// The error hook callers run when the tolerance reports errors; it clears them.
KVR_EXPORT void KVRToleranceError(const KVRTolerance& iTolerance);
