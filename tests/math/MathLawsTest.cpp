// The laws of the stand-in's mathematics that callers rely on: parallel tests that accept
// opposite directions, angle ranges, unsigned plane distances, intersection answers,
// reflection detection, and points mapped with the translation while vectors are not.
#include "math/KVRMathTransformation.h"
#include "math/KVRTolerance.h"
#include "system/KVRError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares coordinate by coordinate within an absolute 1e-9, so expected values can be written as
// round numbers. The checks are non-fatal: a wrong point is reported and the calling test runs on.
void ExpectPoint(const KVRMathPoint& iActual, double iX, double iY, double iZ) {
  EXPECT_NEAR(iActual.GetX(), iX, 1e-9);
  EXPECT_NEAR(iActual.GetY(), iY, 1e-9);
  EXPECT_NEAR(iActual.GetZ(), iZ, 1e-9);
}

// Same bound as ExpectPoint. It also takes a KVRMathDirection, which binds to the vector
// reference, so directions need no helper of their own.
void ExpectVector(const KVRMathVector& iActual, double iX, double iY, double iZ) {
  EXPECT_NEAR(iActual.GetX(), iX, 1e-9);
  EXPECT_NEAR(iActual.GetY(), iY, 1e-9);
  EXPECT_NEAR(iActual.GetZ(), iZ, 1e-9);
}

} // namespace

TEST(MathVector, ParallelAcceptsOppositeDirectionsAndZero) {
  const KVRMathVector x(2.0, 0.0, 0.0);
  EXPECT_TRUE(x.IsParallel(KVRMathVector(-5.0, 0.0, 0.0)));
  // The two slopes bracket the angular tolerance. With x along the first axis, a tilt of about
  // 1e-6 radians still counts as parallel, while one of about 1e-2 does not.
  EXPECT_TRUE(x.IsParallel(KVRMathVector(1.0, 1e-6, 0.0)));
  EXPECT_FALSE(x.IsParallel(KVRMathVector(1.0, 1e-2, 0.0)));
  // The zero vector has no direction and is accepted as parallel here and as orthogonal below, so
  // a caller that needs a real direction must test for zero itself.
  EXPECT_TRUE(x.IsParallel(KVRMathVector()));
  EXPECT_TRUE(x.IsOrthogonal(KVRMathVector(0.0, -3.0, 0.0)));
  EXPECT_FALSE(x.IsOrthogonal(KVRMathVector(1.0, 1.0, 0.0)));
  EXPECT_TRUE(x.IsOrthogonal(KVRMathVector()));
}

// Normalizing a zero vector falls back to (1, 0, 0) instead of dividing by a zero length, and
// building a KVRMathDirection from zeros follows the same rule. An ordinary input is divided by
// its norm: (0, 3, 4) has norm 5 and gives (0, 0.6, 0.8).
TEST(MathVector, NormalizingZeroGivesFirstAxis) {
  KVRMathVector zero;
  zero.Normalize();
  ExpectVector(zero, 1.0, 0.0, 0.0);
  ExpectVector(KVRMathDirection(0.0, 0.0, 0.0), 1.0, 0.0, 0.0);
  ExpectVector(KVRMathDirection(0.0, 3.0, 4.0), 0.0, 0.6, 0.8);
}

TEST(MathVector, AnglesStayInTheirRanges) {
  const KVRMathVector x(1.0, 0.0, 0.0), z(0.0, 0.0, 1.0);
  // Each row holds one target and its two angles from x: the unsigned one, which lies in 0 to π,
  // and the turn about z, which lies in 0 up to but excluding 2π. The target (0, -1, 0) separates
  // them, with π/2 unsigned but 3π/2 about z.
  struct Case {
    KVRMathVector to;
    double unsignedAngle;
    double aboutZ;
  };
  // Smaller than the 1e-12 used in the comparisons, so for the last row EXPECT_NEAR alone would
  // accept a result rounded up to 2π. The strict EXPECT_LT is what rejects it, and a result
  // wrapped to 0 fails EXPECT_NEAR.
  const double tiny = 1e-13;
  const Case cases[] = {
      {KVRMathVector(1.0, 0.0, 0.0), 0.0, 0.0},
      {KVRMathVector(0.0, 1.0, 0.0), KVRPIBY2, KVRPIBY2},
      {KVRMathVector(-1.0, 0.0, 0.0), KVRPI, KVRPI},
      {KVRMathVector(0.0, -1.0, 0.0), KVRPIBY2, 3.0 * KVRPIBY2},
      // A turn just short of the full circle stays below 2π.
      {KVRMathVector(1.0, -tiny, 0.0), tiny, KVR2PI - tiny},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(x.GetAngleTo(c.to), c.unsignedAngle, 1e-12);
    const double about = x.GetAngleTo(c.to, z);
    EXPECT_GE(about, 0.0);
    EXPECT_LT(about, KVR2PI);
    EXPECT_NEAR(about, c.aboutZ, 1e-12);
  }
  // About the opposite axis the turn goes the other way.
  EXPECT_NEAR(x.GetAngleTo(KVRMathVector(0.0, 1.0, 0.0), -z), 3.0 * KVRPIBY2, 1e-12);
  // A zero target has no angle; the answer is exactly 0, hence EXPECT_EQ with no tolerance.
  EXPECT_EQ(x.GetAngleTo(KVRMathVector()), 0.0);
}

TEST(MathPlane, DirectionsAreOrthonormalAndRightHanded) {
  // The directions run from the first point to the other two: (2, 0, 0) and (0, 0, 3). Their cross
  // product points along (0, -1, 0), so swapping the last two points would flip the normal.
  const KVRMathPlane fromPoints(KVRMathPoint(1, 1, 1), KVRMathPoint(3, 1, 1),
                                KVRMathPoint(1, 1, 4));
  ExpectVector(fromPoints.GetNormal(), 0.0, -1.0, 0.0);
  // The last two planes are degenerate: one has a zero first direction, the other two parallel
  // directions. Neither pair spans a plane, yet the constructor must still end up with a usable
  // frame.
  const KVRMathPlane planes[] = {
      fromPoints, KVRMathPlane(KVRMathPoint(), KVRMathVector(1, 2, 3)),
      KVRMathPlane(KVRMathPoint(), KVRMathVector(0, 0, 0), KVRMathVector(0, 1, 0)),
      KVRMathPlane(KVRMathPoint(), KVRMathVector(2, 0, 0), KVRMathVector(4, 0, 0))};
  for (const KVRMathPlane& plane : planes) {
    KVRMathVector d1, d2;
    plane.GetDirections(d1, d2);
    EXPECT_NEAR(d1.Norm(), 1.0, 1e-12);
    EXPECT_NEAR(d2.Norm(), 1.0, 1e-12);
    EXPECT_NEAR(d1 * d2, 0.0, 1e-12);
    // Unit length and orthogonality would also hold for a left-handed pair. Comparing d1 ^ d2 with
    // the normal fixes the order of the two directions.
    const KVRMathVector cross = d1 ^ d2;
    ExpectVector(cross, plane.GetNormal().GetX(), plane.GetNormal().GetY(),
                 plane.GetNormal().GetZ());
  }
}

TEST(MathPlane, DistanceIsUnsignedAndProjectionLiesOnThePlane) {
  const KVRMathPlane plane(KVRMathPoint(0, 0, 5), KVRMathVector(0, 0, 1));
  // The points lie 3 above and 3 below z = 5 and both give +3, so the side of the plane can't be
  // read from the distance.
  EXPECT_DOUBLE_EQ(plane.DistanceTo(KVRMathPoint(1, 2, 8)), 3.0);
  EXPECT_DOUBLE_EQ(plane.DistanceTo(KVRMathPoint(1, 2, 2)), 3.0);
  ExpectPoint(plane.Project(KVRMathPoint(1, 2, -7)), 1, 2, 5);
}

TEST(MathPlane, IntersectionsAnswerOnePointParallelOrCoincident) {
  const KVRMathPlane plane(KVRMathPoint(0, 0, 5), KVRMathVector(0, 0, 1));
  KVRMathPoint point;
  // The return value tells the cases apart: 1 for a single point, 0 for a parallel line off the
  // plane, 2 for a line lying in it.
  EXPECT_EQ(plane.Intersect(KVRMathLine(KVRMathPoint(1, 1, 0), KVRMathVector(0, 0, 2)), point), 1);
  ExpectPoint(point, 1, 1, 5);
  // Stays at the origin through both calls below, which shows that the output point is written
  // only when the answer is 1.
  KVRMathPoint untouched;
  EXPECT_EQ(plane.Intersect(KVRMathLine(KVRMathPoint(0, 0, 1), KVRMathVector(1, 0, 0)), untouched),
            0);
  EXPECT_EQ(plane.Intersect(KVRMathLine(KVRMathPoint(0, 0, 5), KVRMathVector(1, 1, 0)), untouched),
            2);
  ExpectPoint(untouched, 0, 0, 0);

  KVRMathLine line;
  const KVRMathPlane wall(KVRMathPoint(2, 0, 0), KVRMathVector(1, 0, 0));
  // Fatal on failure, since the lines below read the line this call fills in. The planes z = 5 and
  // x = 2 meet along y. The origin may be anywhere on that line and the direction may have either
  // sign, so the checks use distances and IsParallel.
  ASSERT_EQ(plane.Intersect(wall, line), 1);
  EXPECT_NEAR(plane.DistanceTo(line.GetOrigin()), 0.0, 1e-12);
  EXPECT_NEAR(wall.DistanceTo(line.GetOrigin()), 0.0, 1e-12);
  EXPECT_TRUE(line.GetDirection().IsParallel(KVRMathVector(0, 1, 0)));
  // Opposite normals do not matter: z = 9 is parallel and apart, giving 0, while the plane through
  // (7, 7, 5) is z = 5 again, giving 2.
  EXPECT_EQ(plane.Intersect(KVRMathPlane(KVRMathPoint(0, 0, 9), KVRMathVector(0, 0, -1)), line), 0);
  EXPECT_EQ(plane.Intersect(KVRMathPlane(KVRMathPoint(7, 7, 5), KVRMathVector(0, 0, -1)), line), 2);
}

TEST(MathLine, DistanceDiagnosticsAndIntersection) {
  const KVRMathLine x(KVRMathPoint(0, 0, 0), KVRMathVector(1, 0, 0));
  // The diagnostic is 0 for parallel lines apart, 2 for coincident lines and 1 for lines that are
  // not parallel. The last case is skew: the lines pass 2 apart without meeting, and the
  // diagnostic is still 1.
  struct Case {
    KVRMathLine other;
    int diagnostic;
    double distance;
  };
  const Case cases[] = {
      {KVRMathLine(KVRMathPoint(0, 3, 0), KVRMathVector(-2, 0, 0)), 0, 3.0},
      {KVRMathLine(KVRMathPoint(5, 0, 0), KVRMathVector(-1, 0, 0)), 2, 0.0},
      {KVRMathLine(KVRMathPoint(4, 0, 2), KVRMathVector(0, 1, 0)), 1, 2.0},
  };
  for (const Case& c : cases) {
    int diagnostic = -1;
    EXPECT_NEAR(x.DistanceTo(c.other, diagnostic), c.distance, 1e-12);
    EXPECT_EQ(diagnostic, c.diagnostic);
  }
  KVRMathPoint point;
  // The lines miss each other by 0.005 and still count as meeting. The point returned lies on x,
  // the line the method is called on, because a midpoint would have z = 0.0025 and fail
  // ExpectPoint.
  EXPECT_EQ(x.Intersect(KVRMathLine(KVRMathPoint(4, -1, 0.005), KVRMathVector(0, 1, 0)), point), 1);
  ExpectPoint(point, 4, 0, 0);
  KVRMathPoint untouched(9, 9, 9);
  EXPECT_EQ(x.Intersect(KVRMathLine(KVRMathPoint(4, -1, 0.5), KVRMathVector(0, 1, 0)), untouched),
            0);
  // Here 2 means parallel even though the lines are 1 apart, unlike the plane intersections, where
  // parallel and apart gives 0.
  EXPECT_EQ(x.Intersect(KVRMathLine(KVRMathPoint(0, 1, 0), KVRMathVector(3, 0, 0)), untouched), 2);
  // These lines do cross, but at x = 4e13. A crossing that far out is answered as none.
  EXPECT_EQ(x.Intersect(KVRMathLine(KVRMathPoint(4e13, -1, 0), KVRMathVector(0, 1, 0)), untouched),
            0);
  ExpectPoint(untouched, 9, 9, 9);
  ExpectPoint(x.Project(KVRMathPoint(3, 4, 5)), 3, 0, 0);
  // A line built with a zero vector acts as its origin alone: whatever is projected lands on (1,
  // 1, 1).
  ExpectPoint(KVRMathLine(KVRMathPoint(1, 1, 1), KVRMathVector()).Project(KVRMathPoint(3, 4, 5)), 1,
              1, 1);
}

TEST(MathTransformation, PointsMoveWithTheTranslationVectorsDoNot) {
  // The first nine values are the matrix row by row and the last three the translation. This
  // matrix is a quarter turn about z that takes x to y, so (1, 0, 0) turns to (0, 1, 0) and then
  // moves to (10, 21, 30).
  const double coef[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 10, 20, 30};
  const KVRMathTransformation t(coef);
  ExpectPoint(t * KVRMathPoint(1, 0, 0), 10, 21, 30);
  ExpectVector(t * KVRMathVector(1, 0, 0), 0, 1, 0);
  // The direction is normalized when built, so (2, 0, 0) gives the same image as the unit vector
  // above.
  ExpectVector(t * KVRMathDirection(2, 0, 0), 0, 1, 0);
  double back[12];
  t.GetCoef(back);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(back[i], coef[i]);
  EXPECT_FALSE(t.IsIdentity());
  EXPECT_FALSE(t.IsReflection());
  EXPECT_TRUE(KVRMathTransformation().IsIdentity());
  // Composition applies the right-hand transformation first.
  const KVRMathTransformation shift(KVRMathVector(1, 0, 0));
  // Worked through from the origin: shift gives (1, 0, 0) and t takes that to (10, 21, 30). In the
  // other order t gives (10, 20, 30) and shift adds 1 on x.
  ExpectPoint((t * shift) * KVRMathPoint(0, 0, 0), 10, 21, 30);
  ExpectPoint((shift * t) * KVRMathPoint(0, 0, 0), 11, 20, 30);
}

TEST(MathTransformation, ReflectionIsDetectedAndMirrorsPlanesConsistently) {
  const KVRMathPlane mirror(KVRMathPoint(5, 0, 0), KVRMathVector(1, 0, 0));
  const KVRMathTransformation reflection(mirror);
  EXPECT_TRUE(reflection.IsReflection());
  EXPECT_FALSE((reflection * reflection).IsReflection());
  EXPECT_TRUE((reflection * reflection).IsIdentity(1e-12));
  // The mirror x = 5 sends x to 10 - x, so 1 becomes 9. For the vector below only the sign of x
  // changes, with no offset of 10.
  ExpectPoint(reflection * KVRMathPoint(1, 2, 3), 9, 2, 3);
  ExpectVector(reflection * KVRMathVector(1, 2, 3), -1, 2, 3);

  // A mirrored plane keeps its normal as the mirror of the source normal, and stays
  // right-handed: its directions are the mirrored ones, exchanged.
  const KVRMathPlane right(KVRMathPoint(2, 0, 0), KVRMathVector(0, 1, 0), KVRMathVector(0, 0, 1));
  const KVRMathPlane image = reflection * right;
  ExpectPoint(image.GetOrigin(), 8, 0, 0);
  ExpectVector(image.GetNormal(), -1, 0, 0);
  // The mirror leaves y and z as they are, and y ^ z is +x, against the mirrored normal -x.
  // Exchanging them gives z ^ y = -x, which agrees with it.
  ExpectVector(image.GetFirstDirection(), 0, 0, 1);
  ExpectVector(image.GetSecondDirection(), 0, 1, 0);
  const KVRMathPlane turned = KVRMathTransformation(KVRMathVector(0, 0, 1)) * right;
  ExpectVector(turned.GetNormal(), 1, 0, 0);
}

TEST(MathTransformation, AxisSystemToDefaultGivesLocalCoordinates) {
  // The local x axis runs along global y, and local y along global -x. The point (1, 5, 3) is (0,
  // 3, 0) from the origin, so its local coordinates are (3, 0, 0).
  const KVRMathAxis local(KVRMathPoint(1, 2, 3), KVRMathVector(0, 1, 0), KVRMathVector(-1, 0, 0),
                          KVRMathVector(0, 0, 1));
  const KVRMathTransformation toLocal(local, KVRMathAxis());
  ExpectPoint(toLocal * KVRMathPoint(1, 5, 3), 3, 0, 0);
  ExpectPoint(toLocal * KVRMathPoint(0, 2, 4), 0, 1, 1);
  // Swapping the two axis systems gives the inverse, so the round trip returns the starting point.
  const KVRMathTransformation fromLocal(KVRMathAxis(), local);
  ExpectPoint(fromLocal * (toLocal * KVRMathPoint(7, -4, 2)), 7, -4, 2);
  // The first two axes are parallel, so the system spans no space and has no inverse. The
  // constructor throws instead of producing meaningless coefficients.
  const KVRMathAxis flat(KVRMathPoint(), KVRMathVector(1, 0, 0), KVRMathVector(2, 0, 0),
                         KVRMathVector(0, 0, 1));
  EXPECT_THROW(KVRMathTransformation(flat, KVRMathAxis()), KVRError);
}

TEST(MathBox, EmptyBoxesLimitsAndCircles) {
  KVRMathBox box;
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(box.GetVolume(), 0.0);
  // The first point added to an empty box sets all its limits. After the second the sides are 2, 2
  // and 3, hence the volume of 12.
  box.AddPoint(KVRMathPoint(1, 2, 3));
  box.AddPoint(KVRMathPoint(-1, 4, 0));
  double xMin, xMax, yMin, yMax, zMin, zMax;
  box.GetLimits(xMin, xMax, yMin, yMax, zMin, zMax);
  EXPECT_EQ(xMin, -1.0);
  EXPECT_EQ(xMax, 1.0);
  EXPECT_EQ(yMin, 2.0);
  EXPECT_EQ(zMax, 3.0);
  EXPECT_DOUBLE_EQ(box.GetVolume(), 12.0);
  // A circle tilted about x reaches r·cos on y and r·sin on z.
  const double angle = KVRPI / 6.0;
  // The normal is tilted by 30 degrees from z towards y. With radius 2 the full extents are 4 on
  // x, about 3.46 on y and 2 on z, tighter than a cube of side 4 around the circle.
  const KVRMathCircle circle(
      KVRMathPlane(KVRMathPoint(0, 0, 0), KVRMathVector(0, std::sin(angle), std::cos(angle))), 2.0);
  const KVRMathVector extents = circle.GetBox().GetExtents();
  ExpectVector(extents, 4.0, 4.0 * std::cos(angle), 4.0 * std::sin(angle));
  EXPECT_DOUBLE_EQ(KVRGetDefaultTolerance().GetResolution(), 0.001);
}
