// Comparisons of the TTRS modeler on the members of a TTRS (its RGE, or its TTRS): whether
// they stand on one kind of surface, and whether spheres, cylinders, circles or tori among
// them share one size. Each answers 0 for an empty list or a member without such geometry.
#pragma once

#include "math/KVRMathPlane.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "ttrs/KVRITTRS.h"

class KVR_EXPORT KVRTTRSUtility {
public:
  static KVRBoolean AreSameGender(const KVRListValKVRBaseUnknown_var& iMembers);
  static KVRBoolean AreSpheresWithSameRadius(const KVRListValKVRBaseUnknown_var& iMembers);
  static KVRBoolean AreCylindersWithSameDiameter(const KVRListValKVRBaseUnknown_var& iMembers);
  static KVRBoolean AreCirclesWithSameDiameter(const KVRListValKVRBaseUnknown_var& iMembers);
  static KVRBoolean AreToriWithSameHighDiameter(const KVRListValKVRBaseUnknown_var& iMembers,
                                                int iFlag);
  static KVRBoolean AreToriWithSameMinorDiameter(const KVRListValKVRBaseUnknown_var& iMembers,
                                                 int iFlag);
  // The local axis plane of a pin-hole TTRS: a TTRS on a plane face and a cylindrical face whose
  // axis is normal to it. The plane is the face's plane moved to where the axis meets it.
  // E_FAIL for any other TTRS (oPlane then unchanged).
  static HRESULT GetTTRSLocalAxisForPinHoleTTRS(KVRITTRS* iTTRS, KVRMathPlane& oPlane);
};
