// The TTRS modeler's questions on the objects TTRS are built on: whether an object is a
// high-level feature (a feature whose whole geometry a TTRS can stand on, rather than
// faces), whether a TTRS stands on such features only, and the geometry behind a drafting
// connector.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRTypes.h"
#include "ttrs/KVRITTRS.h"

namespace kvrhost {
// The feature type of a hybrid body, the body feature of the part-design model.
inline constexpr const char* kHybridBodyType = "KVRHybridBody";
} // namespace kvrhost

class KVR_EXPORT KVRTTRSBaseServices {
public:
  // Each test writes 1 or 0 into *oHighLevel. E_FAIL for a null object or flag. The third
  // argument is kept for callers, who pass null.
  // Any of the four kinds below.
  static HRESULT IsHighLevelFeature(KVRBaseUnknown* iObject, KVRBoolean* oHighLevel,
                                    KVRBaseUnknown* iContext = nullptr);
  // The part feature of a part document.
  static HRESULT IsHighLevelPartFeature(KVRBaseUnknown* iObject, KVRBoolean* oHighLevel,
                                        KVRBaseUnknown* iContext = nullptr);
  // A user-defined feature; the model holds none, so the answer is always 0.
  static HRESULT IsHighLevelUDFFeature(KVRBaseUnknown* iObject, KVRBoolean* oHighLevel,
                                       KVRBaseUnknown* iContext = nullptr);
  // A body feature (kvrhost::kHybridBodyType).
  static HRESULT IsHighLevelBodyFeature(KVRBaseUnknown* iObject, KVRBoolean* oHighLevel,
                                        KVRBaseUnknown* iContext = nullptr);
  // The result feature of a technological feature (hole, pocket, user feature): an object
  // answering KVRITerTechRes.
  static HRESULT IsHighLevelTRFeature(KVRBaseUnknown* iObject, KVRBoolean* oHighLevel,
                                      KVRBaseUnknown* iContext = nullptr);
  // 1 when the TTRS has RGE supports and every one of them is a high-level feature.
  static HRESULT IsHighLevelTTRS(const KVRITTRS_var& iTTRS, KVRBoolean* oHighLevel,
                                 KVRBaseUnknown* iContext = nullptr);

  // Replaces a drafting connector in ioObject by the geometry it references (the feature it
  // points at, while there is one); any other object stays. E_FAIL for a null handler.
  static HRESULT GetReferenceGeomFromConnector(KVRBaseUnknown_var& ioObject);
};
