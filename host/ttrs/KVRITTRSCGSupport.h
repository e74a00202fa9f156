// Whether a type of constructed geometry can be built on a TTRS, and where it would stand.
// Types are the constructed-geometry type numbers (0 point ... 31 special, 100 unset).
#pragma once

#include "math/KVRMathPoint.h"
#include "math/KVRMathVector.h"
#include "om/KVRHandler.h"
#include "system/KVRRawCollPV.h"

class KVRMathLine;
class KVRMathPlane;

class KVR_EXPORT KVRITTRSCGSupport : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITTRSCGSupport, KVRBaseUnknown,
                             "{44AE7B4B-45D8-11D4-906B-0004AC96DF1D}")
public:
  // position 1: *oSupported 1 when the type can be built on the TTRS, else 0. E_FAIL for a null
  // out pointer or a TTRS no longer in the model.
  virtual HRESULT IsCGTypeSupported(int iType, unsigned char* oSupported) = 0;
  // position 2: the same with parameters, and the geometry of the type. iParameters (may be
  // null) holds KVRITTRS pointers: the reference TTRS of type 24 or the second TTRS of type 31
  // first. The geometry comes as a new point (point types; the centre of a circle or cylinder),
  // line (axis types, the axis of a circle or cylinder) and plane (plane types), those the type
  // gives, the others null, deleted by the caller; oParameters (may be null) receives nothing.
  // *oSupported 1 when the type is evaluated. E_FAIL with null outputs for a TTRS no longer in
  // the model or a null oSupported. iLast is 0 or 1.
  virtual HRESULT GetCGGeometry(int iType, KVRRawCollPV* iParameters, KVRMathPoint** oPoint,
                                KVRMathLine** oLine, KVRMathPlane** oPlane,
                                KVRRawCollPV* oParameters, unsigned char* oSupported,
                                int iLast) = 0;
  // position 3 (ours): the axis of the TTRS: its origin and its first two directions (unit). For
  // a TTRS on an axis system the system's own; otherwise the plane of its reference elements.
  // E_FAIL for a TTRS without a class.
  virtual HRESULT GetAxis(KVRMathPoint& oOrigin, KVRMathVector& oFirst, KVRMathVector& oSecond) = 0;
  // position 4 (ours): where a constructed geometry of the type would stand: its point (the
  // origin of its line or plane, the centre of a circle or cylinder), its direction (line
  // direction, plane normal, axis; unit) and a unit direction normal to that. E_FAIL when the
  // type cannot be built on the TTRS.
  virtual HRESULT GetCGPlacement(int iType, KVRMathPoint& oOrigin, KVRMathVector& oDirection,
                                 KVRMathVector& oSecondDirection) = 0;
};
KVR_DECLARE_HANDLER(KVRITTRSCGSupport);
