// The geometry behind size dimensions: coaxial and coplanar tests, feature counts by cell
// adjacency, component groups, candidate TTRS of a size case, circles and lines of edges, and
// the measures of a V slot.
#include "DimTestModel.h"
#include "drafting/DraftingConnector.h"
#include "drafting/DraftingDimension.h"
#include "geometry/GeometricContainer.h"
#include "ttrs/TTRSContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Returns the feature count if there is exactly one component and -1 otherwise, so a wrong number
// of components also fails the caller's comparison. The list may arrive filled: a later call
// passes in two entries and still expects one back.
int CountOf(KVRIQDMDimServices* iServices, kvrhost::Dimension* iDimension, int iSub, int& oN,
            int& oE, KVRRawCollint& oCounts) {
  iServices->GetFeatureCounts(iDimension, static_cast<KVRTPSSubSizeCase>(iSub), oN, oE, oCounts);
  return oCounts.Size() == 1 ? oCounts[1] : -1;
}

} // namespace

TEST(FeatureGeometry, CoaxialLines) {
  const KVRMathVector x(1, 0, 0);
  struct Case {
    KVRMathPoint o2;
    KVRMathVector d2;
    bool coaxial;
  };
  // A sideways offset of 0.01 fails when the origins are just that far apart, but passes when they
  // are 10 apart along the axis, where it tilts the joining line by only about 0.001 rad. The
  // offset is therefore not judged alone. Opposed and non-unit directions count as parallel.
  const Case cases[] = {{{0, 0.0005, 0}, x, true},
                        {{0, 0.01, 0}, x, false},
                        {{10, 0.01, 0}, x, true},
                        {{5, 0, 0}, KVRMathVector(-2, 0, 0), true},
                        {{5, 0, 0}, KVRMathVector(-1, 0, 0), true},
                        {{0, 0, 0}, KVRMathVector(0, 1, 0), false}};
  for (const Case& c : cases)
    EXPECT_EQ(KVRTPSDimServices::AreCoaxial(KVRMathLine(KVRMathPoint(0, 0, 0), x),
                                            KVRMathLine(c.o2, c.d2)),
              c.coaxial)
        << c.o2.GetX() << " " << c.o2.GetY();
}

TEST(FeatureGeometry, CellsGroupByAdjacencyInTheirOrder) {
  DimTestModel m;
  kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(m.part);
  kvrhost::SplitHoleCells first = geometry.Hole(m.Face("Bottom"), {5, 5}, {4}, kvrhost::InHalves);
  kvrhost::SplitHoleCells second = geometry.Hole(m.Face("Bottom"), {5, 35}, {4}, kvrhost::InHalves);
  // Guards the indexing below: each split hole must have been built before its two half walls are
  // taken.
  ASSERT_TRUE(first && second);
  // a1, b1, a2, b2: only a1 touches a2 and b1 touches b2.
  kvrhost::TTRS* four =
      m.TTRS({first.walls[0], second.walls[0], first.walls[1], second.walls[1]});
  // Grouping by neighbours in the list would give four here, since no two consecutive walls touch;
  // adjacency has to be looked up across the whole list.
  EXPECT_EQ(KVRTPSDimServices::FeatureCountOf(four, 3, 0), 2);
  EXPECT_EQ(KVRTPSDimServices::FeatureCountOf(four, 6, 0), 2) << "without the continuity check";
  // Top, Bottom, Front: Bottom opens a second group that Front later joins to the first.
  kvrhost::TTRS* faces = m.TTRS({m.Face("Top"), m.Face("Bottom"), m.Face("Front")});
  // Top and Bottom share no edge, so two groups exist until Front, which touches both, merges
  // them. Without the merge the answer would be 2. With 3 as the second argument a sharp edge no
  // longer connects faces, and each stands alone.
  EXPECT_EQ(KVRTPSDimServices::FeatureCountOf(faces, 2, 0), 1);
  EXPECT_EQ(KVRTPSDimServices::FeatureCountOf(faces, 3, 0), 3) << "faces at right angles";
  EXPECT_EQ(KVRTPSDimServices::FeatureCountOf(m.TTRS({m.Face("Top")}), 2, 0), 1);
  EXPECT_EQ(KVRTPSDimServices::FeatureCountOf(nullptr, 2, 0), 0);

  KVRIQDMDimServices_var services = DimTestModel::Services();
  // Starting at -1 makes an output that was never written visible in the checks.
  int n = -1, e = -1;
  KVRRawCollint counts;
  EXPECT_EQ(CountOf(services, m.Dimension(m.TTRS({first.walls[0], first.walls[1]})), 11, n, e,
                    counts),
            1)
      << "a split hole is one feature";
  // One component, two half walls and a count of 1: the halves touch along their seams and merge
  // into a single feature.
  EXPECT_EQ(n, 1);
  EXPECT_EQ(e, 2);
  kvrhost::TTRS* composed = kvrhost::TTRSBuilder::Combine(m.set, m.TTRS({m.holes[0].wall}),
                                                          m.TTRS({m.holes[1].wall}));
  kvrhost::Dimension* onComposed = m.Dimension(composed);
  // Emptied so that the two entries checked below can come only from this call. Each member of the
  // composed TTRS is a component with one hole, giving {1, 1}.
  counts.RemoveAll();
  services->GetFeatureCounts(onComposed, static_cast<KVRTPSSubSizeCase>(12), n, e, counts);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(counts.Size(), 2);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(counts[2], 1);
  // The same two walls now give the single entry 2 instead of {1, 1}, with n falling from 2 to 1.
  EXPECT_EQ(CountOf(services, onComposed, 16, n, e, counts), 2)
      << "sub-size case 16 counts the whole TTRS as one component";
  EXPECT_EQ(n, 1);
  n = 7;
  services->GetFeatureCounts(nullptr, static_cast<KVRTPSSubSizeCase>(11), n, e, counts);
  EXPECT_EQ(n, 7) << "a null dimension leaves the outputs";
  // Unlike a null dimension, one that merely has no TTRS does write its outputs: n becomes 0 and
  // the list is emptied.
  services->GetFeatureCounts(m.Dimension(nullptr), static_cast<KVRTPSSubSizeCase>(11), n, e,
                             counts);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(counts.Size(), 0);
}

TEST(FeatureGeometry, ComponentGroupsByAxesAndByPlanes) {
  DimTestModel m;
  kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(m.part);
  // Two slots: pairs of coaxial hole walls, the second pair given in the other order.
  kvrhost::HoleCells a1 = geometry.Hole(m.Face("Top"), {10, 20}, {4, 3});
  kvrhost::HoleCells b1 = geometry.Hole(m.Face("Top"), {50, 20}, {4, 3});
  // With the swapped axes of Bottom, {20, 10} faces {10, 20} on Top, so a2 shares the axis of a1,
  // and likewise b2 that of b1. The two axes are 40 apart.
  kvrhost::HoleCells a2 = geometry.Hole(m.Face("Bottom"), {20, 10}, {4, 3});
  kvrhost::HoleCells b2 = geometry.Hole(m.Face("Bottom"), {20, 50}, {4, 3});
  kvrhost::TTRS* tA1 = m.TTRS({a1.wall});
  kvrhost::TTRS* tB1 = m.TTRS({b1.wall});
  kvrhost::TTRS* tA2 = m.TTRS({a2.wall});
  kvrhost::TTRS* tB2 = m.TTRS({b2.wall});
  // The tree is ((A1, B1), (B2, A2)). Pairing members by position would put A1 with B2; only a
  // comparison of axes gives the groups A1, A2 and B1, B2.
  kvrhost::TTRS* slots = kvrhost::TTRSBuilder::Combine(
      m.set, kvrhost::TTRSBuilder::Combine(m.set, tA1, tB1), kvrhost::TTRSBuilder::Combine(m.set, tB2, tA2));
  KVRIQDMDimServices_var services = DimTestModel::Services();
  KVRListValKVRBaseUnknown_var g1, g2;
  kvrhost::Dimension* dimension = m.Dimension(slots);
  KVRMathLine wall1, wall2;
  ASSERT_EQ(services->GetAxialComponentGroups(dimension, g1, g2), S_OK);
  ASSERT_EQ(g1.Size(), 2);
  ASSERT_EQ(g2.Size(), 2);
  // The groups hold the first component of each hole's TTRS rather than the TTRS itself. GetImpl()
  // reaches the object behind the interface, so that addresses can be compared.
  auto rgeOf = [](kvrhost::TTRS* iTTRS) { return iTTRS->Components()[0].get(); };
  EXPECT_EQ(g1[1].get()->GetImpl(), rgeOf(tA1));
  EXPECT_EQ(g1[2].get()->GetImpl(), rgeOf(tA2));
  EXPECT_EQ(g2[2].get()->GetImpl(), rgeOf(tB2));
  // Planes: the walls' planes do not line up, so the grouping fails and leaves both empty.
  KVRListValKVRBaseUnknown_var p1, p2;
  // Puts an entry in the list beforehand, so that finding it empty after the failure shows it was
  // cleared.
  p1.Append(KVRBaseUnknown_var(static_cast<KVRITTRS*>(tA1)));
  EXPECT_EQ(services->GetPlanarComponentGroups(dimension, p1, p2), E_FAIL);
  EXPECT_EQ(p1.Size(), 0);
  EXPECT_EQ(p2.Size(), 0);
  // A member that is not a two-member TTRS fails too.
  kvrhost::Dimension* plain = m.Dimension(m.TTRS({m.holes[0].wall, m.holes[1].wall}));
  EXPECT_EQ(services->GetAxialComponentGroups(plain, g1, g2), E_FAIL);
  // Both lists were still filled from the successful call above, so a sum of 0 shows that this
  // failure empties them as well.
  EXPECT_EQ(g1.Size() + g2.Size(), 0);
  EXPECT_EQ(services->GetAxialComponentGroups(nullptr, g1, g2), E_FAIL);
}

bool AreCoplanar(kvrhost::TTRS* iTTRS, const std::vector<int>& iTypes) {
  return KVRTPSDimServices::AreComponentsCoplanar(iTTRS, iTypes);
}

TEST(FeatureGeometry, CoplanarComponentsOfSlots) {
  DimTestModel m;
  using kvrhost::TTRSBuilder;
  // Each component is a pair of parallel faces; its median plane is what is compared.
  auto pair = [&m](const char* iFirst, const char* iSecond) {
    return TTRSBuilder::Combine(m.set, m.TTRS({m.Face(iFirst)}), m.TTRS({m.Face(iSecond)}));
  };
  // Top is at z = 10 and Bottom at z = 0, so both slabs have the median plane z = 5 although they
  // are separate TTRS. Front and Back, at y = 0 and y = 40, give y = 20, which is at right angles
  // to it.
  kvrhost::TTRS* slab = pair("Top", "Bottom");
  kvrhost::TTRS* sameSlab = pair("Top", "Bottom");
  kvrhost::TTRS* across = pair("Front", "Back");
  EXPECT_TRUE(AreCoplanar(TTRSBuilder::Combine(m.set, slab, sameSlab), {57}));
  EXPECT_FALSE(AreCoplanar(TTRSBuilder::Combine(m.set, slab, across), {55}));
  // The geometry is the one that passed with 57, so only the feature type can cause the refusal
  // here and in the next check.
  EXPECT_FALSE(AreCoplanar(TTRSBuilder::Combine(m.set, slab, sameSlab), {24}))
      << "no slot feature type";
  EXPECT_FALSE(AreCoplanar(TTRSBuilder::Combine(m.set, slab, sameSlab), {56}))
      << "planes have no axis";
  // A single plane has no median plane of its own.
  EXPECT_FALSE(AreCoplanar(TTRSBuilder::Combine(m.set, m.TTRS({m.Face("Top")}),
                                                m.TTRS({m.Face("Top")})),
                           {57}));
  EXPECT_FALSE(AreCoplanar(slab, {57})) << "one member";
}

TEST(FeatureGeometry, CandidateTTRSOfSizeCases) {
  DimTestModel m;
  KVRIQDMDimServices_var services = DimTestModel::Services();
  // Two separate TTRS on one wall make a trivially coaxial pair; the wall of the second hole is
  // parallel to them but offset.
  kvrhost::TTRS* hole = m.TTRS({m.holes[0].wall});
  kvrhost::TTRS* coaxial = m.TTRS({m.holes[0].wall});
  kvrhost::TTRS* other = m.TTRS({m.holes[1].wall});
  kvrhost::TTRS* top = m.TTRS({m.Face("Top")});
  kvrhost::TTRS* pair = kvrhost::TTRSBuilder::Combine(m.set, hole, other);
  // Arguments are the size case, the reference, the candidate and the flag, which is false unless
  // given. The service answers with an integer, of which only zero or non-zero matters here.
  auto valid = [&](int k, kvrhost::TTRS* r, kvrhost::TTRS* x, bool f = false) {
    return services->IsTTRSValidForFeatureKind(static_cast<KVRTPSSizeCase>(k), r, x, f) != 0;
  };
  EXPECT_TRUE(valid(11, hole, coaxial)) << "coaxial cylinders of type 24: 331";
  EXPECT_FALSE(valid(11, hole, other)) << "parallel: 332";
  // The candidate is itself a member of the reference pair; size case 2 accepts that and 14 does
  // not.
  EXPECT_TRUE(valid(2, pair, other)) << "a part of the reference";
  EXPECT_FALSE(valid(14, pair, other));
  EXPECT_FALSE(valid(0, hole, coaxial));
  EXPECT_FALSE(valid(11, nullptr, coaxial));
  // Changes the type of this TTRS in place, so the check that relies on type 24 has to stand
  // before it, and both checks after it see 23.
  kvrhost::TTRSBuilder::Codes(coaxial, {.featureTypes = std::vector<int>{23}});
  EXPECT_TRUE(valid(11, hole, coaxial, false));
  EXPECT_FALSE(valid(11, hole, coaxial, true)) << "23 qualifies only without the flag";
  EXPECT_TRUE(valid(10, top, hole)) << "a cylinder normal to a plane: 233";
  // Takes a sub-case s beside the size case. For one and the same plane and hole, case 10 accepts
  // s = 2 and refuses s = 1.
  auto oriented = [&](int k, int s, kvrhost::TTRS* r, kvrhost::TTRS* x) {
    return services->IsTTRSOrientationValidForFeatureKind(static_cast<KVRTPSSizeCase>(k), s, r, x,
                                                          0) != 0;
  };
  EXPECT_TRUE(oriented(10, 2, top, hole));
  EXPECT_FALSE(oriented(10, 1, top, hole));
  EXPECT_FALSE(oriented(10, 1, top, m.TTRS({m.Face("Bottom")}))) << "parallel planes: 223";
  // The relation is the one that passed with case 10, but case 15 also looks at which way the axis
  // points.
  EXPECT_FALSE(oriented(15, 2, top, hole)) << "the hole axis runs into the material, against the normal";
}

TEST(FeatureGeometry, CirclesAndLinesOfEdges) {
  DimTestModel m;
  KVRIQDMDimServices_var services = DimTestModel::Services();
  KVRMathLine line;
  double radius = 0;
  KVRMathPoint centre;
  // The answer tells the kind of curve: 1 for a circle, 2 for a straight line and -1 for anything
  // that is no edge, null included. The hole has diameter 10 and sits at x = 15, hence radius 5
  // and centre 15.
  EXPECT_EQ(services->GetCircleFromEdge(KVRBaseUnknown_var(m.holes[0].entry), line, radius, centre),
            1);
  EXPECT_DOUBLE_EQ(radius, 5.0);
  EXPECT_DOUBLE_EQ(centre.GetX(), 15.0);
  // Relies on the first edge of the block being a straight one and not the rim of a hole; the
  // answer 2 below confirms it.
  kvrhost::Edge* straight = m.block->Edges().front();
  EXPECT_EQ(services->GetCircleFromEdge(KVRBaseUnknown_var(straight), line, radius, centre), 2);
  EXPECT_EQ(services->GetCircleFromEdge(KVRBaseUnknown_var(m.Face("Top")), line, radius, centre),
            -1);
  EXPECT_EQ(services->GetCircleFromEdge(KVRBaseUnknown_var(), line, radius, centre), -1);
}

TEST(FeatureGeometry, MeasuresOfThreeLines) {
  // Top, Front and Back of the bracket cut by x = 30: the top line and the two flank lines.
  const KVRMathLine top(KVRMathPoint(30, 0, 10), KVRMathVector(0, 1, 0));
  const KVRMathLine front(KVRMathPoint(30, 0, 0), KVRMathVector(0, 0, 1));
  const KVRMathLine back(KVRMathPoint(30, 40, 0), KVRMathVector(0, 0, 1));
  double l1 = -1, l2 = -1, a1 = -1, a2 = -1;
  // The flanks meet the top line at y = 0 and y = 40. Coordinates are in millimetres and lengths
  // come back in metres, so the distance of 40 gives 0.04. Parallel flanks have no common point,
  // so l1 is 0 and l2 carries their distance.
  ASSERT_EQ(KVRTPSDimServices::LengthsAndAngles(top, front, back, l1, l2, a1, a2), S_OK);
  EXPECT_NEAR(a1, kPi / 2, 1e-12);
  EXPECT_NEAR(a2, kPi / 2 - a1, 1e-12) << "parallel flanks";
  EXPECT_NEAR(l1, 0.0, 1e-12);
  EXPECT_NEAR(l2, 0.04, 1e-12);
  // Flanks meeting in one point.
  const KVRMathLine left(KVRMathPoint(0, 0, 0), KVRMathVector(1, 1, 0));
  const KVRMathLine right(KVRMathPoint(10, 0, 0), KVRMathVector(-1, 1, 0));
  const KVRMathLine base(KVRMathPoint(0, 0, 0), KVRMathVector(1, 0, 0));
  // The flanks cross at (5, 5). From there to their feet at (0, 0) and (10, 0) is sqrt(25 + 25),
  // about 7.07 mm or 0.00707 m, on both sides. Each flank stands at 45 degrees to the base line.
  ASSERT_EQ(KVRTPSDimServices::LengthsAndAngles(base, left, right, l1, l2, a1, a2), S_OK);
  EXPECT_NEAR(a1, kPi / 4, 1e-12);
  EXPECT_NEAR(a2, kPi / 4, 1e-12);
  EXPECT_NEAR(l1, std::sqrt(50.0) / 1000, 1e-12);
  EXPECT_NEAR(l2, std::sqrt(50.0) / 1000, 1e-12);
  // Skew flanks fail.
  const KVRMathLine skew(KVRMathPoint(0, 5, 5), KVRMathVector(1, 0, 0));
  // The skew line runs at z = 5 while the left flank stays in z = 0, so they neither meet nor are
  // parallel.
  EXPECT_EQ(KVRTPSDimServices::LengthsAndAngles(base, left, skew, l1, l2, a1, a2), E_FAIL);
}

TEST(FeatureGeometry, VSlotOfTopFrontAndBackCutByAPlane) {
  DimTestModel m;
  KVRIQDMDimServices_var services = DimTestModel::Services();
  kvrhost::GeometricContainer& container = kvrhost::TTRSBuilder::Container(m.part)->Geometry();
  KVRGeoFactory* factory = &container;
  // The baseline must be taken before the first temporary body is made, as the last count is
  // compared with it.
  const std::size_t bodiesBefore = container.Bodies().size();
  std::vector<KVRHandler<KVRBody>> made;
  KVRHandler<KVRBody> cut;
  kvrhost::TTRS* top = m.TTRS({m.Face("Top")});
  const KVRMathPlane plane(KVRMathPoint(30, 0, 0), KVRMathVector(1, 0, 0));
  ASSERT_EQ(services->CreateBodyFromPlane(factory, top, plane, cut.OutTyped()), S_OK);
  std::vector<KVRMathLine> lines;
  // The order matters: the lines are later passed by position, Top as the base line and then the
  // two flanks.
  for (const char* name : {"Top", "Front", "Back"}) {
    KVRHandler<KVRBody> body, wire;
    ASSERT_EQ(services->CreateBodyFromTTRS(factory, m.TTRS({m.Face(name)}), body.OutTyped()), S_OK);
    ASSERT_EQ(services->GetIntersectionWireFrameBody(factory, body.get(), cut.get(), wire.OutTyped()),
              S_OK);
    KVRListPtrKVRCell edges;
    // Cells of dimension 1 are the edges of the wire. The list counts from 1, so edges[1] needs
    // the size check that follows.
    wire->GetCells(1, edges);
    ASSERT_GE(edges.Size(), 1);
    KVRMathLine line;
    double radius = 0;
    KVRMathPoint centre;
    ASSERT_EQ(services->GetCircleFromEdge(KVRBaseUnknown_var(edges[1].get()), line, radius, centre), 2);
    lines.push_back(line);
    made.push_back(body);
    made.push_back(wire);
  }
  double l1 = -1, l2 = -1, a1 = -1, a2 = -1;
  ASSERT_EQ(KVRTPSDimServices::LengthsAndAngles(lines[0], lines[1], lines[2], l1, l2, a1, a2), S_OK);
  // The lines now come from computed intersections instead of typed coordinates, so the tolerance
  // is 1e-9 rather than 1e-12.
  EXPECT_NEAR(a1, kPi / 2, 1e-9);
  EXPECT_NEAR(a2, 0.0, 1e-9);
  EXPECT_NEAR(l2, 0.04, 1e-9);
  // Joins the three face bodies and three wires, so the loop below removes seven bodies in all.
  made.push_back(cut);
  for (KVRHandler<KVRBody>& body : made)
    EXPECT_EQ(factory->RemoveBody(body.get()), S_OK);
  made.clear();
  // This handler holds a reference of its own beside the copy in the list, so both are dropped
  // before the bodies are counted.
  cut = nullptr;
  EXPECT_EQ(container.Bodies().size(), bodiesBefore) << "every temporary body removed";
  KVRHandler<KVRBody> none;
  EXPECT_EQ(services->GetIntersectionWireFrameBody(factory, nullptr, nullptr, none.OutTyped()), E_FAIL);
  EXPECT_EQ(services->CreateBodyFromTTRS(nullptr, top, none.OutTyped()), E_FAIL);
}

namespace {

// A dimension on the Top face, drawn (or not) in the plane x = 30 by a drafting dimension whose
// constraint's connectors point at faces of the bracket by name ("TTRS" points at the
// dimension's TTRS, which is no cell).
struct DrawnVSlot {
  // Members are initialised in the order they are declared: the TTRS needs the model, the
  // dimension needs the TTRS, and the body count needs the container. Reordering them would read
  // members not yet built.
  DimTestModel m;
  KVRIQDMDimServices_var services = DimTestModel::Services();
  kvrhost::GeometricContainer& container = kvrhost::TTRSBuilder::Container(m.part)->Geometry();
  kvrhost::TTRS* top = m.TTRS({m.Face("Top")});
  kvrhost::Dimension* dimension = m.Dimension(top);
  std::size_t bodiesBefore = container.Bodies().size();

  DrawnVSlot(bool iDrawn, const std::vector<std::string>& iGeometries, bool iPlane) {
    if (iPlane)
      dimension->Plane(KVRMathPlane(KVRMathPoint(30, 0, 0), KVRMathVector(1, 0, 0)));
    if (!iDrawn)
      return;
    // Keeps the drawing alive until the constructor returns, so the raw pointer stays usable while
    // connectors are added.
    KVRBaseUnknown_var holder;
    auto* drawn = new kvrhost::DraftingDimension(m.set);
    holder.Attach(static_cast<kvrhost::ModelObject*>(drawn));
    dimension->SetDraftingObject(holder.get());
    // Connectors are added in the order of the names, which the tests give as base face first and
    // flanks after.
    for (const std::string& name : iGeometries) {
      KVRBaseUnknown* geometry = name == "TTRS" ? static_cast<KVRBaseUnknown*>(top)
                                               : static_cast<KVRBaseUnknown*>(m.Face(name.c_str()));
      KVRIDrwConnector_var connector;
      connector.Attach(new kvrhost::DraftingConnector(geometry));
      drawn->Constraint().Add(connector.get());
    }
  }
  // Fills the array as first length, second length, first angle, second angle. Taking it by
  // reference fixes its size at four.
  HRESULT Measure(double (&oValues)[4]) {
    return services->GetVSlotLengthsAndAngles(dimension, oValues[0], oValues[1], oValues[2],
                                              oValues[3]);
  }
};

} // namespace

// Takes the route through the drawing instead of hand-made bodies, and must reach the same numbers
// as the three typed lines: parallel flanks 40 mm apart at right angles to the top.
TEST(FeatureGeometry, VSlotOfADrawnDimension) {
  DrawnVSlot slot(true, {"Top", "Front", "Back"}, true);
  double values[4] = {-1, -1, -1, -1};
  ASSERT_EQ(slot.Measure(values), S_OK);
  EXPECT_NEAR(values[0], 0.0, 1e-9);
  EXPECT_NEAR(values[1], 0.04, 1e-9);
  EXPECT_NEAR(values[2], kPi / 2, 1e-9);
  EXPECT_NEAR(values[3], 0.0, 1e-9);
  // The seven are the cutting plane, three face bodies and three intersection wires.
  EXPECT_EQ(slot.container.Bodies().size(), slot.bodiesBefore)
      << "the seven temporary bodies removed";
}

TEST(FeatureGeometry, VSlotFailuresLeaveTheOutputsAndNoBody) {
  struct Case {
    const char* label;
    bool drawn;
    std::vector<std::string> geometries;
    bool plane;
  };
  // The rows break one condition at a time: a drawing, three connectors, each on a cell, a drawing
  // plane, a face that the plane x = 30 cuts, and two distinct flank lines. Left is parallel to
  // that plane and gives no intersection.
  const Case cases[] = {
      {"not drawn", false, {}, true},
      {"two connectors", true, {"Top", "Front"}, true},
      {"a connector on no cell", true, {"Top", "Front", "TTRS"}, true},
      {"no drawing plane", true, {"Top", "Front", "Back"}, false},
      {"a face parallel to the plane", true, {"Top", "Front", "Left"}, true},
      {"flanks on one line", true, {"Top", "Front", "Front"}, true},
  };
  for (const Case& c : cases) {
    // A fresh model per row, so nothing left by one failure can affect the body count of the next.
    DrawnVSlot slot(c.drawn, c.geometries, c.plane);
    // The value 7 acts as a marker: if it is still there afterwards, the failed call wrote no
    // partial result.
    double values[4] = {7, 7, 7, 7};
    EXPECT_EQ(slot.Measure(values), E_FAIL) << c.label;
    for (double value : values)
      EXPECT_EQ(value, 7) << c.label;
    // Some rows can fail only after bodies have been made, such as the face that the plane does
    // not cut, so the clean-up must also run on the failing paths.
    EXPECT_EQ(slot.container.Bodies().size(), slot.bodiesBefore) << c.label;
  }
}
