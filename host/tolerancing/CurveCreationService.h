// The host's curve-making component "KVRTPSCurveCreation" (a recorder): it logs the leaf of
// each path it receives and the caller's scalar arguments, and answers what the test scripted
// for "CreateCurve" (S_OK by default).
#pragma once

#include "tolerancing/KVRITPSCurveCreation.h"

namespace kvrhost {

class KVR_EXPORT CurveCreationService : public KVRITPSCurveCreation {
  KVR_DECLARE_CLASS(CurveCreationService, KVRBaseUnknown, KVRITPSCurveCreation)
public:
  static constexpr const char* kName = "KVRTPSCurveCreation";
  HRESULT CreateCurve(KVRSO* iPaths, int* ioCount, KVRMathPoint** oPoints, KVRMathVector** oFirst,
                      KVRMathVector** oSecond, int** oInts, double* oValue, unsigned char* oFlag,
                      unsigned char iOption) override;
};

} // namespace kvrhost
