// Services of the TTRS modeler: removing a TTRS that nothing uses any more, the
// connectedness of the cells of a piece of geometry, and whether a feature lies in an
// ordered geometrical set or a hybrid body.
#pragma once

#include "feature/KVRISpecObject.h"
#include "om/KVRHandler.h"
#include "om/KVRTypes.h"
#include "ttrs/KVRITTRS.h"
#include "ttrs/KVRTTRSBaseServices.h"

namespace kvrhost {
// The feature type of an ordered geometrical set.
inline constexpr const char* kOrderedGeometricalSetType = "KVROrderedGeometricalSet";
} // namespace kvrhost

class KVR_EXPORT KVRTTRSServices {
public:
  // Removes the TTRS from the model when no object points at it any more (a feature whose
  // "TTRS" or other feature-list attribute holds it, a TTRS that represents it) and no TTRS
  // of its container is made of it. E_FAIL for a null or removed TTRS, or when it is still
  // used.
  static HRESULT RemoveTTRSIfPossible(KVRITTRS* iTTRS);

  // Writes into ioConnected whether the cells of the geometry (an RGE's cells, a cell, the
  // faces of a body) are connected through the cells that bound them; a geometry of one
  // cell or none is connected. E_FAIL for a null geometry, the flag then left as it was.
  static HRESULT AllCellsConnected(KVRBaseUnknown* iGeometry, KVRBoolean& ioConnected);

  // Writes into ioNotUnder 0 when one of the feature's fathers is an ordered geometrical set
  // or a hybrid body, 1 otherwise. E_FAIL for a null feature, the flag then left as it was.
  static HRESULT IsNotUnderAnOGSOrAnHybridBody(const KVRISpecObject_var& iFeature,
                                               KVRBoolean& ioNotUnder);
};
