/*
 * Computes the invariance class of a face or of an association, with the point, line and plane
 * that carry it. OfFace reads the surface type; Combine takes two elements and decides from their
 * classes and relative position; the list form folds Combine from left to right. The small
 * builders fill in point, line and plane together, so that a later Combine can read whichever it
 * needs. Positions that no rule covers become complex, and an element without class makes the
 * whole result one without class.
 */
#include "ttrs/TTRSRules.h"

#include "geometry/Face.h"
#include "geometry/KVRCone.h"
#include "geometry/KVRCylinder.h"
#include "geometry/KVRPlane.h"
#include "geometry/KVRSphere.h"
#include "geometry/KVRTorus.h"
#include "math/Tolerances.h"

#include <utility>

namespace kvrhost {

namespace {

KVRMathVector Unit(const KVRMathVector& iVector) {
  KVRMathVector unit = iVector;
  unit.Normalize();
  return unit;
}

// Elements of each kind, with the unused ones completed: a line through the point along the
// plane's normal, a plane through the point normal to the line.
TTRSElement Point(KVRMmrTTRSClass iClass, const KVRMathPoint& iPoint) {
  // A point has no direction of its own, so Z is only a filler for the line and plane.
  TTRSElement e{iClass, iPoint, KVRMathLine(iPoint, KVRMathVector(0, 0, 1)),
                KVRMathPlane(iPoint, KVRMathVector(0, 0, 1))};
  return e;
}

TTRSElement Axial(KVRMmrTTRSClass iClass, const KVRMathLine& iAxis, const KVRMathPoint& iPoint) {
  // The direction is made unit before the plane takes it as normal. An axis along (0,0,2) with the
  // point (0,0,5) gives the direction (0,0,1) and the plane z = 5.
  KVRMathLine axis(iAxis.GetOrigin(), Unit(iAxis.GetDirection()));
  return TTRSElement{iClass, iPoint, axis, KVRMathPlane(iPoint, axis.GetDirection())};
}

TTRSElement Planar(const KVRMathPlane& iPlane) {
  return TTRSElement{KVRMmrPlanar, iPlane.GetOrigin(),
                     KVRMathLine(iPlane.GetOrigin(), Unit(iPlane.GetNormal())), iPlane};
}

// A prismatic element: its plane and the direction of translation (a line in that plane).
TTRSElement Prismatic(const KVRMathPlane& iPlane, const KVRMathLine& iLine) {
  KVRMathLine line(iLine.GetOrigin(), Unit(iLine.GetDirection()));
  return TTRSElement{KVRMmrPrismatic, line.GetOrigin(), line, iPlane};
}

TTRSElement Complex(const TTRSElement& iFrom) {
  // Only the class changes; point, line and plane stay those of the source.
  TTRSElement e = iFrom;
  e.cls = KVRMmrComplex;
  return e;
}

bool OnLine(const KVRMathPoint& iPoint, const KVRMathLine& iLine) {
  return iLine.DistanceTo(iPoint) <= Tolerances::Resolution;
}

bool Parallel(const KVRMathVector& iA, const KVRMathVector& iB) {
  return iA.IsParallel(iB) != 0;
}

bool SameLine(const KVRMathLine& iA, const KVRMathLine& iB) {
  // One point is enough for the distance test because the directions are already known to be
  // parallel.
  return Parallel(iA.GetDirection(), iB.GetDirection()) && OnLine(iB.GetOrigin(), iA);
}

// The point where an axis normal to a plane meets it.
KVRMathPoint Foot(const KVRMathLine& iAxis, const KVRMathPlane& iPlane) {
  // The projection lies on the axis only if the axis is normal to the plane, so callers test that
  // first. An axis along Z through (1,2,9) meets z = 4 at (1,2,4).
  return iPlane.Project(iAxis.GetOrigin());
}

} // namespace

TTRSElement TTRSRules::OfFace(KVRFace* iFace) {
  auto* face = dynamic_cast<Face*>(Cell::Of(iFace));
  // The default element has KVRMmrNoClass, which Combine passes on.
  if (!face || !face->Support())
    return TTRSElement{};
  KVRSurface_var surface = face->GetSurface();
  if (KVRPlane_var plane = surface; plane)
    return Planar(plane->GetMathPlane());
  if (KVRCylinder_var cylinder = surface; cylinder)
    return Axial(KVRMmrCylindrical, cylinder->GetAxis(), cylinder->GetAxis().GetOrigin());
  if (KVRSphere_var sphere = surface; sphere)
    return Point(KVRMmrSpherical, sphere->GetCenter());
  if (KVRCone_var cone = surface; cone)
    return Axial(KVRMmrRevolute, cone->GetAxis(), cone->GetApex());
  if (KVRTorus_var torus = surface; torus)
    return Axial(KVRMmrRevolute, torus->GetAxis(), torus->GetAxis().GetOrigin());
  return Complex(Point(KVRMmrComplex, face->Centre()));
}

TTRSElement TTRSRules::Combine(const TTRSElement& iFirst, const TTRSElement& iSecond) {
  // Tested before complex, so no class with complex is still no class.
  if (iFirst.cls == KVRMmrNoClass || iSecond.cls == KVRMmrNoClass)
    return TTRSElement{};
  // The rules are symmetric: they are written for a class not above the other's, and the
  // element of the result starts from the first TTRS where the rule leaves a choice.
  const bool swapped = iSecond.cls < iFirst.cls;
  // The switch needs the enum to rank spherical, cylindrical, planar, prismatic, revolute in
  // rising order. With another order, a pair that has a rule could land in a default branch and
  // come out complex.
  const TTRSElement& a = swapped ? iSecond : iFirst;
  const TTRSElement& b = swapped ? iFirst : iSecond;
  const TTRSElement& first = iFirst;
  if (a.cls == KVRMmrComplex || b.cls == KVRMmrComplex)
    return Complex(first);

  switch (a.cls) {
  case KVRMmrSpherical:
    switch (b.cls) {
    case KVRMmrSpherical:
      // Coinciding centres must be caught first, since they give no direction for the axis below.
      // That axis runs from the first centre to the second.
      if (a.point.DistanceTo(b.point) <= Tolerances::Resolution)
        return Point(KVRMmrSpherical, first.point);
      return Axial(KVRMmrRevolute, KVRMathLine(iFirst.point, iSecond.point), iFirst.point);
    case KVRMmrPlanar:
      // The axis goes through the centre, normal to the plane: centre (1,2,3) and plane z = 0 give
      // the line x = 1, y = 2.
      return Axial(KVRMmrRevolute, KVRMathLine(a.point, b.plane.GetNormal()), a.point);
    case KVRMmrCylindrical:
    case KVRMmrRevolute:
      if (OnLine(a.point, b.line))
        return Axial(KVRMmrRevolute, b.line, a.point);
      return Complex(first);
    default:
      return Complex(first);
    }
  case KVRMmrCylindrical:
    switch (b.cls) {
    case KVRMmrCylindrical:
      // This must come before the parallel test, which one shared axis would also pass: the three
      // points of the plane below would then lie on one line.
      if (SameLine(a.line, b.line))
        return Axial(KVRMmrCylindrical, first.line, first.point);
      if (Parallel(a.line.GetDirection(), b.line.GetDirection()))
        return Prismatic(
            KVRMathPlane(a.line.GetOrigin(), b.line.GetOrigin(), a.line.EvalPoint(1.0)),
            first.line);
      return Complex(first);
    case KVRMmrPlanar:
      // An axis parallel to the plane leaves translation along it. The axis along X through
      // (0,0,5) is projected on z = 0 to the line along X through (0,0,0).
      if (a.line.GetDirection().IsOrthogonal(b.plane.GetNormal()))
        return Prismatic(b.plane,
                         KVRMathLine(b.plane.Project(a.line.GetOrigin()), a.line.GetDirection()));
      if (Parallel(a.line.GetDirection(), b.plane.GetNormal()))
        return Axial(KVRMmrRevolute, a.line, Foot(a.line, b.plane));
      return Complex(first);
    case KVRMmrPrismatic:
      if (Parallel(a.line.GetDirection(), b.line.GetDirection()))
        return Prismatic(b.plane, a.line);
      return Complex(first);
    case KVRMmrRevolute:
      if (SameLine(a.line, b.line))
        return Axial(KVRMmrRevolute, b.line, b.point);
      return Complex(first);
    default:
      return Complex(first);
    }
  case KVRMmrPlanar:
    switch (b.cls) {
    case KVRMmrPlanar: {
      // The result is the plane midway, with the normal of the first. For z = 0 with origin
      // (3,4,0) and z = 10, p is (3,4,10) and the new origin (3,4,5).
      if (Parallel(a.plane.GetNormal(), b.plane.GetNormal())) {
        const KVRMathPoint& o = first.plane.GetOrigin();
        KVRMathPoint p = iSecond.plane.Project(o);
        KVRMathPoint mid((o.GetX() + p.GetX()) / 2, (o.GetY() + p.GetY()) / 2,
                         (o.GetZ() + p.GetZ()) / 2);
        KVRMathPlane plane = first.plane;
        plane.SetOrigin(mid);
        return Planar(plane);
      }
      // Parallel planes have returned above, so the two planes do meet in a line, which is the
      // direction of translation.
      KVRMathLine line;
      first.plane.Intersect(iSecond.plane, line);
      return Prismatic(first.plane, line);
    }
    case KVRMmrPrismatic:
      if (b.line.GetDirection().IsOrthogonal(a.plane.GetNormal()))
        return Prismatic(b.plane, b.line);
      return Complex(first);
    case KVRMmrRevolute:
      if (Parallel(b.line.GetDirection(), a.plane.GetNormal()))
        return Axial(KVRMmrRevolute, b.line, Foot(b.line, a.plane));
      return Complex(first);
    default:
      return Complex(first);
    }
  case KVRMmrPrismatic:
    if (b.cls == KVRMmrPrismatic && Parallel(a.line.GetDirection(), b.line.GetDirection()))
      return Prismatic(first.plane, first.line);
    // A prismatic element with a revolute one also ends here, whatever their position.
    return Complex(first);
  case KVRMmrRevolute:
    // With the class order above and complex gone, b can only be revolute here.
    if (SameLine(a.line, b.line))
      return Axial(KVRMmrRevolute, first.line, first.point);
    return Complex(first);
  default:
    return Complex(first);
  }
}

TTRSElement TTRSRules::Combine(const std::vector<TTRSElement>& iElements) {
  if (iElements.empty())
    return TTRSElement{};
  TTRSElement result = iElements.front();
  // The order matters: the planes z = 0, 10 and 20 give z = 5 after the first step and z = 12.5
  // after the second, not z = 10.
  for (std::size_t i = 1; i < iElements.size(); ++i)
    result = Combine(result, iElements[i]);
  return result;
}

} // namespace kvrhost
