// The geometry that an element of a part carries: for a cell, its support surface, curve or
// point.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRIGeometricElements : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIGeometricElements, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT GeometricElementsReserved1() { return E_NOTIMPL; }
  // position 2: a new list, deleted by the caller, of the element's geometry handlers; null
  // for an element without geometry.
  virtual KVRListValKVRBaseUnknown_var* GetGeometries() = 0;
};
KVR_DECLARE_HANDLER(KVRIGeometricElements);
