// The geometry of a technological result.
#pragma once

#include "geometry/KVRListPtrKVRFace.h"
#include "math/KVRMathAxis.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRITerTechResBase : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITerTechResBase, KVRBaseUnknown,
                             "{57ACDF38-106F-4E09-83F5-CF4CCFE131B7}")
public:
  // position 1: appends the faces of the result's element of that name ("" for the whole
  // result). E_FAIL for another name.
  virtual HRESULT GetFaces(KVRListPtrKVRFace& oFaces, const char* iName) = 0;
  // position 2: the axis of the result's element of that name ("" for the main one): its
  // origin and, as first direction, the direction into the material. E_FAIL for a result
  // without an axis.
  virtual HRESULT GetAxis(const char* iName, KVRMathAxis& oAxis) = 0;
};
KVR_DECLARE_HANDLER(KVRITerTechResBase);
