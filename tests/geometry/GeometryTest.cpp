// The stand-in's geometry as the builder makes it: the bracket's cells and adjacency, holes and
// patterns, the other surface kinds, and copies whose centres, normals, directions and boxes
// are really transformed.
#include "feature/Document.h"
#include "feature/KVRILinkableObject.h"
#include "fixture/GeometryBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/KVRCircle.h"
#include "geometry/KVRCone.h"
#include "geometry/KVRCylinder.h"
#include "geometry/KVRGeometry.h"
#include "geometry/KVRLine.h"
#include "geometry/KVRSphere.h"
#include "geometry/KVRTorus.h"
#include "geometry/PlaneSurface.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace kvrhost;

namespace {

// Builds small solids with known dimensions and compares the resulting cells with coordinates
// worked out by hand. Most tests start from the fixture's bracket, change it through a
// GeometryBuilder and read it back through the cell, surface and curve interfaces. Copies go into
// a second container, and a CellMap ties source cells to their targets, which ExpectMapped then
// compares pair by pair. The last two tests take bodies out of their container and check what the
// remaining cells still answer.
constexpr double kTol = 1e-9;

// Compares by distance, so the tolerance bounds the whole deviation and not each coordinate by
// itself.
void ExpectPoint(const KVRMathPoint& iActual, const KVRMathPoint& iExpected) {
  EXPECT_LE(iActual.DistanceTo(iExpected), kTol)
      << "(" << iActual.GetX() << ", " << iActual.GetY() << ", " << iActual.GetZ() << ") vs ("
      << iExpected.GetX() << ", " << iExpected.GetY() << ", " << iExpected.GetZ() << ")";
}

void ExpectVector(const KVRMathVector& iActual, const KVRMathVector& iExpected) {
  EXPECT_LE((iActual - iExpected).Norm(), kTol)
      << "(" << iActual.GetX() << ", " << iActual.GetY() << ", " << iActual.GetZ() << ")";
}

// A face whose surface is not planar gives a default vector instead of a crash on an empty handle.
KVRMathVector NormalOf(Face* iFace) {
  KVRPlane_var plane = iFace->GetSurface();
  return plane ? plane->GetNormal() : KVRMathVector();
}

// These lists count from 1, unlike the vector that is returned, so the loop runs up to and
// including Size(). The order is kept, which lets callers check order and content in one
// comparison.
std::vector<std::string> Names(const KVRListPtrKVRCell& iCells) {
  std::vector<std::string> names;
  for (int i = 1; i <= iCells.Size(); ++i)
    names.push_back(Cell::Of(iCells[i])->Name());
  return names;
}

// Each test gets its own container, so tags, numbers and hole names start afresh. Builder() makes
// a new builder on that container at every call; hole numbering still carries on between calls, so
// it cannot depend on one builder being kept.
class BuiltGeometry : public ::testing::Test {
protected:
  BuiltGeometry() { _container.Attach(new GeometricContainer); }

  // The bracket of most tests: 60 × 40 × 10 from (0, 0, 0).
  Body* Bracket() { return Builder().PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0)); }
  GeometryBuilder Builder() { return GeometryBuilder(*_container); }

  KVRHandler<GeometricContainer> _container;
};

} // namespace

TEST_F(BuiltGeometry, BracketHasNamedFacesLinesAndVerticesInStableOrder) {
  Body* body = Bracket();
  ASSERT_TRUE(body);
  KVRListPtrKVRCell all, faces, edges, vertices;
  // -1 asks for cells of all dimensions, while 2, 1 and 0 select faces, edges and vertices. The
  // full list must be these three in that order: 6 + 12 + 8 = 26.
  body->GetCells(-1, all);
  body->GetCells(2, faces);
  body->GetCells(1, edges);
  body->GetCells(0, vertices);
  ASSERT_EQ(faces.Size(), 6);
  ASSERT_EQ(edges.Size(), 12);
  ASSERT_EQ(vertices.Size(), 8);
  ASSERT_EQ(all.Size(), 26);
  EXPECT_EQ(Names(faces),
            (std::vector<std::string>{"Top", "Bottom", "Front", "Back", "Left", "Right"}));
  for (int i = 1; i <= 6; ++i)
    EXPECT_TRUE(all[i] == faces[i]);
  for (int i = 1; i <= 12; ++i) {
    // Edges follow the six faces, so edge 1 is entry 7 of the full list; vertices follow both, so
    // vertex 1 is entry 19.
    EXPECT_TRUE(all[6 + i] == edges[i]);
    EXPECT_TRUE(KVRLine_var(edges[i]->GetGeometry()));
  }
  for (int i = 1; i <= 8; ++i)
    EXPECT_TRUE(all[18 + i] == vertices[i]);
  EXPECT_EQ(body->GetDimension(), 3);
  EXPECT_TRUE(faces[1]->IsAKindOf("KVRSolFsur"));
  EXPECT_TRUE(faces[1]->IsAKindOf("KVRCell"));
  EXPECT_STREQ(faces[1]->IsA(), "KVRFace");

  // Every cell is tagged, and the container finds it by its tag.
  std::set<unsigned long> tags;
  for (int i = 1; i <= all.Size(); ++i) {
    Cell* cell = Cell::Of(all[i]);
    ASSERT_NE(cell->Tag(), 0u);
    tags.insert(cell->Tag());
    const KVRBaseUnknown_var byTag = _container->GetObjectFromTag(cell->Tag(), 0);
    EXPECT_TRUE(KVRComCmp(byTag, all[i]));
    // The second argument selects what is searched: a cell's tag finds nothing among bodies, and
    // the body's own tag is looked up with the body flag below.
    EXPECT_FALSE(_container->GetObjectFromTag(cell->Tag(), KVRZKBSearchBodies));
    const KVRCell_var byNumber = body->GetCell(cell->Number());
    EXPECT_TRUE(KVRComCmp(byNumber, all[i]));
  }
  EXPECT_EQ(tags.size(), 26u);
  const KVRBaseUnknown_var found = _container->GetObjectFromTag(body->Tag(), KVRZKBSearchBodies);
  // KVRComCmp is given an interface pointer, so the implementation pointer is converted first.
  KVRBody* bodyInterface = body;
  EXPECT_TRUE(KVRComCmp(found, bodyInterface));
  // Cell numbers run from 1 to 26 here; the values just outside that range give an empty handle.
  EXPECT_FALSE(body->GetCell(0));
  EXPECT_FALSE(body->GetCell(27));
}

TEST_F(BuiltGeometry, BracketFacesPointOutwardAndKnowTheirNeighbours) {
  Body* body = Bracket();
  ASSERT_TRUE(body);
  struct Row {
    const char* name;
    KVRMathVector normal;
    KVRMathPoint centre;
    const char* opposite;
  };
  const Row rows[] = {
      {"Top", {0, 0, 1}, {30, 20, 10}, "Bottom"}, {"Bottom", {0, 0, -1}, {30, 20, 0}, "Top"},
      {"Front", {0, -1, 0}, {30, 0, 5}, "Back"},  {"Back", {0, 1, 0}, {30, 40, 5}, "Front"},
      {"Left", {-1, 0, 0}, {0, 20, 5}, "Right"},  {"Right", {1, 0, 0}, {60, 20, 5}, "Left"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Face* face = body->FindFace(row.name);
    ASSERT_TRUE(face);
    ExpectVector(NormalOf(face), row.normal);
    ExpectPoint(face->GetCenter(), row.centre);
    KVRListPtrKVRCell edges, corners, neighbours;
    face->GetBoundingCells(edges);
    face->GetBoundingCells(corners, 0);
    face->GetNeighbours(neighbours);
    EXPECT_EQ(edges.Size(), 4);
    EXPECT_EQ(corners.Size(), 4);
    // Of the six faces, a face touches all but itself and the opposite one, which leaves four.
    ASSERT_EQ(neighbours.Size(), 4);
    for (const std::string& name : Names(neighbours))
      EXPECT_NE(name, row.opposite);
    // The face's box is flat across its normal.
    const KVRMathVector extents = face->GetBoundingBox().GetExtents();
    // The dot product picks out the extent along the normal: for Top, (60, 40, 0) times (0, 0, 1)
    // is 0.
    EXPECT_NEAR(extents * row.normal, 0.0, kTol);
  }
  Face* top = body->FindFace("Top");
  Face* front = body->FindFace("Front");
  KVRListPtrKVRCell common;
  // Top and Front also share the two end vertices of their edge, yet -1 yields the edge alone. Its
  // centre is halfway from (0, 0, 10) to (60, 0, 10).
  top->GetCommonBorder(front, -1, common);
  ASSERT_EQ(common.Size(), 1);
  KVRCell_var edge = common[1];
  ExpectPoint(edge->GetCenter(), KVRMathPoint(30, 0, 10));
  KVRMathBox box = edge->GetBoundingBox();
  ExpectVector(box.GetExtents(), KVRMathVector(60, 0, 0));
  KVRListPtrKVRCell sides;
  edge->GetBoundedCells(sides);
  EXPECT_EQ(Names(sides), (std::vector<std::string>{"Top", "Front"}));
  const KVRCell_var across = top->GetNeighbour(edge, body);
  KVRFace* frontInterface = front;
  EXPECT_TRUE(KVRComCmp(across, frontInterface));
  // The neighbour across an edge is asked for within a body, so without one there is no answer.
  EXPECT_FALSE(top->GetNeighbour(edge, nullptr));
  KVRVertex_var start, end;
  KVREdge_var(edge)->GetVertices(start, end);
  ASSERT_TRUE(start && end);
  EXPECT_NEAR(start->GetCenter().DistanceTo(end->GetCenter()), 60.0, kTol);
  KVRListPtrKVRCell noCorner;
  // Dimension 0 asks for shared vertices; the two faces are 10 apart and have none.
  top->GetCommonBorder(body->FindFace("Bottom"), 0, noCorner);
  EXPECT_EQ(noCorner.Size(), 0);
}

TEST_F(BuiltGeometry, BuilderRefusesWhatItCannotBuild) {
  EXPECT_FALSE(Builder().PrismaticBracket({0, 40, 10}, KVRMathPoint()));
  Body* body = Bracket();
  Face* top = body->FindFace("Top");
  // The position lies on the face, which is 60 wide, so 70 is off it. The next two calls fail on a
  // zero diameter and on a missing face.
  EXPECT_FALSE(Builder().Hole(top, {70, 20}, {10, Through}));
  EXPECT_FALSE(Builder().Hole(top, {30, 20}, {0, Through}));
  EXPECT_FALSE(Builder().Hole(nullptr, {30, 20}, {10, Through}));
  HoleCells hole = Builder().Hole(top, {30, 20}, {10, Through});
  ASSERT_TRUE(hole);
  // A hole needs a planar face to start from, and the wall of another hole is a cylinder.
  EXPECT_FALSE(Builder().Hole(hole.wall, {0, 0}, {2, Through}));
  EXPECT_FALSE(Builder().SphereFace(body, KVRMathPoint(), -1));
  // The minor radius 3 exceeds the major radius 2. The free face after it is refused because its
  // rows hold two points and one.
  EXPECT_FALSE(Builder().TorusFace(body, KVRMathLine(), 2, 3));
  EXPECT_FALSE(Builder().FreeFace(
      body, {{KVRMathPoint(0, 0, 0), KVRMathPoint(1, 0, 0)}, {KVRMathPoint(0, 1, 0)}}));
  // A body of another container is not this builder's to change.
  KVRHandler<GeometricContainer> other;
  other.Attach(new GeometricContainer);
  EXPECT_FALSE(Builder().SphereFace(other->NewBody(), KVRMathPoint(), 1));
  // Six bracket faces and the one hole wall: the refused calls left no partial face on the body.
  EXPECT_EQ(body->Faces().size(), 7u);
}

TEST_F(BuiltGeometry, ThroughHoleJoinsTopAndBottomBlindHoleStopsAtItsDepth) {
  Body* body = Bracket();
  Face* top = body->FindFace("Top");
  // The first number is the diameter, hence the radius of 5 below. The axis starts on the entry
  // face and points into the material, and the wall's centre lies halfway along it, at z = 5.
  HoleCells through = Builder().Hole(top, {30, 20}, {10, Through});
  ASSERT_TRUE(through);
  EXPECT_EQ(through.wall->Name(), "Hole.1");
  KVRCylinder_var cylinder = through.wall->GetSurface();
  ASSERT_TRUE(cylinder);
  EXPECT_DOUBLE_EQ(cylinder->GetRadius(), 5.0);
  ExpectPoint(cylinder->GetAxis().GetOrigin(), KVRMathPoint(30, 20, 10));
  ExpectVector(cylinder->GetAxis().GetDirection(), KVRMathVector(0, 0, -1));
  ExpectPoint(through.wall->GetCenter(), KVRMathPoint(30, 20, 5));
  EXPECT_TRUE(through.wall->GetBoundingBox().IsEqual(
      KVRMathBox(KVRMathPoint(25, 15, 0), KVRMathPoint(35, 25, 10)), kTol));
  KVRListPtrKVRCell wallEdges, neighbours;
  through.wall->GetBoundingCells(wallEdges);
  ASSERT_EQ(wallEdges.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    KVRCircle_var circle = wallEdges[i]->GetGeometry();
    ASSERT_TRUE(circle);
    EXPECT_DOUBLE_EQ(circle->GetRadius(), 5.0);
    // The caller owns the math form it is handed, so the unique_ptr has to delete it.
    std::unique_ptr<KVRMathCurve> form(circle->GetMathForm());
    EXPECT_STREQ(form->ClassName(), "KVRMathCircle");
  }
  ExpectPoint(through.entry->GetCenter(), KVRMathPoint(30, 20, 10));
  ExpectPoint(through.exit->GetCenter(), KVRMathPoint(30, 20, 0));
  through.wall->GetNeighbours(neighbours);
  EXPECT_EQ(Names(neighbours), (std::vector<std::string>{"Top", "Bottom"}));
  KVRListPtrKVRCell topEdges;
  top->GetBoundingCells(topEdges);
  // The entry circle joins the four outer edges as a further boundary of Top.
  EXPECT_EQ(topEdges.Size(), 5);
  KVRVertex_var start, end;
  through.entry->GetVertices(start, end);
  ASSERT_TRUE(start);
  // A full circle is closed at a single vertex, which is both its start and its end and lies on
  // the circle, one radius from the centre.
  EXPECT_TRUE(start == end);
  EXPECT_NEAR(start->GetCenter().DistanceTo(through.entry->GetCenter()), 5.0, kTol);

  // On Front the position (10, 5) is the point (10, 0, 5). The depth of 15 runs inward along +y,
  // which puts the far circle at (10, 15, 5).
  HoleCells blind = Builder().Hole(body->FindFace("Front"), {10, 5}, {4, 15});
  ASSERT_TRUE(blind);
  EXPECT_EQ(blind.wall->Name(), "Hole.2");
  ExpectPoint(blind.exit->GetCenter(), KVRMathPoint(10, 15, 5));
  KVRListPtrKVRCell bounded;
  blind.exit->GetBoundedCells(bounded);
  // The far circle of a blind hole bounds just the wall; no floor face is made there.
  EXPECT_EQ(bounded.Size(), 1);
}

TEST_F(BuiltGeometry, HolePatternsPlaceTheirItemsInCreationOrder) {
  Body* body = Bracket();
  Face* top = body->FindFace("Top");
  struct Case {
    const char* name;
    std::vector<HoleCells> holes;
    std::vector<KVRMathPoint> centres;
  };
  GeometryBuilder b = Builder();
  // The initialisers run in the order written, so the patterns are drilled one after another and
  // share one numbering: 4 + 3 + 4 = 11 holes. Rectangular steps by 40 along x before it steps by
  // 20 along y. Circular sets its holes at radius 8 around (30, 20), starting at +x and turning
  // towards +y. Reordering these rows would change the name checked below.
  const Case cases[] = {
      {"rectangular",
       b.HolePattern(top, {10, 10}, {4, Through}, Rectangular{2, 2, 40, 20}),
       {{10, 10, 10}, {50, 10, 10}, {10, 30, 10}, {50, 30, 10}}},
      {"linear",
       b.HolePattern(top, {10, 5}, {2, 3}, Linear{3, 20}),
       {{10, 5, 10}, {30, 5, 10}, {50, 5, 10}}},
      {"circular",
       b.HolePattern(top, {30, 20}, {2, 3}, Circular{4, 8}),
       {{38, 20, 10}, {30, 28, 10}, {22, 20, 10}, {30, 12, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.holes.size(), c.centres.size());
    for (std::size_t i = 0; i < c.holes.size(); ++i)
      ExpectPoint(c.holes[i].entry->GetCenter(), c.centres[i]);
  }
  EXPECT_EQ(cases[2].holes.back().wall->Name(), "Hole.11");
  // A pattern that runs off the face stops at its last hole on it.
  EXPECT_EQ(b.HolePattern(top, {10, 20}, {2, 3}, Linear{5, 20}).size(), 3u);
}

TEST_F(BuiltGeometry, EachSurfaceKindAnswersItsInterfaceAndBox) {
  Body* body = Bracket();
  GeometryBuilder b = Builder();
  // A boss grows outward, so its axis has the direction opposite to that of a hole in Top. With a
  // height of 6 on a face at z = 10, its far circle is at z = 16.
  HoleCells boss = b.Boss(body->FindFace("Top"), {30, 20}, 8, 6);
  ASSERT_TRUE(boss);
  ExpectVector(KVRCylinder_var(boss.wall->GetSurface())->GetAxis().GetDirection(),
               KVRMathVector(0, 0, 1));
  ExpectPoint(boss.exit->GetCenter(), KVRMathPoint(30, 20, 16));

  Face* sphere = b.SphereFace(body, KVRMathPoint(1, 2, 3), 4);
  ASSERT_TRUE(sphere);
  EXPECT_TRUE(KVRSphere_var(sphere->GetSurface()));
  EXPECT_TRUE(sphere->GetBoundingBox().IsEqual(
      KVRMathBox(KVRMathPoint(-3, -2, -1), KVRMathPoint(5, 6, 7)), kTol));

  // Radius 1 at the start, a half angle of 45 degrees and a height of 2 give an end radius of 1 +
  // 2 = 3 and an apex 1 below the start. The axis vector has length 2, but the box still ends at z
  // = 2, so that length does not scale the height.
  HoleCells cone =
      b.ConeFace(body, KVRMathLine(KVRMathPoint(0, 0, 0), KVRMathVector(0, 0, 2)), 1, KVRPI / 4, 2);
  ASSERT_TRUE(cone);
  KVRCone_var coneSurface = cone.wall->GetSurface();
  ASSERT_TRUE(coneSurface);
  ExpectPoint(coneSurface->GetApex(), KVRMathPoint(0, 0, -1));
  EXPECT_DOUBLE_EQ(KVRCircle_var(cone.exit->GetGeometry())->GetRadius(), 3.0);
  EXPECT_TRUE(cone.wall->GetBoundingBox().IsEqual(
      KVRMathBox(KVRMathPoint(-3, -3, 0), KVRMathPoint(3, 3, 2)), kTol));

  // Across the axis the torus reaches 5 + 1 = 6, and along it just the minor radius of 1, so the
  // box is thin in x.
  Face* torus = b.TorusFace(body, KVRMathLine(KVRMathPoint(0, 0, 0), KVRMathVector(1, 0, 0)), 5, 1);
  ASSERT_TRUE(torus);
  EXPECT_DOUBLE_EQ(KVRTorus_var(torus->GetSurface())->GetMinorRadius(), 1.0);
  EXPECT_TRUE(torus->GetBoundingBox().IsEqual(
      KVRMathBox(KVRMathPoint(-1, -6, -6), KVRMathPoint(1, 6, 6)), kTol));

  Face* free =
      b.FreeFace(body, {{KVRMathPoint(0, 0, 0), KVRMathPoint(1, 0, 1), KVRMathPoint(2, 0, 0)},
                        {KVRMathPoint(0, 1, 0), KVRMathPoint(1, 1, 3), KVRMathPoint(2, 1, 0)}});
  ASSERT_TRUE(free);
  // The box spans the given points, including the raised one at z = 3.
  EXPECT_TRUE(free->GetBoundingBox().IsEqual(
      KVRMathBox(KVRMathPoint(0, 0, 0), KVRMathPoint(2, 1, 3)), kTol));
  KVRListPtrKVRCell freeEdges;
  free->GetBoundingCells(freeEdges);
  ASSERT_EQ(freeEdges.Size(), 4);
  KVRCurve_var freeCurve = freeEdges[1]->GetGeometry();
  ASSERT_TRUE(freeCurve);
  EXPECT_FALSE(KVRLine_var(freeCurve));
  // A free edge answers as a general curve, but it is no line and has no math form, so callers
  // must expect null here.
  EXPECT_EQ(freeCurve->GetMathForm(), nullptr);

  struct Bits {
    Face* face;
    int bit;
  };
  // A free-form surface has no kind bit, hence the 0 in the last row.
  for (const Bits& row :
       {Bits{body->FindFace("Top"), Surface::PlanarBit}, Bits{boss.wall, Surface::CylindricalBit},
        Bits{sphere, Surface::SphericalBit}, Bits{cone.wall, Surface::ConicalBit},
        Bits{torus, Surface::ToroidalBit}, Bits{free, 0}})
    EXPECT_EQ(row.face->SurfaceObject()->PropagationBit(), row.bit) << row.face->Name();
  std::unique_ptr<KVRMathCurve> lineForm(
      KVRLine_var(body->Edges()[0]->GetGeometry())->GetMathForm());
  EXPECT_STREQ(lineForm->ClassName(), "KVRMathLine");
  // A line is a curve and a plane a surface, to callers that ask for the general interface.
  EXPECT_TRUE(KVRCurve_var(body->Edges()[0]->GetGeometry()));
  EXPECT_TRUE(KVRSurface_var(body->FindFace("Top")->GetGeometry()));
}

namespace {

// For every mapped cell: the target's centre is the source centre mapped by T, a planar
// face's normal is T applied to the source normal, a line's direction is T applied to the
// source direction, and the target's numbers, names and neighbour counts are the source's.
void ExpectMapped(const CellMap& iMap, const KVRMathTransformation& iT) {
  // The map pairs cells of all dimensions, so checks that fit one kind are guarded by the type of
  // the geometry.
  for (const auto& [source, target] : iMap.Entries()) {
    Cell* from = Cell::Of(source);
    Cell* to = Cell::Of(target);
    ASSERT_TRUE(from && to);
    SCOPED_TRACE(from->Name() + " #" + std::to_string(from->Number()));
    // A target must be an object of its own; a map that returned the source cell would pass the
    // number and name checks.
    EXPECT_FALSE(KVRComCmp(source, target));
    EXPECT_EQ(to->Number(), from->Number());
    EXPECT_EQ(to->Name(), from->Name());
    EXPECT_EQ(to->Dimension(), from->Dimension());
    ExpectPoint(to->Centre(), iT * from->Centre());
    KVRListPtrKVRCell before, after;
    source->GetNeighbours(before);
    target->GetNeighbours(after);
    EXPECT_EQ(after.Size(), before.Size());
    // The handle is empty for geometry that is not a plane, which skips the check. T applied to a
    // vector leaves out the shift: in the rotated copy, Front's normal (0, -1, 0) becomes (1, 0,
    // 0) although the shift is 100.
    if (KVRPlane_var plane = source->GetGeometry())
      ExpectVector(KVRPlane_var(target->GetGeometry())->GetNormal(), iT * plane->GetNormal());
    if (KVRLine_var line = source->GetGeometry())
      ExpectVector(KVRLine_var(target->GetGeometry())->GetDirection(), iT * line->GetDirection());
  }
}

} // namespace

TEST_F(BuiltGeometry, RotatedCopyMovesEveryCellAndRecomputesBoxes) {
  Body* body = Bracket();
  Builder().Hole(body->FindFace("Top"), {30, 20}, {10, Through});
  KVRHandler<GeometricContainer> target;
  target.Attach(new GeometricContainer);
  // A quarter turn about z, then a shift.
  const KVRMath3x3Matrix quarter(KVRMathVector(0, 1, 0), KVRMathVector(-1, 0, 0),
                                 KVRMathVector(0, 0, 1));
  const KVRMathTransformation t(quarter, KVRMathVector(100, 0, 0));
  CellMap map;
  std::vector<Body*> copies = GeometryBuilder(*target).TransformedCopy(*_container, t, map);
  ASSERT_EQ(copies.size(), 1u);
  KVRListPtrKVRCell cells;
  body->GetCells(-1, cells);
  // Equal sizes show that no source cell was left out, which ExpectMapped cannot tell because it
  // visits just the pairs that exist.
  ASSERT_EQ(map.Size(), cells.Size());
  ExpectMapped(map, t);
  // The boxes come from the turned geometry: the Front face now lies along y.
  Face* front = copies[0]->FindFace("Front");
  // The source extents are (60, 0, 10); a copied box that had merely been shifted would still be
  // long in x.
  ExpectVector(front->GetBoundingBox().GetExtents(), KVRMathVector(0, 60, 10));
  ExpectVector(NormalOf(front), KVRMathVector(1, 0, 0));
  KVRCylinder_var wall = copies[0]->FindFace("Hole.1")->GetSurface();
  ExpectPoint(wall->GetAxis().GetOrigin(), KVRMathPoint(80, 30, 10));
  const KVRCell_var mappedTop = map.Target(body->FindFace("Top"));
  KVRFace* copiedTop = copies[0]->FindFace("Top");
  EXPECT_TRUE(KVRComCmp(mappedTop, copiedTop));
  EXPECT_FALSE(map.Target(nullptr));
}

TEST_F(BuiltGeometry, MirroredCopyKeepsMirroredNormalsAndRightHandedPlanes) {
  Body* body = Bracket();
  Builder().Hole(body->FindFace("Top"), {30, 20}, {10, 4});
  KVRHandler<GeometricContainer> target;
  target.Attach(new GeometricContainer);
  // The mirror plane x = -5 sends x to -10 - x, so the Right face moves from x = 60 to x = -70 and
  // its normal turns round.
  const KVRMathPlane mirror(KVRMathPoint(-5, 0, 0), KVRMathVector(1, 0, 0));
  CellMap map;
  std::vector<Body*> copies = GeometryBuilder(*target).MirroredCopy(*_container, mirror, map);
  ASSERT_EQ(copies.size(), 1u);
  const KVRMathTransformation t(mirror);
  ExpectMapped(map, t);
  Face* right = copies[0]->FindFace("Right");
  ExpectVector(NormalOf(right), KVRMathVector(-1, 0, 0));
  ExpectPoint(right->GetCenter(), KVRMathPoint(-70, 20, 5));
  KVRMathVector d1, d2;
  KVRPlane_var(right->GetSurface())->GetDirections(d1, d2);
  // Mirroring both in-plane directions of a right-handed plane would make their cross product
  // point against the mirrored normal. The copy must therefore choose its directions so that the
  // product still gives the normal.
  ExpectVector(d1 ^ d2, NormalOf(right));
  // Under an axis-aligned mirror every box is the mirrored source box.
  for (const auto& [source, mapped] : map.Entries()) {
    const KVRMathBox box = source->GetBoundingBox();
    // The mirror swaps low and high in x: for the Top face, 0 becomes -10 and 60 becomes -70. The
    // corners passed here are then out of order in x.
    const KVRMathBox expected(t * box.GetLow(), t * box.GetHigh());
    EXPECT_TRUE(mapped->GetBoundingBox().IsEqual(expected, kTol));
  }
  // The hole's axis is parallel to the mirror plane, so its direction stays as it was.
  ExpectVector(
      KVRCylinder_var(copies[0]->FindFace("Hole.1")->GetSurface())->GetAxis().GetDirection(),
      KVRMathVector(0, 0, -1));
  // A container is not copied onto itself.
  CellMap none;
  EXPECT_TRUE(Builder().TransformedCopy(*_container, t, none).empty());
}

TEST_F(BuiltGeometry, CellHeldBeyondItsBodyAnswersAsACellOfNoBody) {
  Body* body = Bracket();
  KVRCell_var top = static_cast<KVRFace*>(body->FindFace("Top"));
  // The tag is read while the cell still belongs to its body, to show below that the container no
  // longer finds it.
  const unsigned long tag = Cell::Of(top)->Tag();
  KVRListPtrKVRBody bodies;
  _container->GetBodies(bodies);
  ASSERT_EQ(bodies.Size(), 1);
  EXPECT_EQ(_container->RemoveBody(nullptr), E_INVALIDARG);
  ASSERT_EQ(_container->RemoveBody(bodies[1]), S_OK);
  // A second removal fails because the body has already left the container.
  EXPECT_EQ(_container->RemoveBody(bodies[1]), E_FAIL);
  bodies.RemoveAll();
  EXPECT_FALSE(_container->GetObjectFromTag(tag, 0));
  EXPECT_FALSE(top->GetBody());
  KVRListPtrKVRCell neighbours;
  top->GetNeighbours(neighbours);
  EXPECT_EQ(neighbours.Size(), 0);
  // The face keeps its own geometry, so its centre is still answered although its body and
  // neighbours are gone.
  ExpectPoint(top->GetCenter(), KVRMathPoint(30, 20, 10));
}

// A face, an edge and a vertex of a part are geometry with the cell's own box, and linkable
// objects of the part's document; the same cells without a document give none.
TEST_F(BuiltGeometry, CellsAreLinkableGeometryOfTheirDocument) {
  ModelBuilder b;
  PartRef part = b.Part("Bracket");
  Body* inPart = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
  Body* free = Bracket();
  ASSERT_TRUE(inPart && free);
  // Each row pairs a cell inside a part with its counterpart from the fixture's container, which
  // belongs to no document. The face's box is written out by hand, the edge's comes from its
  // curve, and the vertex's has the same point as both corners.
  const struct {
    const char* what;
    Cell* inPart;
    Cell* free;
    KVRMathBox box;
  } cases[] = {
      {"face", inPart->FindFace("Top"), free->FindFace("Top"),
       KVRMathBox(KVRMathPoint(0, 0, 10), KVRMathPoint(60, 40, 10))},
      {"edge", inPart->Edges().front(), free->Edges().front(),
       inPart->Edges().front()->CurveObject()->Box()},
      {"vertex", inPart->Vertices().back(), free->Vertices().back(),
       KVRMathBox(inPart->Vertices().back()->Point(), inPart->Vertices().back()->Point())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KVRGeometry_var geometry(c.inPart->AsCell());
    ASSERT_TRUE(geometry);
    EXPECT_TRUE(KVRComCmp(geometry, c.inPart->AsCell()));
    EXPECT_TRUE(geometry->GetBoundingBox().IsEqual(c.box));
    EXPECT_TRUE(geometry->GetBoundingBox().IsEqual(c.inPart->AsCell()->GetBoundingBox()));
    // The linkable interface is asked of the geometry handle, so one interface must lead to the
    // other on the same cell.
    KVRILinkableObject_var linkable(geometry.get());
    ASSERT_TRUE(linkable);
    EXPECT_EQ(linkable->GetLinkDocument(), static_cast<KVRDocument*>(part.document));
    KVRILinkableObject_var unowned(c.free->AsCell());
    // The interface is answered even without a document; just the document it returns is null.
    ASSERT_TRUE(unowned);
    EXPECT_EQ(unowned->GetLinkDocument(), nullptr);
  }
  // A cell whose body left the container has no document any more.
  KVRILinkableObject_var top(cases[0].inPart->AsCell());
  KVRListPtrKVRBody bodies;
  TTRSBuilder::Container(part)->Geometry().GetBodies(bodies);
  ASSERT_EQ(bodies.Size(), 1);
  ASSERT_EQ(TTRSBuilder::Container(part)->Geometry().RemoveBody(bodies[1]), S_OK);
  bodies.RemoveAll();
  EXPECT_EQ(top->GetLinkDocument(), nullptr);
}
