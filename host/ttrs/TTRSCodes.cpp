#include "ttrs/TTRSCodes.h"

#include "geometry/Edge.h"
#include "geometry/Face.h"
#include "geometry/KVRCircle.h"
#include "ttrs/SupportRGE.h"
#include "geometry/KVRCone.h"
#include "geometry/KVRCylinder.h"
#include "geometry/KVRPlane.h"
#include "geometry/KVRSphere.h"
#include "geometry/KVRTorus.h"
#include "math/Tolerances.h"
#include "ttrs/TTRS.h"

#include <utility>

namespace kvrhost {

namespace {

enum class SurfaceKind { None, Plane, Cylinder, Sphere, Cone, Torus, Free };

SurfaceKind KindOf(KVRFace* iFace) {
  auto* face = dynamic_cast<Face*>(Cell::Of(iFace));
  if (!face || !face->Support())
    return SurfaceKind::None;
  KVRSurface_var surface = face->GetSurface();
  if (KVRPlane_var plane = surface; plane)
    return SurfaceKind::Plane;
  if (KVRCylinder_var cylinder = surface; cylinder)
    return SurfaceKind::Cylinder;
  if (KVRSphere_var sphere = surface; sphere)
    return SurfaceKind::Sphere;
  if (KVRCone_var cone = surface; cone)
    return SurfaceKind::Cone;
  if (KVRTorus_var torus = surface; torus)
    return SurfaceKind::Torus;
  return SurfaceKind::Free;
}

// Codes of a TTRS on one face of each kind: type code, geometry sub-type and geometry bit.
// The bits are one per kind (ours); spheres carry neither 8 nor 0x100.
struct LeafCodes {
  int typeCode;
  int subType;
  unsigned int bit;
  std::vector<int> featureTypes = {};
};

LeafCodes CodesOf(SurfaceKind iKind) {
  switch (iKind) {
  case SurfaceKind::Plane:
    return {10, 7, 0x001, {26}};
  case SurfaceKind::Sphere:
    return {19, 2, 0x002, {20}};
  case SurfaceKind::Cylinder:
    return {20, 8, 0x010, {24}};
  case SurfaceKind::Free:
    return {0, 0, 0x020};
  case SurfaceKind::Cone:
    return {5, 0, 0x040};
  case SurfaceKind::Torus:
    return {4, 4, 0x080, {28}};
  case SurfaceKind::None:
    break;
  }
  return {0, 0, 0};
}

// An RGE on a circular edge.
bool IsCircularEdge(RGE* iRGE) {
  auto* support = dynamic_cast<SupportRGE*>(iRGE);
  auto* edge = support ? dynamic_cast<Edge*>(Cell::Of(support->Support())) : nullptr;
  return edge && KVRCircle_var(edge->GetCurve());
}

bool IsSize(SurfaceKind iKind) {
  return iKind == SurfaceKind::Cylinder || iKind == SurfaceKind::Sphere;
}

bool Parallel(const KVRMathVector& iA, const KVRMathVector& iB) {
  return iA.IsParallel(iB) != 0;
}
bool Orthogonal(const KVRMathVector& iA, const KVRMathVector& iB) {
  return iA.IsOrthogonal(iB) != 0;
}
bool OnLine(const KVRMathPoint& iPoint, const KVRMathLine& iLine) {
  return iLine.DistanceTo(iPoint) <= Tolerances::Resolution;
}
bool SameLine(const KVRMathLine& iA, const KVRMathLine& iB) {
  return Parallel(iA.GetDirection(), iB.GetDirection()) && OnLine(iB.GetOrigin(), iA);
}

// The relation digit of two elements whose class digits are iLow <= iHigh.
int Relation(int iLow, int iHigh, const TTRSElement& iA, const TTRSElement& iB) {
  switch (iLow * 10 + iHigh) {
  case 11: // two spheres: concentric
    return iA.point.DistanceTo(iB.point) <= Tolerances::Resolution ? 1 : 0;
  case 13: // a point on the axis of a cylinder or a revolute
  case 15:
    return OnLine(iA.point, iB.line) ? 1 : 0;
  case 22: // two planes: parallel or intersecting
    return Parallel(iA.plane.GetNormal(), iB.plane.GetNormal()) ? 3 : 0;
  case 23: { // a plane and a cylinder's axis
    const KVRMathVector& axis = iB.line.GetDirection();
    if (Parallel(axis, iA.plane.GetNormal()))
      return 3;
    return Orthogonal(axis, iA.plane.GetNormal()) ? 1 : 2;
  }
  case 25: { // a plane and a revolute's axis: normal to it, containing it, parallel to it
    const KVRMathVector& axis = iB.line.GetDirection();
    if (Parallel(axis, iA.plane.GetNormal()))
      return 3;
    if (!Orthogonal(axis, iA.plane.GetNormal()))
      return 0;
    return iA.plane.DistanceTo(iB.line.GetOrigin()) <= Tolerances::Resolution ? 2 : 1;
  }
  case 26: // a plane containing a prismatic's direction
    return Orthogonal(iB.line.GetDirection(), iA.plane.GetNormal()) ? 2 : 0;
  case 33: { // two cylinders
    if (SameLine(iA.line, iB.line))
      return 1;
    if (Parallel(iA.line.GetDirection(), iB.line.GetDirection()))
      return 2;
    if (Orthogonal(iA.line.GetDirection(), iB.line.GetDirection()))
      return 5;
    KVRMathPoint meeting;
    return iA.line.Intersect(iB.line, meeting) == 1 ? 4 : 0;
  }
  case 35: // a line on a revolute's axis
  case 55:
    return SameLine(iA.line, iB.line) ? 1 : 0;
  case 36: // a line parallel to a prismatic's direction
    return Parallel(iA.line.GetDirection(), iB.line.GetDirection()) ? 2 : 0;
  default:
    return 0;
  }
}

} // namespace

int TTRSCodes::ClassDigit(int iClass) {
  switch (iClass) {
  case KVRMmrSpherical:
    return 1;
  case KVRMmrPlanar:
    return 2;
  case KVRMmrCylindrical:
    return 3;
  case KVRMmrRevolute:
    return 5;
  case KVRMmrPrismatic:
    return 6;
  case KVRMmrComplex:
    return 7;
  default:
    return 0;
  }
}

int TTRSCodes::AssociationCode(const TTRSElement& iFirst, const TTRSElement& iSecond) {
  int low = ClassDigit(iFirst.cls), high = ClassDigit(iSecond.cls);
  if (low == 0 || high == 0)
    return 0;
  const TTRSElement* a = &iFirst;
  const TTRSElement* b = &iSecond;
  if (high < low) {
    std::swap(low, high);
    std::swap(a, b);
  }
  return low * 100 + high * 10 + Relation(low, high, *a, *b);
}

TTRSCodes TTRSCodes::Of(TTRS& iTTRS) {
  TTRSCodes codes;
  codes.prismaticKind = 0;
  std::vector<TTRSElement> elements;
  unsigned int bits = 0;
  bool size = true;
  if (iTTRS.GetCompositionKind() == TTRS::OnRGE) {
    for (RGE* rge : iTTRS.ComponentRGE()) {
      const SurfaceKind kind = KindOf(rge->SupportFace());
      bits |= CodesOf(kind).bit;
      size = size && IsSize(kind);
      elements.push_back(rge->Element());
    }
    if (elements.size() == 1) {
      RGE* rge = iTTRS.ComponentRGE().front();
      const LeafCodes leaf = CodesOf(KindOf(rge->SupportFace()));
      codes.typeCode = leaf.typeCode;
      codes.subType = leaf.subType;
      codes.featureTypes = leaf.featureTypes;
      if (IsCircularEdge(rge)) {
        codes.subType = 3;
        codes.featureTypes = std::vector<int>{26};
      }
    } else if (!elements.empty()) {
      // A pattern of faces of one kind keeps the feature type of that kind.
      codes.featureTypes = CodesOf(KindOf(iTTRS.ComponentRGE().front()->SupportFace())).featureTypes;
    }
  } else {
    for (TTRS* component : iTTRS.ComponentTTRS()) {
      bits |= Of(*component).geometryBits.value_or(0);
      elements.push_back(component->Element());
    }
    size = false;
  }
  if (!codes.typeCode) {
    // An association: the code of all its elements but the last, taken together, with the
    // last one (for two elements, the code of the pair).
    codes.typeCode = 0;
    if (elements.size() >= 2) {
      const TTRSElement last = elements.back();
      elements.pop_back();
      codes.typeCode = AssociationCode(TTRSRules::Combine(elements), last);
    }
    codes.subType = 0;
  }
  size = size && !elements.empty();
  if (!codes.featureTypes)
    codes.featureTypes = std::vector<int>{};
  codes.asmeFeatureTypes = codes.featureTypes;
  codes.canonicity = 0;
  codes.geometryBits = bits;
  codes.featureOfSize = size ? 1 : 0;
  codes.ttrsClass = size ? 1 : 0;
  return codes;
}

TTRSCodes& TTRSCodes::Override(const TTRSCodes& iForced) {
  if (iForced.ttrsClass)
    ttrsClass = iForced.ttrsClass;
  if (iForced.typeCode)
    typeCode = iForced.typeCode;
  if (iForced.subType)
    subType = iForced.subType;
  if (iForced.prismaticKind)
    prismaticKind = iForced.prismaticKind;
  if (iForced.geometryBits)
    geometryBits = iForced.geometryBits;
  if (iForced.featureOfSize)
    featureOfSize = iForced.featureOfSize;
  if (iForced.featureTypes) {
    featureTypes = iForced.featureTypes;
    if (!iForced.asmeFeatureTypes)
      asmeFeatureTypes = iForced.featureTypes;
  }
  if (iForced.asmeFeatureTypes)
    asmeFeatureTypes = iForced.asmeFeatureTypes;
  if (iForced.canonicity)
    canonicity = iForced.canonicity;
  return *this;
}

} // namespace kvrhost
