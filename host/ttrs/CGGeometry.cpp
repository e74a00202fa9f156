/*
 * Computes the point, line, plane, circle or cylinder that a numbered construction type derives
 * from a source TTRS. Evaluate first breaks the source into members, each an element plus the
 * surface data it can lend, then picks a helper by type. The helpers work on the members' order
 * and classes and return nothing when the configuration does not fit, so an empty result means the
 * type does not apply to this source. Element turns a result back into a TTRS element, which lets
 * constructed geometry serve in turn as the source of another construction.
 */
#include "ttrs/CGGeometry.h"

#include "geometry/KVRCone.h"
#include "geometry/KVRCylinder.h"
#include "geometry/KVRPlane.h"
#include "geometry/KVRSphere.h"
#include "geometry/KVRTorus.h"
#include "math/Tolerances.h"
#include "ttrs/RGE.h"
#include "ttrs/SupportRGE.h"
#include "ttrs/TTRS.h"

#include <cmath>
#include <vector>

namespace kvrhost {

namespace {

enum class SurfaceKind { None, Plane, Cylinder, Cone, Sphere, Torus, Other };

// One member of a TTRS: a component TTRS of a composed TTRS, or an RGE of a TTRS on RGE, with
// what its surface adds to its element.
struct Member {
  // The element gives class, point, line and plane; the fields below keep their defaults unless a
  // surface fills them, so a radius of 0 means none is known.
  TTRSElement element;
  SurfaceKind surface = SurfaceKind::None;
  double radius = 0.0;
  KVRMathPoint apex;
  double halfAngle = 0.0;
};

// A zero vector comes back as zero instead of being divided by its norm; AnglePlane relies on this
// to detect a missing direction.
KVRMathVector Unit(const KVRMathVector& iVector) {
  KVRMathVector unit = iVector;
  if (unit.Norm() > 0)
    unit.Normalize();
  return unit;
}

Member MemberOf(RGE* iRGE) {
  Member member;
  member.element = iRGE->Element();
  KVRFace* face = iRGE->SupportFace();
  if (!face) {
    // Without a face, the RGE may stand on constructed geometry. Its evaluated radius and kind are
    // taken over, so a constructed cylinder keeps its radius when it is used as a source again.
    if (auto* support = dynamic_cast<SupportRGE*>(iRGE))
      if (auto* source = dynamic_cast<CGElementSource*>(support->Support()
                                                             ? support->Support()->GetImpl()
                                                             : nullptr))
        if (auto geometry = source->EvaluatedGeometry()) {
          member.radius = geometry->radius;
          member.surface = geometry->kind == CGGeometry::Kind::Cylinder ? SurfaceKind::Cylinder
                           : geometry->kind == CGGeometry::Kind::Plane  ? SurfaceKind::Plane
                                                                        : SurfaceKind::Other;
        }
    return member;
  }
  KVRSurface_var surface = face->GetSurface();
  // Each conversion yields null when the surface is not of that type, so the chain stops at the
  // first type that fits.
  if (KVRPlane_var(surface)) {
    member.surface = SurfaceKind::Plane;
  } else if (KVRCylinder_var cylinder = surface; cylinder) {
    member.surface = SurfaceKind::Cylinder;
    member.radius = cylinder->GetRadius();
  } else if (KVRCone_var cone = surface; cone) {
    member.surface = SurfaceKind::Cone;
    member.radius = cone->GetRadius();
    member.apex = cone->GetApex();
    member.halfAngle = cone->GetAngle();
  } else if (KVRSphere_var sphere = surface; sphere) {
    member.surface = SurfaceKind::Sphere;
    member.radius = sphere->GetRadius();
  } else if (KVRTorus_var torus = surface; torus) {
    member.surface = SurfaceKind::Torus;
    // For a torus the radius is the major one, from the axis to the centre of the tube.
    member.radius = torus->GetMajorRadius();
  } else {
    member.surface = SurfaceKind::Other;
  }
  return member;
}

// A component TTRS counts as one member; a leaf on one RGE lends its surface.
Member MemberOf(TTRS* iTTRS) {
  std::vector<RGE*> rge = iTTRS->ComponentRGE();
  if (iTTRS->GetCompositionKind() == TTRS::OnRGE && rge.size() == 1) {
    // The surface data comes from the RGE but the element from the TTRS itself. A composed
    // component skips this branch and so has no surface and a radius of 0.
    Member member = MemberOf(rge.front());
    member.element = iTTRS->Element();
    return member;
  }
  Member member;
  member.element = iTTRS->Element();
  return member;
}

std::vector<Member> MembersOf(TTRS* iTTRS) {
  std::vector<Member> members;
  if (iTTRS->GetCompositionKind() == TTRS::OnRGE) {
    std::vector<RGE*> rge = iTTRS->ComponentRGE();
    // With one RGE the TTRS overload is used, so that the member carries the TTRS's own element
    // rather than the RGE's.
    if (rge.size() == 1)
      return {MemberOf(iTTRS)};
    for (RGE* each : rge)
      members.push_back(MemberOf(each));
  } else {
    for (TTRS* each : iTTRS->ComponentTTRS())
      members.push_back(MemberOf(each));
  }
  return members;
}

// Prismatic members count too, as the helpers read their line. Evaluate's own axial flag is
// narrower and leaves prismatic sources out.
bool IsAxial(const Member& iMember) {
  const KVRMmrTTRSClass cls = iMember.element.cls;
  return cls == KVRMmrCylindrical || cls == KVRMmrRevolute || cls == KVRMmrPrismatic;
}

bool IsPlanar(const Member& iMember) { return iMember.element.cls == KVRMmrPlanar; }

CGGeometry Point(const KVRMathPoint& iPoint) {
  return CGGeometry{CGGeometry::Kind::Point, iPoint, KVRMathVector(0, 0, 1), 0.0};
}

CGGeometry Line(const KVRMathLine& iLine) {
  return CGGeometry{CGGeometry::Kind::Line, iLine.GetOrigin(), Unit(iLine.GetDirection()), 0.0};
}

CGGeometry Plane(const KVRMathPoint& iOrigin, const KVRMathVector& iNormal) {
  return CGGeometry{CGGeometry::Kind::Plane, iOrigin, Unit(iNormal), 0.0};
}

CGGeometry Round(CGGeometry::Kind iKind, const KVRMathPoint& iCentre,
                 const KVRMathVector& iAxis, double iRadius) {
  return CGGeometry{iKind, iCentre, Unit(iAxis), iRadius};
}

// The geometry is an argument and so is built before the condition is tested. It must therefore be
// computable in every case, even from default values that are then thrown away.
std::optional<CGGeometry> OnlyIf(bool iCondition, const CGGeometry& iGeometry) {
  if (!iCondition)
    return std::nullopt;
  return iGeometry;
}

// The point where the members meet: a line and a plane, two lines, or three planes.
std::optional<KVRMathPoint> Intersection(const std::vector<Member>& iMembers) {
  if (iMembers.size() < 2)
    return std::nullopt;
  const Member& a = iMembers[0];
  const Member& b = iMembers[1];
  KVRMathPoint point;
  // A result of 1 is the one accepted as a single meeting point; parallel or coincident elements
  // fall through to the end. For these pairs, members after the second are ignored.
  if (IsAxial(a) && IsPlanar(b) && b.element.plane.Intersect(a.element.line, point) == 1)
    return point;
  if (IsPlanar(a) && IsAxial(b) && a.element.plane.Intersect(b.element.line, point) == 1)
    return point;
  if (IsAxial(a) && IsAxial(b) && a.element.line.Intersect(b.element.line, point) == 1)
    return point;
  if (IsPlanar(a) && IsPlanar(b) && iMembers.size() >= 3 && IsPlanar(iMembers[2])) {
    // The first two planes give a line and the third cuts it: x = 1, y = 2 and z = 3 meet at (1,
    // 2, 3).
    KVRMathLine line;
    if (a.element.plane.Intersect(b.element.plane, line) == 1 &&
        iMembers[2].element.plane.Intersect(line, point) == 1)
      return point;
  }
  return std::nullopt;
}

// An axial member and a planar member normal to its axis: the axis's foot on the plane, with
// the axial member's radius.
std::optional<CGGeometry> CircleOfAxisAndPlane(const std::vector<Member>& iMembers) {
  if (iMembers.size() != 2)
    return std::nullopt;
  // The members may come in either order. If neither is axial, or both are, the swap still leaves
  // one of them in the wrong role and the class test below rejects the pair.
  const bool axialFirst = IsAxial(iMembers[0]);
  const Member& axial = axialFirst ? iMembers[0] : iMembers[1];
  const Member& planar = axialFirst ? iMembers[1] : iMembers[0];
  if (!IsAxial(axial) || !IsPlanar(planar) ||
      !axial.element.line.GetDirection().IsParallel(planar.element.plane.GetNormal()))
    return std::nullopt;
  KVRMathPoint centre;
  if (planar.element.plane.Intersect(axial.element.line, centre) != 1)
    return std::nullopt;
  return Round(CGGeometry::Kind::Circle, centre, axial.element.line.GetDirection(),
               axial.radius);
}

// The plane through the first two members: two axes, or an axis and a point.
std::optional<CGGeometry> PassingPlane(const std::vector<Member>& iMembers) {
  if (iMembers.size() < 2 || !IsAxial(iMembers[0]))
    return std::nullopt;
  const KVRMathLine& axis = iMembers[0].element.line;
  // A second member that is not axial is reduced to its point, whatever its class.
  const KVRMathPoint other = IsAxial(iMembers[1]) ? iMembers[1].element.line.GetOrigin()
                                                  : iMembers[1].element.point;
  if (IsAxial(iMembers[1]) &&
      !axis.GetDirection().IsParallel(iMembers[1].element.line.GetDirection()))
    return std::nullopt;
  // The cross product is normal to the axis and to the offset between the members. For the z axis
  // and a parallel axis through (10, 0, 0) it points along y, giving the plane y = 0. It vanishes
  // when the other point lies on the axis, where no single plane is defined.
  const KVRMathVector normal = axis.GetDirection() ^ (other - axis.GetOrigin());
  if (normal.Norm() <= Tolerances::Resolution)
    return std::nullopt;
  return Plane(axis.GetOrigin(), normal);
}

// The two planes of the members, parallel: the plane half-way between them.
std::optional<CGGeometry> MedianPlane(const std::vector<Member>& iMembers) {
  if (iMembers.size() != 2 || !IsPlanar(iMembers[0]) || !IsPlanar(iMembers[1]))
    return std::nullopt;
  const KVRMathPlane& a = iMembers[0].element.plane;
  const KVRMathPlane& b = iMembers[1].element.plane;
  if (!a.GetNormal().IsParallel(b.GetNormal()))
    return std::nullopt;
  const KVRMathPoint o = a.GetOrigin();
  // Projecting the first origin onto the second plane removes any sideways offset between the two
  // origins. For z = 0 and z = 10 the middle is at z = 5, and the result keeps the first plane's
  // normal.
  const KVRMathPoint p = b.Project(o);
  const KVRMathPoint mid((o.GetX() + p.GetX()) / 2, (o.GetY() + p.GetY()) / 2,
                         (o.GetZ() + p.GetZ()) / 2);
  return Plane(mid, a.GetNormal());
}

// The plane that contains the second member's line and makes iAngle with the first member's
// plane (the plane through the line parallel to the first plane's trace at angle 0).
std::optional<CGGeometry> AnglePlane(const std::vector<Member>& iMembers, double iAngle) {
  if (iMembers.size() != 2 || !IsPlanar(iMembers[0]) || !IsAxial(iMembers[1]))
    return std::nullopt;
  const KVRMathVector d = Unit(iMembers[1].element.line.GetDirection());
  const KVRMathVector n = iMembers[0].element.plane.GetNormal();
  // Removes the part of the normal that runs along the line, leaving the normal of the angle-0
  // plane. Nothing is left when the line is perpendicular to the first plane, and then there is no
  // trace to measure the angle from.
  const KVRMathVector n0 = Unit(n - (n * d) * d);
  if (n0.Norm() == 0)
    return std::nullopt;
  // u completes a right-handed frame about the line, so a positive angle in radians turns the
  // normal from n0 towards u. With the plane z = 0 and a line along x, n0 is +z and u is -y, so a
  // quarter turn gives the normal -y.
  const KVRMathVector u = d ^ n0;
  return Plane(iMembers[1].element.line.GetOrigin(),
               std::cos(iAngle) * n0 + std::sin(iAngle) * u);
}

// The cylinder through the parallel axes of the members: the circle through the first three
// feet of the axes (or the two, as a diameter), in the plane normal to their direction.
std::optional<CGGeometry> CirclingCylinder(const std::vector<Member>& iMembers) {
  if (iMembers.size() < 2)
    return std::nullopt;
  // All members are checked, including those after the third, although only the first three feet
  // shape the circle.
  for (const Member& member : iMembers)
    if (member.element.cls != KVRMmrCylindrical ||
        !member.element.line.GetDirection().IsParallel(
            iMembers[0].element.line.GetDirection()))
      return std::nullopt;
  const KVRMathVector d = Unit(iMembers[0].element.line.GetDirection());
  // Cutting every axis with one plane normal to them reduces the problem to points in a plane,
  // independent of where each axis has its origin.
  const KVRMathPlane base(iMembers[0].element.line.GetOrigin(), d);
  std::vector<Eigen::Vector3d> feet;
  for (const Member& member : iMembers) {
    KVRMathPoint foot;
    if (base.Intersect(member.element.line, foot) == 1)
      feet.push_back(foot.AsEigen());
  }
  if (feet.size() < 2)
    return std::nullopt;
  // Two feet are taken as the ends of a diameter: feet 10 apart give a radius of 5. The members'
  // own radii play no part, as the cylinder runs through their axes.
  if (feet.size() == 2) {
    const Eigen::Vector3d centre = (feet[0] + feet[1]) / 2;
    return Round(CGGeometry::Kind::Cylinder, KVRMathPoint(centre), d,
                 (feet[1] - feet[0]).norm() / 2);
  }
  // The circumcentre of three points.
  const Eigen::Vector3d a = feet[0], b = feet[1], c = feet[2];
  const Eigen::Vector3d ab = b - a, ac = c - a;
  // The length of n is twice the triangle's area, so a value near zero means the three axes lie in
  // one plane and no circle passes through them.
  const Eigen::Vector3d n = ab.cross(ac);
  if (n.squaredNorm() <= Tolerances::Resolution * Tolerances::Resolution)
    return std::nullopt;
  // For feet (0, 0), (6, 0) and (0, 8), n is 48 along z, the offset from a is (13824, 18432) /
  // 4608 = (3, 4), and the radius is 5.
  const Eigen::Vector3d centre =
      a + (ac.squaredNorm() * n.cross(ab) + ab.squaredNorm() * ac.cross(n)) /
              (2.0 * n.squaredNorm());
  return Round(CGGeometry::Kind::Cylinder, KVRMathPoint(centre), d, (centre - a).norm());
}

// The cylinder about the reference's axis through the first other member's axis.
std::optional<CGGeometry> RefCirclingCylinder(TTRS* iSource, TTRS* iReference) {
  if (!iReference || iSource->GetCompositionKind() != TTRS::OfTTRS)
    return std::nullopt;
  const TTRSElement reference = iReference->Element();
  if (reference.cls != KVRMmrCylindrical && reference.cls != KVRMmrRevolute)
    return std::nullopt;
  for (TTRS* component : iSource->ComponentTTRS()) {
    // The reference is recognised by pointer and skipped. The next component decides alone: if it
    // is not cylindrical the search ends instead of trying later ones.
    if (component == iReference)
      continue;
    const TTRSElement other = component->Element();
    if (other.cls != KVRMmrCylindrical)
      return std::nullopt;
    // The radius is the distance from the reference axis to the other axis's origin: 50 for the z
    // axis and an origin at (30, 40, 0).
    return Round(CGGeometry::Kind::Cylinder, reference.line.GetOrigin(),
                 reference.line.GetDirection(), reference.line.DistanceTo(other.line.GetOrigin()));
  }
  return std::nullopt;
}

bool IsLeafOf(const std::vector<Member>& iMembers, SurfaceKind iKind) {
  return iMembers.size() == 1 && iMembers[0].surface == iKind;
}

} // namespace

TTRSElement CGGeometry::Element() const {
  // A missing direction is replaced by z, so that the line and plane built below are always
  // defined.
  const KVRMathVector axis = direction.Norm() > 0 ? direction : KVRMathVector(0, 0, 1);
  switch (kind) {
  case Kind::Point:
    return TTRSElement{KVRMmrSpherical, point, KVRMathLine(point, axis), KVRMathPlane(point, axis)};
  case Kind::Plane:
    return TTRSElement{KVRMmrPlanar, point, KVRMathLine(point, axis), KVRMathPlane(point, axis)};
  case Kind::Circle:
    return TTRSElement{KVRMmrRevolute, point, KVRMathLine(point, axis),
                       KVRMathPlane(point, axis)};
  case Kind::Line:
  // A line and a cylinder have the same class, since both are unchanged by turning about and
  // sliding along the axis. The radius is not part of the element.
  case Kind::Cylinder:
    break;
  }
  return TTRSElement{KVRMmrCylindrical, point, KVRMathLine(point, axis),
                     KVRMathPlane(point, axis)};
}

std::optional<CGGeometry> CGEvaluation::Evaluate(int iType, TTRS* iSource,
                                                 const CGEvaluationInputs& iInputs) {
  if (!iSource || iSource->IsNull())
    return std::nullopt;
  const TTRSElement whole = iSource->Element();
  // A source without a class has no element to derive anything from, so it is refused before its
  // members are read.
  if (whole.cls == KVRMmrNoClass)
    return std::nullopt;
  const std::vector<Member> members = MembersOf(iSource);
  // This test must come before front(), as many cases below read the first member, even to build a
  // geometry that OnlyIf then drops.
  if (members.empty())
    return std::nullopt;
  const Member& first = members.front();
  const bool cylindrical = whole.cls == KVRMmrCylindrical;
  const bool axial = cylindrical || whole.cls == KVRMmrRevolute;
  switch (iType) {
  case 0:
    return Point(whole.point);
  case 1:
    return OnlyIf(IsLeafOf(members, SurfaceKind::Cone), Point(first.apex));
  case 2:
    if (auto point = Intersection(members))
      return Point(*point);
    return std::nullopt;
  case 3:
    // Uses the same construction as types 20 and 30 and keeps only the centre.
    if (auto circle = CircleOfAxisAndPlane(members))
      return Point(circle->point);
    return std::nullopt;
  case 4:
    return OnlyIf(IsLeafOf(members, SurfaceKind::Sphere), Point(whole.point));
  case 5:
    return OnlyIf(IsLeafOf(members, SurfaceKind::Torus), Point(whole.point));
  case 6:
    return OnlyIf(axial, Line(whole.line));
  case 7:
    return OnlyIf(cylindrical, Line(whole.line));
  case 8:
    return OnlyIf(IsLeafOf(members, SurfaceKind::Cone), Line(whole.line));
  case 9:
    return OnlyIf(IsLeafOf(members, SurfaceKind::Torus), Line(whole.line));
  case 10:
    return OnlyIf(whole.cls == KVRMmrRevolute, Line(whole.line));
  case 11: {
    if (members.size() != 2 || !IsPlanar(members[0]) || !IsPlanar(members[1]))
      return std::nullopt;
    // Exactly two planes are required here, and parallel ones give no line.
    KVRMathLine line;
    if (members[0].element.plane.Intersect(members[1].element.plane, line) != 1)
      return std::nullopt;
    return Line(line);
  }
  case 12:
    return OnlyIf(whole.cls == KVRMmrPlanar, Plane(whole.plane.GetOrigin(),
                                                   whole.plane.GetNormal()));
  case 13:
    return OnlyIf(IsLeafOf(members, SurfaceKind::Cone),
                  Plane(first.apex, whole.line.GetDirection()));
  case 14:
    return PassingPlane(members);
  case 15:
    return MedianPlane(members);
  case 16:
    return AnglePlane(members, iInputs.angle);
  case 17:
    return OnlyIf(IsLeafOf(members, SurfaceKind::Torus),
                  Plane(whole.line.GetOrigin(), whole.line.GetDirection()));
  case 18:
  case 19:
    return OnlyIf(axial, Plane(whole.point, whole.line.GetDirection()));
  case 20:
  case 30:
    return CircleOfAxisAndPlane(members);
  case 21: {
    if (!IsLeafOf(members, SurfaceKind::Cone))
      return std::nullopt;
    const KVRMathLine& axis = whole.line;
    // Without a reference plane the circle sits at the axis origin with the cone's own radius.
    if (!iInputs.referencePlane)
      return Round(CGGeometry::Kind::Circle, axis.GetOrigin(), axis.GetDirection(),
                   first.radius);
    KVRMathPoint centre;
    const KVRMathPlane plane(iInputs.referencePlane->point, iInputs.referencePlane->direction);
    if (plane.Intersect(axis, centre) != 1)
      return std::nullopt;
    // The radius grows with the distance from the apex: a plane cutting the axis 10 away from it,
    // with a half-angle of 45 degrees, gives 10. At the apex itself it is 0.
    return Round(CGGeometry::Kind::Circle, centre, axis.GetDirection(),
                 centre.DistanceTo(first.apex) * std::tan(first.halfAngle));
  }
  case 22:
  case 25:
    // A cylindrical class does not imply a radius, since a plain line has that class too; hence
    // the test for a positive one.
    return OnlyIf(cylindrical && members.size() == 1 && first.radius > 0,
                  Round(CGGeometry::Kind::Cylinder, whole.line.GetOrigin(),
                        whole.line.GetDirection(), first.radius));
  case 23:
    return CirclingCylinder(members);
  case 24:
    // Takes the source rather than its members, because members no longer tell which component is
    // the reference.
    return RefCirclingCylinder(iSource, iInputs.second);
  case 26:
    // Several members are accepted here, unlike in types 22 and 25, and the first one supplies the
    // radius.
    return OnlyIf(cylindrical, Round(CGGeometry::Kind::Cylinder, whole.line.GetOrigin(),
                                     whole.line.GetDirection(), first.radius));
  case 31: {
    if (!iInputs.second || iInputs.second->IsNull())
      return std::nullopt;
    // The point belongs to the two elements combined, so it may differ from the point of either
    // one. A pair that combines to no class gives no result.
    const TTRSElement both = TTRSRules::Combine(whole, iInputs.second->Element());
    if (both.cls == KVRMmrNoClass)
      return std::nullopt;
    return Point(both.point);
  }
  default:
    return std::nullopt;
  }
}

} // namespace kvrhost
