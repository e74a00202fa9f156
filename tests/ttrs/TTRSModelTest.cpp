// The host's TTRS model: classes and minimum reference elements of single surfaces and of
// compositions on a bracket, the TTRS factory of the TTRS container, RGE topology,
// a class stated by the user, and a transformed copy of a part.
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRITTRSAdvanced.h"
#include "ttrs/KVRMathRGE.h"
#include "ttrs/KVRIRGETopology.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// See tests/services/ServicesFixture.h: a false maybe-uninitialized report of g++ 12.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using namespace kvrhost;

namespace {

// Builds TTRS on the faces of one bracket and compares what their interfaces report with values
// that follow from the bracket's measures. The fixture lays down the geometry; a test makes TTRS
// with Leaf, joins two with TTRSBuilder::Combine or goes through the container's factory, and then
// asks for class, reference geometry, components or codes. ClassThroughInterface and Reference
// turn the out-parameters of those calls into return values. Lengths are compared within kTol.
constexpr double kTol = 1e-6;

bool SamePoint(const KVRMathPoint& iA, const KVRMathPoint& iB) {
  return iA.DistanceTo(iB) <= kTol;
}
// Compares by parallelism, because the sign of an axis or a normal is not laid down.
bool SameDirection(const KVRMathVector& iA, const KVRMathVector& iB) {
  return iA.IsParallel(iB) != 0;
}

// A 60 × 40 × 10 bracket with two through holes of diameter 6 on its top face, a sphere, a
// cone and a torus face on its body, in the TTRS container of a part with an ISO set.
class TTRSModel : public ::testing::Test {
protected:
  // The body must be assigned before Face("Top") is called. Both holes stand at y = 20, 30 apart;
  // the sphere and the cone share the axis x = 30, y = 20, and the torus turns about the z axis.
  // The expected classes of the compositions rest on these positions.
  TTRSModel() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    GeometryBuilder g = TTRSBuilder::Geometry(part);
    body = g.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    hole1 = g.Hole(Face("Top"), {15, 20}, {6, Through}).wall;
    hole2 = g.Hole(Face("Top"), {45, 20}, {6, Through}).wall;
    sphere = g.SphereFace(body, KVRMathPoint(30, 20, 30), 5);
    cone =
        g.ConeFace(body, KVRMathLine(KVRMathPoint(30, 20, 40), KVRMathVector(0, 0, 1)), 5, 0.5, 4)
            .wall;
    torus = g.TorusFace(body, KVRMathLine(KVRMathPoint(0, 0, 50), KVRMathVector(0, 0, 1)), 8, 2);
  }

  kvrhost::Face* Face(const char* iName) { return body->FindFace(iName); }
  // One face gives a TTRS on a single surface, several give a pattern TTRS with a component for
  // each face.
  TTRS* Leaf(std::vector<kvrhost::Face*> iFaces) { return TTRSBuilder::TTRS(set, iFaces); }
  TTRS* Leaf(const char* iName) { return Leaf({Face(iName)}); }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  kvrhost::Face* hole1 = nullptr;
  kvrhost::Face* hole2 = nullptr;
  kvrhost::Face* sphere = nullptr;
  kvrhost::Face* cone = nullptr;
  kvrhost::Face* torus = nullptr;
};

// Asks through KVRITTRS instead of calling Class() on the host object, so the interface's own
// answer is tested. The -1 remains if nothing is written.
int ClassThroughInterface(TTRS* iTTRS) {
  KVRITTRS_var ttrs = static_cast<KVRITTRS*>(iTTRS);
  int cls = -1;
  EXPECT_SUCCEEDED_HR(ttrs->GetInvarianceClass(&cls));
  return cls;
}

std::unique_ptr<KVRTTRSReferenceGeometry> Reference(TTRS* iTTRS) {
  KVRTTRSReferenceGeometry* record = nullptr;
  // Failure codes are negative, so this accepts any success code, not just S_OK.
  EXPECT_GE(static_cast<KVRITTRS*>(iTTRS)->GetReferenceGeometry(&record), 0);
  // The caller owns the record. In calls such as Reference(x)->GetPlane(plane) it lives to the end
  // of the statement, by which time the element has been copied out.
  return std::unique_ptr<KVRTTRSReferenceGeometry>(record);
}

} // namespace

// Cone and torus share the revolute class, while plane, cylinder and sphere each have one of their
// own.
TEST_F(TTRSModel, SingleSurfacesGetTheirClassAndReferenceElement) {
  struct Case {
    const char* what;
    kvrhost::Face* face;
    int cls;
  };
  const std::vector<Case> cases = {
      {"plane", Face("Top"), KVRMmrPlanar}, {"cylinder", hole1, KVRMmrCylindrical},
      {"sphere", sphere, KVRMmrSpherical},  {"cone", cone, KVRMmrRevolute},
      {"torus", torus, KVRMmrRevolute},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.face, nullptr);
    TTRS* ttrs = Leaf({c.face});
    ASSERT_NE(ttrs, nullptr);
    EXPECT_EQ(ClassThroughInterface(ttrs), c.cls);
    // A TTRS made straight from a face stands on an RGE; the compositions in the next test report
    // OfTTRS instead.
    EXPECT_EQ(static_cast<KVRITTRS*>(ttrs)->GetCompositionKind(), TTRS::OnRGE);
  }
  // The elements that carry each class.
  KVRMathPlane plane;
  Reference(Leaf("Top"))->GetPlane(plane);
  EXPECT_TRUE(SameDirection(plane.GetNormal(), KVRMathVector(0, 0, 1)));
  // Only the height is compared, since the origin may lie anywhere in the plane z = 10.
  EXPECT_NEAR(plane.GetOrigin().GetZ(), 10, kTol);
  KVRMathLine axis;
  Reference(Leaf({hole1}))->GetLine(axis);
  EXPECT_TRUE(SameDirection(axis.GetDirection(), KVRMathVector(0, 0, 1)));
  // Measured as a distance from the axis, because the line's own origin may be anywhere along it.
  EXPECT_NEAR(axis.DistanceTo(KVRMathPoint(15, 20, 0)), 0, kTol);
  KVRMathPoint point;
  Reference(Leaf({sphere}))->GetPoint(point);
  EXPECT_TRUE(SamePoint(point, KVRMathPoint(30, 20, 30)));
  // A cone's point is its apex: radius 5 shrinking by tan(0.5) per unit, against the axis.
  Reference(Leaf({cone}))->GetPoint(point);
  // tan(0.5) is about 0.546, so the apex is about 9.15 below z = 40, at 30.85. The tolerance is
  // wider than kTol here.
  EXPECT_NEAR(point.GetZ(), 40 - 5 / std::tan(0.5), 1e-3);
}

// A row joins two leaf TTRS and states the class left over: the motions that both surfaces allow
// together.
TEST_F(TTRSModel, CompositionsOfTwoTTRSFollowTheTheory) {
  struct Case {
    const char* what;
    std::vector<kvrhost::Face*> first;
    std::vector<kvrhost::Face*> second;
    int cls;
  };
  // Positions decide as much as surfaces do. The sphere's centre (30, 20, 30) is on the cone's
  // axis, which leaves the rotation about it. It is off the torus's axis at x = 0, y = 0, and
  // hole1 at x = 15 is off the cone's axis at x = 30, so nothing is left in common and the class
  // is complex. The sphere joined with itself keeps its centre and stays spherical.
  const std::vector<Case> cases = {
      {"parallel planes", {Face("Top")}, {Face("Bottom")}, KVRMmrPlanar},
      {"intersecting planes", {Face("Top")}, {Face("Front")}, KVRMmrPrismatic},
      {"plane and normal cylinder", {Face("Top")}, {hole1}, KVRMmrRevolute},
      {"plane and cylinder along it", {Face("Front")}, {hole1}, KVRMmrPrismatic},
      {"parallel cylinders", {hole1}, {hole2}, KVRMmrPrismatic},
      {"sphere and plane", {sphere}, {Face("Top")}, KVRMmrRevolute},
      {"two spheres", {sphere}, {sphere}, KVRMmrSpherical},
      {"sphere on a cone's axis", {sphere}, {cone}, KVRMmrRevolute},
      {"sphere off a torus's axis", {sphere}, {torus}, KVRMmrComplex},
      {"cylinder off a cone's axis", {hole1}, {cone}, KVRMmrComplex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTRS* a = Leaf(c.first);
    TTRS* bb = Leaf(c.second);
    TTRS* both = TTRSBuilder::Combine(set, a, bb);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(ClassThroughInterface(both), c.cls);
    EXPECT_EQ(static_cast<KVRITTRS*>(both)->GetCompositionKind(), TTRS::OfTTRS);
    KVRListValKVRBaseUnknown_var components;
    static_cast<KVRITTRS*>(both)->GetComponents(components);
    // The components are the two TTRS themselves, not the RGE under them.
    ASSERT_EQ(components.Size(), 2);
    // The list counts from 1 and keeps the order of the combination. The cast goes through Feature
    // so that the pointers compared are of the same base.
    EXPECT_EQ(components[1].get(), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(a)));
  }
}

TEST_F(TTRSModel, ReferenceElementsOfCompositions) {
  // Parallel planes give the mid plane, planes in a line give the line.
  KVRMathPlane plane;
  Reference(TTRSBuilder::Combine(set, Leaf("Top"), Leaf("Bottom")))->GetPlane(plane);
  // Halfway between Top at z = 10 and Bottom at z = 0.
  EXPECT_NEAR(plane.GetOrigin().GetZ(), 5, kTol);
  KVRMathLine line;
  Reference(TTRSBuilder::Combine(set, Leaf("Top"), Leaf("Front")))->GetLine(line);
  // Top is z = 10 and Front is y = 0, so they meet in a line along x through (0, 0, 10).
  EXPECT_TRUE(SameDirection(line.GetDirection(), KVRMathVector(1, 0, 0)));
  EXPECT_NEAR(line.DistanceTo(KVRMathPoint(0, 0, 10)), 0, kTol);
  // A hole normal to a plane: its axis, with the point where it meets the plane.
  KVRMathPoint point;
  Reference(TTRSBuilder::Combine(set, Leaf("Top"), Leaf({hole1})))->GetPoint(point);
  // The axis of hole1 at x = 15, y = 20 meets Top at z = 10.
  EXPECT_TRUE(SamePoint(point, KVRMathPoint(15, 20, 10)));
  // The class of a composition of compositions comes from its components' elements:
  // (Top, Front) translates along x, which Left does not allow.
  TTRS* prism = TTRSBuilder::Combine(set, Leaf("Top"), Leaf("Front"));
  EXPECT_EQ(TTRSBuilder::Combine(set, prism, Leaf("Left"))->Class(), KVRMmrComplex);
  // Bottom is parallel to Top and takes nothing from the translation along x, so the class stays
  // prismatic.
  EXPECT_EQ(TTRSBuilder::Combine(set, prism, Leaf("Bottom"))->Class(), KVRMmrPrismatic);
}

// Two parallel cylinders give the prismatic class, as they do when combined from two TTRS, but the
// components here are RGE.
TEST_F(TTRSModel, PatternTTRSHoldsOneRGEPerFace) {
  TTRS* pattern = Leaf({hole1, hole2});
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(pattern->Class(), KVRMmrPrismatic);
  KVRListValKVRBaseUnknown_var components;
  static_cast<KVRITTRS*>(pattern)->GetComponents(components);
  ASSERT_EQ(components.Size(), 2);
  // The same face gets the same RGE in every TTRS; the RGE stands on the face.
  TTRS* single = Leaf({hole2});
  KVRListValKVRBaseUnknown_var singles;
  static_cast<KVRITTRS*>(single)->GetComponents(singles);
  // hole2 was given second to the pattern and first to the single TTRS, hence the indexes 2 and 1.
  EXPECT_EQ(singles[1].get(), components[2].get());
  KVRIRGE_var rge = components[1];
  ASSERT_TRUE(rge);
  KVRBaseUnknown_var support;
  EXPECT_EQ(rge->GetSupport(support), S_OK);
  // The support comes back as a bare object; Cell::Of leads to the cell, which can be compared
  // with the face.
  EXPECT_EQ(Cell::Of(support.get()), hole1);
  // The topology: the face and its body, as two new parallel lists.
  KVRIRGETopology_var topology = components[1];
  ASSERT_TRUE(topology);
  KVRListValKVRBaseUnknown_var* cells = nullptr;
  KVRListValKVRBaseUnknown_var* bodies = nullptr;
  ASSERT_EQ(topology->GetTopology(&cells, &bodies), S_OK);
  // Owned before the next assertion, since a failing ASSERT leaves the test and the lists would
  // leak. The raw pointers remain usable for reading.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> ownCells(cells), ownBodies(bodies);
  ASSERT_EQ(cells->Size(), 1);
  ASSERT_EQ(bodies->Size(), 1);
  EXPECT_EQ(dynamic_cast<Body*>((*bodies)[1].get()), body);
  // Both places are required. The failing call sets cells to null; the earlier list is still held
  // by ownCells and is not lost.
  EXPECT_EQ(topology->GetTopology(&cells, nullptr), E_FAIL);
  EXPECT_EQ(cells, nullptr);
}

TEST_F(TTRSModel, FactoryMakesTTRSFromFacesRGEOrTTRS) {
  TTRSContainer* container = TTRSBuilder::Container(part);
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->IsAKindOf("KVRTTRSCont"));
  KVRITTRSFactory_var factory = static_cast<KVRITTRSFactory*>(container);
  KVRITTRS_var made;
  KVRListValKVRBaseUnknown_var none;
  // An empty list is a success that makes nothing, not an error.
  EXPECT_EQ(factory->CreateTTRS(none, made, 0), S_OK);
  EXPECT_FALSE(made);

  KVRListValKVRBaseUnknown_var faces;
  faces.Append(KVRBaseUnknown_var(static_cast<KVRFace*>(Face("Top"))));
  ASSERT_EQ(factory->CreateTTRS(faces, made, 0), S_OK);
  // made is used again for the next call, so the result is kept in a variable of its own.
  KVRITTRS_var top = made;
  // Replaces the first element, index 1, so the list again holds a single face.
  faces[1] = KVRBaseUnknown_var(static_cast<KVRFace*>(hole1));
  ASSERT_EQ(factory->CreateTTRS(faces, made, 0), S_OK);
  KVRITTRS_var hole = made;

  KVRListValKVRBaseUnknown_var pair;
  pair.Append(KVRBaseUnknown_var(top.get()));
  pair.Append(KVRBaseUnknown_var(hole.get()));
  ASSERT_EQ(factory->CreateTTRS(pair, made, 0), S_OK);
  KVRITTRS_var combined = made;
  int cls = -1;
  combined->GetInvarianceClass(&cls);
  // The hole stands normal to Top, which leaves the rotation about its axis.
  EXPECT_EQ(cls, KVRMmrRevolute);
  // The same ordered pair gives the same TTRS; the other order a new one.
  EXPECT_EQ(factory->CombineTTRS(top, hole, made), S_OK);
  // Found again by another method: CreateTTRS made it from the list, and CombineTTRS returns it
  // for the same pair.
  EXPECT_EQ(made.get(), combined.get());
  EXPECT_EQ(factory->CombineTTRS(hole, top, made), S_OK);
  EXPECT_NE(made.get(), combined.get());
  // Faces and TTRS together are no TTRS.
  pair.Append(KVRBaseUnknown_var(static_cast<KVRFace*>(hole2)));
  EXPECT_EQ(factory->CreateTTRS(pair, made, 0), E_FAIL);
  // made held a TTRS before the call, so this shows that a failure empties it.
  EXPECT_FALSE(made);
}

TEST_F(TTRSModel, UserDefinedClassReplacesTheComputedOne) {
  TTRS* ttrs = Leaf({hole1});
  KVRITTRSCanonicityRespec_var canonicity = static_cast<KVRITTRSCanonicityRespec*>(ttrs);
  // A computed TTRS keeps its class.
  EXPECT_EQ(canonicity->SetTTRSClass(KVRMmrRevolute), E_FAIL);
  ASSERT_EQ(canonicity->SetCanonicityType(KVRTTRSUserDefined), S_OK);
  ASSERT_EQ(canonicity->SetTTRSClass(KVRMmrRevolute), S_OK);
  EXPECT_EQ(ClassThroughInterface(ttrs), KVRMmrRevolute);
  ASSERT_EQ(canonicity->SetCanonicityType(KVRTTRSComputed), S_OK);
  // Going back to computed brings the cylinder's own class back; the stated one no longer shows.
  EXPECT_EQ(ClassThroughInterface(ttrs), KVRMmrCylindrical);
  // Filled with a point of the axis in the first three places and its direction in the last three.
  // The point's z is not checked, as it may lie anywhere along the axis, and the direction may
  // point up or down.
  double values[6] = {};
  ASSERT_EQ(canonicity->GetParameter("MRGELine", values), S_OK);
  EXPECT_NEAR(values[0], 15, kTol);
  EXPECT_NEAR(values[1], 20, kTol);
  EXPECT_NEAR(std::abs(values[5]), 1, kTol);
  // A cylinder has a line but no circle to give, and asking for one fails.
  EXPECT_EQ(canonicity->GetParameter("MRGECircle", values), E_FAIL);
}

TEST_F(TTRSModel, RepresentedTTRSIsAWeakStoredLink) {
  TTRS* top = Leaf("Top");
  TTRS* rep = Leaf("Top");
  KVRITTRS_var represented;
  // With no link stored the call succeeds and gives null.
  EXPECT_EQ(static_cast<KVRITTRS*>(rep)->GetRepresentedTTRS(represented.OutTyped()), S_OK);
  EXPECT_FALSE(represented);
  rep->SetRepresented(top);
  top->SetRepresented(rep); // a cycle that stored links can make; it must not leak
  EXPECT_EQ(static_cast<KVRITTRS*>(rep)->GetRepresentedTTRS(represented.OutTyped()), S_OK);
  // Reading the link goes one step, from rep to top, and does not follow the cycle back.
  EXPECT_EQ(represented.get(), static_cast<KVRITTRS*>(top));
}

// A TTRS or an RGE that refuses nothing is answered without the model object's refinement:
// withholding an interface, adding a marker or removing the object from the model changes the
// answers at once, and every interface keeps the one identity.
TEST_F(TTRSModel, WithheldMarkedAndRemovedTTRSAndRGEAnswerAtOnce) {
  // Static, so that the lambda below can use it without a capture.
  static constexpr IID kMarker = KVR_IID("{75A60F97-4006-11D3-A92C-006094B99C4B}");
  // By the rules of COM, asking for IUnknown gives the same pointer whichever interface is asked.
  // The pointer returned is no longer held and serves for comparison only; it is null when the
  // query is refused.
  const auto identity = [](IUnknown* iObject) {
    IUnknown_var unknown;
    iObject->QueryInterface(IUnknown::ClassIID, unknown.Out());
    return unknown.get();
  };
  const auto marked = [](IUnknown* iObject) {
    KVRBaseUnknown_var marker; // a marker is answered by a tear-off of the object
    iObject->QueryInterface(kMarker, marker.Out());
    return static_cast<bool>(marker);
  };
  TTRS* top = Leaf("Top");
  RGE* rge = top->ComponentRGE()[0];
  IUnknown* topIdentity = identity(static_cast<KVRITTRS*>(top));
  EXPECT_NE(topIdentity, nullptr);
  EXPECT_EQ(identity(static_cast<KVRIPointingObjects*>(top)), topIdentity);
  EXPECT_EQ(identity(static_cast<KVRISpecObject*>(top)), topIdentity);
  // The IUnknown base reached by casting KVRITTRS is that identity already, with no separate
  // object in between.
  EXPECT_EQ(static_cast<IUnknown*>(static_cast<KVRITTRS*>(top)), topIdentity);

  top->Withhold(KVRITTRS::ClassIID);
  // Asked from another interface of the same object. The next line shows the reverse: from the
  // withheld interface the others are still reached.
  EXPECT_FALSE(KVRITTRS_var(static_cast<KVRIPointingObjects*>(top)));
  EXPECT_TRUE(KVRIPointingObjects_var(static_cast<KVRITTRS*>(top)));
  // Checked before the marker is added, so that the true below can be put down to AddMarker.
  EXPECT_FALSE(marked(static_cast<KVRIRGE*>(rge)));
  rge->AddMarker(kMarker);
  EXPECT_TRUE(marked(static_cast<KVRIRGE*>(rge)));
  EXPECT_EQ(identity(static_cast<KVRIRGE*>(rge)), identity(static_cast<KVRIRGETopology*>(rge)));
  rge->Delete();
  EXPECT_FALSE(KVRIRGE_var(static_cast<KVRIRGETopology*>(rge)));
  // After Delete even the query for IUnknown is refused, which identity reports as null.
  EXPECT_EQ(identity(static_cast<KVRIRGE*>(rge)), nullptr);
  TTRS* front = Leaf("Front");
  EXPECT_TRUE(KVRITTRS_var(static_cast<KVRIPointingObjects*>(front)));
  // Goes through remove() rather than Delete(), with the same effect: the query that worked just
  // before now fails.
  EXPECT_EQ(front->remove(0), S_OK);
  EXPECT_FALSE(KVRITTRS_var(static_cast<KVRIPointingObjects*>(front)));
}

TEST_F(TTRSModel, TransformedCopyKeepsClassesAndMovesReferenceElements) {
  PartRef copy = b.Part("Copy");
  kvrhost::AnnotationSet* copySet = b.AnnotationSet(copy, "ISO", 4);
  // A quarter turn about z, followed by a shift of 100 along x. It moves the axes and points and
  // turns directions in the plane, so a copy left in place would not pass.
  const KVRMath3x3Matrix quarter(KVRMathVector(0, 1, 0), KVRMathVector(-1, 0, 0),
                                 KVRMathVector(0, 0, 1));
  const KVRMathTransformation t(quarter, KVRMathVector(100, 0, 0));
  // Filled by TransformedCopy with the source cells and their copies, so it has to be made before
  // mapped is used.
  CellMap map;
  ASSERT_FALSE(TTRSBuilder::Geometry(copy)
                   .TransformedCopy(TTRSBuilder::Container(part)->Geometry(), t, map)
                   .empty());
  auto mapped = [&](kvrhost::Face* iFace) {
    // The cast relies on a face being copied to a face.
    return static_cast<kvrhost::Face*>(Cell::Of(map.Target(iFace)));
  };
  const std::vector<std::vector<kvrhost::Face*>> sources = {
      {Face("Top")}, {hole1}, {sphere}, {cone}, {hole1, hole2}};
  for (const auto& faces : sources) {
    TTRS* source = Leaf(faces);
    std::vector<kvrhost::Face*> targets;
    for (kvrhost::Face* face : faces)
      targets.push_back(mapped(face));
    TTRS* target = TTRSBuilder::TTRS(copySet, targets);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Class(), source->Class());
    KVRMathPoint p, q;
    Reference(source)->GetPoint(p);
    Reference(target)->GetPoint(q);
    // The expected point is the source's own, moved by t, so another transformation needs no new
    // numbers here.
    EXPECT_TRUE(SamePoint(q, t.Apply(p)));
    KVRMathLine l, m;
    Reference(source)->GetLine(l);
    Reference(target)->GetLine(m);
    // Directions are turned by t but not shifted, which the vector form of Apply provides.
    EXPECT_TRUE(SameDirection(m.GetDirection(), t.Apply(l.GetDirection())));
  }
  // The composition moves with its components.
  TTRS* combined = TTRSBuilder::Combine(set, Leaf("Top"), Leaf({hole1}));
  // Combined afresh from the copied faces in the set of the copy, not copied as a composition, so
  // the host has to work out the element anew.
  TTRS* moved = TTRSBuilder::Combine(copySet, TTRSBuilder::TTRS(copySet, {mapped(Face("Top"))}),
                                     TTRSBuilder::TTRS(copySet, {mapped(hole1)}));
  EXPECT_EQ(moved->Class(), combined->Class());
  KVRMathPoint p, q;
  Reference(combined)->GetPoint(p);
  Reference(moved)->GetPoint(q);
  EXPECT_TRUE(SamePoint(q, t.Apply(p)));
}

TEST_F(TTRSModel, FactoryMakesOneTTRSOfManyAndPassesOverNulls) {
  KVRITTRSFactory_var factory = static_cast<KVRITTRSFactory*>(TTRSBuilder::Container(part));
  TTRS* top = Leaf("Top");
  TTRS* left = Leaf("Left");
  TTRS* hole = Leaf({hole1});
  // Builds a factory list that keeps the nulls in place as empty elements.
  auto list = [](std::vector<TTRS*> iTTRS) {
    KVRListValKVRBaseUnknown_var elements;
    for (TTRS* ttrs : iTTRS)
      elements.Append(KVRBaseUnknown_var(ttrs ? static_cast<KVRITTRS*>(ttrs) : nullptr));
    return elements;
  };
  KVRITTRS_var made, again;
  ASSERT_EQ(factory->CreateTTRS(list({top, nullptr, left, hole}), made, 0), S_OK);
  ASSERT_TRUE(made);
  KVRListValKVRBaseUnknown_var components;
  made->GetComponents(components);
  // Four elements were given, and the null takes no place among the components.
  EXPECT_EQ(components.Size(), 3);
  EXPECT_EQ(made->GetCompositionKind(), TTRS::OfTTRS);
  ASSERT_EQ(factory->CreateTTRS(list({top, left, hole}), again, 0), S_OK);
  // The list without the null names the same three TTRS in the same order, so the one made before
  // is found again.
  EXPECT_EQ(again.get(), made.get());
  // One TTRS among nulls is that TTRS; nulls alone are no TTRS and no failure.
  ASSERT_EQ(factory->CreateTTRS(list({nullptr, hole}), made, 0), S_OK);
  // A lone TTRS is returned as it is, with no composition wrapped round it.
  EXPECT_EQ(made.get(), static_cast<KVRITTRS*>(hole));
  // made still holds the hole's TTRS here, so its being empty afterwards is the doing of this
  // call.
  EXPECT_EQ(factory->CreateTTRS(list({nullptr}), made, 0), S_OK);
  EXPECT_FALSE(made);
  // The same TTRS twice makes nothing.
  EXPECT_EQ(factory->CreateTTRS(list({top, top}), made, 0), E_FAIL);
}

TEST_F(TTRSModel, CodesOfSurfacesAndAssociations) {
  struct Case {
    const char* what;
    TTRS* ttrs;
    // The pair of holes and the pattern share the type code 332, but featureOfSize is 1 for the
    // pattern alone.
    int typeCode, subType, featureOfSize;
    // For an association these are the bits of its members put together: the hole's 0x010 and the
    // plane's 0x001 give 0x011, while two planes stay at 0x001.
    unsigned int bits;
  } cases[] = {
      {"plane", Leaf("Top"), 10, 7, 0, 0x001},
      {"sphere", Leaf({sphere}), 19, 2, 1, 0x002},
      {"cylinder", Leaf({hole1}), 20, 8, 1, 0x010},
      {"torus", Leaf({torus}), 4, 4, 0, 0x080},
      {"cone", Leaf({cone}), 5, 0, 0, 0x040},
      {"two parallel planes", TTRSBuilder::Combine(set, Leaf("Top"), Leaf("Bottom")), 223, 0, 0,
       0x001},
      {"two planes at an angle", TTRSBuilder::Combine(set, Leaf("Top"), Leaf("Front")), 220, 0, 0,
       0x001},
      {"hole normal to a plane", TTRSBuilder::Combine(set, Leaf({hole1}), Leaf("Top")), 233, 0, 0,
       0x011},
      {"two parallel holes", TTRSBuilder::Combine(set, Leaf({hole1}), Leaf({hole2})), 332, 0, 0,
       0x010},
      {"pattern of two holes", Leaf({hole1, hole2}), 332, 0, 1, 0x010},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.ttrs, nullptr) << c.what;
    KVRITTRSAdvanced_var advanced = static_cast<KVRITTRS*>(c.ttrs);
    ASSERT_TRUE(advanced) << c.what;
    // Values that no case expects, so a getter that leaves its argument alone is noticed.
    int code = -1, subType = -1, size = -1, ttrsClass = -1;
    unsigned int bits = 0;
    EXPECT_EQ(advanced->GetTypeCode(&code), S_OK);
    advanced->GetGeometrySubType(&subType);
    advanced->GetFeatureOfSize(&size);
    advanced->GetTTRSClass(&ttrsClass);
    advanced->GetGeometryBits(&bits);
    EXPECT_EQ(code, c.typeCode) << c.what;
    EXPECT_EQ(subType, c.subType) << c.what;
    EXPECT_EQ(size, c.featureOfSize) << c.what;
    // Despite its name, GetTTRSClass is expected to give the same number as GetFeatureOfSize, not
    // the invariance class.
    EXPECT_EQ(ttrsClass, c.featureOfSize) << c.what;
    EXPECT_EQ(bits, c.bits) << c.what;
  }
  // A forced field replaces the computed one; the others stay computed.
  TTRS* plane = Leaf("Back");
  // Fields left out of the initialiser are not forced. The sub-type therefore stays 7, as computed
  // for a plane, while the type code goes from 10 to 221 and the size from 0 to 1.
  TTRSBuilder::Codes(plane, {.typeCode = 221, .featureOfSize = 1});
  KVRITTRSAdvanced_var advanced = static_cast<KVRITTRS*>(plane);
  int code = 0, size = 0, subType = 0;
  advanced->GetTypeCode(&code);
  advanced->GetFeatureOfSize(&size);
  advanced->GetGeometrySubType(&subType);
  EXPECT_EQ(code, 221);
  EXPECT_EQ(size, 1);
  EXPECT_EQ(subType, 7);
}

TEST_F(TTRSModel, AssociationCodesOfMathematicalRGE) {
  // The mathematical RGE is created for the caller, who has to delete it; the unique_ptr does so.
  auto rge = [](TTRS* iTTRS) {
    KVRMathRGE* made = nullptr;
    EXPECT_EQ(static_cast<KVRITTRS*>(iTTRS)->GetMathematicalRGE(&made), S_OK);
    return std::unique_ptr<KVRMathRGE>(made);
  };
  GeometryBuilder g = TTRSBuilder::Geometry(part);
  // A revolute TTRS (a hole with the top plane) on the axis x = 15, y = 20, and the prismatic
  // TTRS of the top and front planes (direction x).
  TTRS* revolute = TTRSBuilder::Combine(set, Leaf({hole1}), Leaf("Top"));
  TTRS* prismatic = TTRSBuilder::Combine(set, Leaf("Top"), Leaf("Front"));
  // Centred at x = 15, y = 20, on the axis of hole1 and so of the revolute TTRS. The next sphere,
  // at x = 40, is 25 away from it.
  kvrhost::Face* onAxis = g.SphereFace(body, KVRMathPoint(15, 20, 50), 2);
  kvrhost::Face* offAxis = g.SphereFace(body, KVRMathPoint(40, 20, 50), 2);
  // The boss has the same centre as hole1, so its wall is a cylinder on the same axis.
  kvrhost::Face* coaxial = g.Boss(Face("Top"), {15, 20}, 20, 5).wall;
  // Drilled into Left, whose normal is x, the hole runs along the direction of the prismatic TTRS;
  // hole2 runs along z, across it.
  kvrhost::Face* alongX = g.Hole(Face("Left"), {5, 30}, {4, 10}).wall;
  struct Case {
    const char* what;
    TTRS* first;
    TTRS* second;
    int code;
  } cases[] = {
      {"point on a revolute's axis", revolute, Leaf({onAxis}), 151},
      {"point off it", revolute, Leaf({offAxis}), 150},
      {"line on a revolute's axis", revolute, Leaf({coaxial}), 351},
      {"plane normal to a revolute's axis", revolute, Leaf("Bottom"), 253},
      {"plane containing a prismatic's direction", prismatic, Leaf("Back"), 262},
      {"line parallel to a prismatic's direction", prismatic, Leaf({alongX}), 362},
      {"line across it", prismatic, Leaf({hole2}), 360},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.first && c.second) << c.what;
    // The second one is called b2 because b is the fixture's builder.
    std::unique_ptr<KVRMathRGE> a = rge(c.first), b2 = rge(c.second);
    ASSERT_TRUE(a && b2) << c.what;
    int code = -1, cls = -1, x = -1, y = -1, r = -1;
    // Creates a new object for the caller and writes five numbers besides.
    std::unique_ptr<KVRMathRGE> combined(
        KVRMathComputeRGE::ComputeRGE(a.get(), b2.get(), code, cls, x, y, r));
    ASSERT_TRUE(combined) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
    // The code is made of the digits x, y and r: 351 is 3, 5 and 1. The digits do not follow the
    // order of the arguments: the revolute is passed first with Bottom, yet the code is 253, with
    // the plane's 2 in front.
    EXPECT_EQ(code, x * 100 + y * 10 + r) << c.what;
  }
  // Set to 7 so that the 0 checked below must have been written by the call, even though one RGE
  // is null and no result is made.
  int code = 7, cls = 7, x = 7, y = 7, r = 7;
  EXPECT_EQ(KVRMathComputeRGE::ComputeRGE(nullptr, rge(revolute).get(), code, cls, x, y, r),
            nullptr);
  EXPECT_EQ(code, 0);
}
