// The TTRS modeler's reading of the geometry under an RGE: the cells behind a geometry access,
// the B-rep access a geometry access corresponds to, and the latest state of a shape.
#pragma once

#include "geometry/KVRIBRepAccess.h"
#include "geometry/KVRIMmiGeometryAccess.h"
#include "geometry/KVRListPtrKVRCell.h"

class KVR_EXPORT KVRRGEGeometryServices {
public:
  // Appends the cells of a geometry access (KVRIMmiGeometryAccess), in order; E_FAIL for an
  // object that is no geometry access.
  static HRESULT Get_GeomAccess_Cells(KVRBaseUnknown* iGeometryAccess, KVRListPtrKVRCell& oCells);
  // The B-rep access of the first face the geometry access leads to (through its object's
  // KVRIMfGeometryAccess), with a reference for the caller; E_FAIL and null when none.
  static HRESULT GetCorrespondingBRepAccess(KVRIMmiGeometryAccess* iAccess,
                                            KVRIBRepAccess** oAccess);
  // The last of the feature's direct children that has no children of its own, with a
  // reference for the caller; the feature itself when no child is such. E_FAIL and null for
  // an object that has no children list.
  static HRESULT GetLastSingleChildren(KVRBaseUnknown* iFeature, KVRBaseUnknown** oChild);
};
