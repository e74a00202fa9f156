// Geometric questions on the supports of RGE: the cells behind a geometry access, and the
// B-rep access a geometry access corresponds to.
#pragma once

#include "geometry/KVRIBRepAccess.h"
#include "geometry/KVRIMmiGeometryAccess.h"
#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRRGEGeometryServices {
public:
  // Appends the cells of the faces that the geometry access leads to (through its object's
  // KVRIMfGeometryAccess). E_FAIL for a null access or one that leads to no cell list.
  static HRESULT Get_GeomAccess_Cells(KVRIMmiGeometryAccess* iAccess,
                                      KVRListValKVRBaseUnknown_var& oCells);
  // The B-rep access of the first face the geometry access leads to, with a reference for the
  // caller; E_FAIL and null when none.
  static HRESULT GetCorrespondingBRepAccess(KVRIMmiGeometryAccess* iAccess,
                                            KVRIBRepAccess** oAccess);
};
