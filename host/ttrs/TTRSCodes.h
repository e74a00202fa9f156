// The codes of a TTRS (KVRITTRSAdvanced): one field per query, each either forced by a test or
// derived from the surfaces the TTRS stands on, and the association codes of two elements.
#pragma once

#include "ttrs/TTRSRules.h"

#include <optional>
#include <vector>

namespace kvrhost {

class TTRS;

struct KVR_EXPORT TTRSCodes {
  std::optional<int> ttrsClass{};
  std::optional<int> typeCode{};
  std::optional<int> subType{};
  std::optional<int> prismaticKind{};
  std::optional<unsigned int> geometryBits{};
  std::optional<int> featureOfSize{};
  // The feature types (KVRITTRSFeatureType), and those read under ASME when they differ.
  std::optional<std::vector<int>> featureTypes{};
  std::optional<std::vector<int>> asmeFeatureTypes{};
  // The canonicity value of the TTRS, -2 to 2 (KVRITTRSCanonicityRespec m15; 0 by default).
  std::optional<int> canonicity{};

  // The codes of the TTRS from its geometry, every field set: a TTRS on one face takes the
  // codes of its kind of surface; an association (several faces or several TTRS) the code
  // XYR of its elements, the union of their geometry bits, and the feature-of-size answer 1
  // only when it stands on cylinders and spheres alone.
  static TTRSCodes Of(TTRS& iTTRS);
  // The fields set in iForced replace those of this record.
  TTRSCodes& Override(const TTRSCodes& iForced);

  // The association code XYR of two elements: X and Y the class digits (spherical 1, planar
  // 2, cylindrical 3, revolute 5, prismatic 6, complex 7), the smaller first, and R their
  // relation; 0 when either has no class.
  static int AssociationCode(const TTRSElement& iFirst, const TTRSElement& iSecond);
  static int ClassDigit(int iClass);
};

} // namespace kvrhost
