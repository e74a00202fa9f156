// The type of a constructed geometry: its number, the word that names it in the "KVRTPS"
// catalog and the family of creation methods that accept it. Subsystems 1 and 3 read it too.
#pragma once

#include <cstdint>

enum KVRQDMCGType : std::int32_t {
  KVRQDMCGPoint = 0,
  KVRQDMCGConePoint = 1,
  KVRQDMCGIntersectingPoint = 2,
  KVRQDMCGCirclePoint = 3,
  KVRQDMCGSpherePoint = 4,
  KVRQDMCGTorusPoint = 5,
  KVRQDMCGAxis = 6,
  KVRQDMCGCylindricalAxis = 7,
  KVRQDMCGConeAxis = 8,
  KVRQDMCGTorusAxis = 9,
  KVRQDMCGRevolutionAxis = 10,
  KVRQDMCGIntersectingAxis = 11,
  KVRQDMCGPlane = 12,
  KVRQDMCGConePlane = 13,
  KVRQDMCGPassingPlane = 14,
  KVRQDMCGMedianPlane = 15,
  KVRQDMCGAnglePlane = 16,
  KVRQDMCGTorusPlane = 17,
  KVRQDMCGUpperThreadPlane = 18,
  KVRQDMCGLowerThreadPlane = 19,
  KVRQDMCGCircle = 20,
  KVRQDMCGConeCircle = 21,
  KVRQDMCGCylinder = 22,
  KVRQDMCGCirclingCylinder = 23,
  KVRQDMCGRefCirclingCylinder = 24,
  KVRQDMCGThreadCylinder = 25,
  KVRQDMCGElementsThread = 26,
  KVRQDMCGCurve = 27,
  KVRQDMCGSurface = 28,
  KVRQDMCGNone = 29,
  KVRQDMCGIntersectingCircle = 30,
  KVRQDMCGSpecial = 31,
  KVRQDMCGUnset = 100
};

// Which creation methods accept a type.
enum class KVRQDMCGFamily {
  Point,
  Axis,
  Plane,
  Circle,
  Cylinder,
  ElementsThread,
  Curve,
  Surface,
  None,
  Special,
  Unset
};

// The named types that the type filter lets through: bit n for type n, over 0 to 30.
inline constexpr std::uint32_t kKVRQDMFilterCGTypeMask = 0x41A3EFBEu;

// The word after "KVRTPS." that names a type in the "KVRTPS" catalog; empty for a type
// without a name and for every value outside 1 to 30.
constexpr const char* KVRQDMCGTypeName(int iType) {
  constexpr const char* kNames[31] = {
      "",           "ConePoint",        "IntersectingPoint", "CirclePoint",
      "SpherePoint", "TorusPoint",       "",                  "CylindricalAxis",
      "ConeAxis",   "TorusAxis",        "RevolutionAxis",    "IntersectingAxis",
      "",           "ConePlane",        "PassingPlane",      "MedianPlane",
      "AnglePlane", "TorusPlane",       "UpperThreadPlane",  "LowerThreadPlane",
      "",           "ConeCircle",       "",                  "CirclingCylinder",
      "RefCirclingCylinder", "ThreadCylinder", "ElementsThread", "Curve",
      "",           "",                 "IntersectingCircle"};
  return iType >= 1 && iType <= 30 ? kNames[iType] : "";
}

constexpr KVRQDMCGFamily KVRQDMCGTypeFamily(int iType) {
  if (iType >= 0 && iType <= 5)
    return KVRQDMCGFamily::Point;
  if (iType >= 6 && iType <= 11)
    return KVRQDMCGFamily::Axis;
  if (iType >= 12 && iType <= 19)
    return KVRQDMCGFamily::Plane;
  if (iType == 20 || iType == 21 || iType == 30)
    return KVRQDMCGFamily::Circle;
  if (iType >= 22 && iType <= 25)
    return KVRQDMCGFamily::Cylinder;
  switch (iType) {
  case 26:
    return KVRQDMCGFamily::ElementsThread;
  case 27:
    return KVRQDMCGFamily::Curve;
  case 28:
    return KVRQDMCGFamily::Surface;
  case 29:
    return KVRQDMCGFamily::None;
  case 31:
    return KVRQDMCGFamily::Special;
  default:
    return KVRQDMCGFamily::Unset;
  }
}

// True when the type filter lets the type through.
constexpr bool KVRQDMIsFilteredCGType(int iType) {
  return iType >= 0 && iType < 31 && ((kKVRQDMFilterCGTypeMask >> iType) & 1u) != 0;
}
