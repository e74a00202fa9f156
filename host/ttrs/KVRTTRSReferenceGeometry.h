// The minimum reference elements of a TTRS: one point, one line and one plane. Which of them
// carry the TTRS's invariance depends on its class; the others are completed from them so
// that every query answers a usable element.
#pragma once

#include "math/KVRMathLine.h"
#include "math/KVRMathPlane.h"
#include "math/KVRMathPoint.h"
#include "om/KVRTypes.h"

class KVR_EXPORT KVRTTRSReferenceGeometry {
public:
  KVRTTRSReferenceGeometry() = default;
  KVRTTRSReferenceGeometry(const KVRMathPoint& iPoint, const KVRMathLine& iLine,
                           const KVRMathPlane& iPlane)
      : _point(iPoint), _line(iLine), _plane(iPlane) {}
  virtual ~KVRTTRSReferenceGeometry() = default;

  // Each query answers 0.
  virtual int GetPoint(KVRMathPoint& oPoint) const {
    oPoint = _point;
    return 0;
  }
  virtual int GetLine(KVRMathLine& oLine) const {
    oLine = _line;
    return 0;
  }
  virtual int GetPlane(KVRMathPlane& oPlane) const {
    oPlane = _plane;
    return 0;
  }

private:
  KVRMathPoint _point;
  KVRMathLine _line;
  KVRMathPlane _plane;
};
