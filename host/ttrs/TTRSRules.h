// The rules of the TTRS theory that the stand-in computes: the invariance class and the
// minimum reference elements of a surface, and those of the association of two TTRS.
#pragma once

#include "ttrs/KVRITTRSCanonicity.h"
#include "ttrs/KVRTTRSReferenceGeometry.h"

#include <vector>

class KVRFace;

namespace kvrhost {

struct TTRSElement {
  KVRMmrTTRSClass cls = KVRMmrNoClass;
  // The point, line and plane that carry the class; the ones the class does not use are
  // completed from the others.
  KVRMathPoint point;
  KVRMathLine line;
  KVRMathPlane plane;

  KVRTTRSReferenceGeometry Record() const { return KVRTTRSReferenceGeometry(point, line, plane); }
};

class KVR_EXPORT TTRSRules {
public:
  // The element of one face from its support: plane planar, cylinder cylindrical, sphere
  // spherical, cone and torus revolute, any other surface complex; no class without a face.
  static TTRSElement OfFace(KVRFace* iFace);
  // The association of two elements, as the theory defines it from their relative position.
  static TTRSElement Combine(const TTRSElement& iFirst, const TTRSElement& iSecond);
  // The association of several elements, from the first one on.
  static TTRSElement Combine(const std::vector<TTRSElement>& iElements);
};

} // namespace kvrhost
