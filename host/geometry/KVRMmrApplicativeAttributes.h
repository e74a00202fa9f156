// The applicative attributes of faces: names and values that applications put on the faces a
// feature made.
#pragma once

#include "geometry/KVRListPtrKVRIBRepAccess.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRListValKVRUnicodeString.h"

#include <vector>

class KVR_EXPORT KVRMmrApplicativeAttributes {
public:
  // For face i of the list (a B-rep access), its attribute names in oNames[i] and their values
  // in oValues[i] (the outputs are replaced). E_FAIL when an access gives no face.
  static HRESULT GetAttributesOnFaces(const KVRListPtrKVRIBRepAccess& iFaces,
                                      std::vector<KVRListValKVRUnicodeString>& oNames,
                                      std::vector<KVRListValKVRBaseUnknown_var>& oValues);
};
