// A constructed geometry of an annotation set.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMGeometry : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMGeometry, KVRBaseUnknown,
                             "{E702236A-E8EE-426C-AB01-D2DCE4E93223}")
public:
  // positions 1 to 6: post-creation call, inputs, own TTRS, flag byte (with later issues).
  virtual HRESULT GeometryReserved1() { return E_NOTIMPL; }
  virtual HRESULT GeometryReserved2() { return E_NOTIMPL; }
  virtual HRESULT GeometryReserved3() { return E_NOTIMPL; }
  virtual HRESULT GeometryReserved4() { return E_NOTIMPL; }
  virtual HRESULT GeometryReserved5() { return E_NOTIMPL; }
  virtual HRESULT GeometryReserved6() { return E_NOTIMPL; }
  // position 7: the constructed-geometry type.
  virtual HRESULT GetGeometryType(int* oType) = 0;
  // position 8: the father (the annotation set that holds it), with a reference.
  virtual HRESULT GetFatherSet(KVRBaseUnknown** oSet) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMGeometry);

// The constructed-geometry services name the same interface after its role.
using KVRITPSCGFeature = KVRIQDMGeometry;
using KVRITPSCGFeature_var = KVRIQDMGeometry_var;
