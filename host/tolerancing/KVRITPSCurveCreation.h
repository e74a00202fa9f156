// A curve-making component, instantiated by the class name its caller gives: it receives the
// pick paths of the geometry a curve is made from and the caller's arguments.
#pragma once

#include "om/KVRHandler.h"

class KVRMathPoint;
class KVRMathVector;
class KVRSO;

class KVR_EXPORT KVRITPSCurveCreation : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSCurveCreation, KVRBaseUnknown,
                             "{9AFF3A0A-478E-416C-999F-229CEF61F94E}")
public:
  // position 1: makes the curve from the paths of iPaths; the other arguments are the caller's.
  virtual HRESULT CreateCurve(KVRSO* iPaths, int* ioCount, KVRMathPoint** oPoints,
                              KVRMathVector** oFirst, KVRMathVector** oSecond, int** oInts,
                              double* oValue, unsigned char* oFlag, unsigned char iOption) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSCurveCreation);
