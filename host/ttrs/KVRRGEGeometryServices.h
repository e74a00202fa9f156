// The TTRS modeler's reading of the geometry under an RGE.
#pragma once

#include "geometry/KVRListPtrKVRCell.h"

class KVR_EXPORT KVRRGEGeometryServices {
public:
  // Appends the cells of a geometry access (KVRIMmiGeometryAccess), in order; E_FAIL for an
  // object that is no geometry access.
  static HRESULT Get_GeomAccess_Cells(KVRBaseUnknown* iGeometryAccess, KVRListPtrKVRCell& oCells);
};
