// The constructed geometry a TTRS supports, by constructed-geometry type (the integer values
// of the tolerancing model's constructed-geometry types).
#pragma once

#include "math/KVRMathPoint.h"
#include "math/KVRMathVector.h"
#include "om/KVRHandler.h"
#include "system/KVRRawCollPV.h"

class KVRMathPoint;
class KVRMathLine;
class KVRMathPlane;

class KVR_EXPORT KVRITTRSCGSupport : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITTRSCGSupport, KVRBaseUnknown,
                             "{44AE7B4B-45D8-11D4-906B-0004AC96DF1D}")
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
  // position 3 (ours): the axis of the TTRS: its origin and its first two directions (unit). For
  // a TTRS on an axis system the system's own; otherwise the plane of its reference elements.
  // E_FAIL for a TTRS without a class.
  virtual HRESULT GetAxis(KVRMathPoint& oOrigin, KVRMathVector& oFirst, KVRMathVector& oSecond) = 0;
};
KVR_DECLARE_HANDLER(KVRITTRSCGSupport);
