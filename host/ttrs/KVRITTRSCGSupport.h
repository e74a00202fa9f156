// The constructed geometry a TTRS supports, by constructed-geometry type (the integer values
// of the tolerancing model's constructed-geometry types).
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRRawCollPV.h"

class KVRMathPoint;
class KVRMathLine;
class KVRMathPlane;

class KVR_EXPORT KVRITTRSCGSupport : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITTRSCGSupport, KVRBaseUnknown,
                             "{44AE7B4B-93A4-4A36-8D2F-5D9C3E2B7A10}")
public:
  // position 1: whether the TTRS supports the type (*oSupported 1 or 0).
  virtual HRESULT IsCGTypeSupported(int iType, unsigned char* oSupported) = 0;
  // position 2: the geometry of the type: a new point, line and plane (those the type gives;
  // the others null), deleted by the caller, and output parameters appended to oParameters
  // (none in the stand-in); *oSupported 1 when the type is evaluated. iParameters may be null.
  // E_FAIL with null outputs when the TTRS does not support the type. Types: 4 sphere centre;
  // 7, 8, 9, 11 the axis line; 14 and 15 the plane of a planar element.
  virtual HRESULT GetCGGeometry(int iType, KVRRawCollPV* iParameters, KVRMathPoint** oPoint,
                                KVRMathLine** oLine, KVRMathPlane** oPlane,
                                KVRRawCollPV* oParameters, unsigned char* oSupported,
                                int iLast) = 0;
};
KVR_DECLARE_HANDLER(KVRITTRSCGSupport);
