// Geometric questions on a TTRS or on a model object: the model precision of the part that
// holds it.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRTypes.h"
#include "ttrs/KVRITTRS.h"

class KVR_EXPORT KVRTTRSGeometryServices {
public:
  // The part feature's attribute that gives the part a precision of its own (ours); without a
  // value the part has kDefaultModelPrecision.
  static constexpr const char* kModelPrecisionAttribute = "ModelPrecision";
  // The length precision of a part (millimetres).
  static constexpr double kDefaultModelPrecision = 0.001;

  // The TTRS the questions are about. E_INVALIDARG for a null TTRS, which is then forgotten.
  HRESULT SetTTRS(KVRITTRS* iTTRS);

  // Writes into oPrecision the model precision of resolution type iResolutionType (0, the
  // length precision) of the part that holds iContext when given, else of the part that holds
  // the TTRS. E_INVALIDARG for another resolution type; E_FAIL when neither is held by a part,
  // the precision then left as it was (callers start it at KVRdoubleMax: "unknown").
  HRESULT GetModelPrecision(int iResolutionType, double& oPrecision,
                            KVRBaseUnknown* iContext = nullptr) const;

private:
  KVRITTRS_var _ttrs;
};
