// Threads: the characteristics of a hole support, and the elements-thread constructed geometry
// made, found again and given its TTRS.
#include "CGFixture.h"

#include "drafting/DraftingConnector.h"
#include "drafting/DraftingContainer.h"
#include "fixture/FaultPlan.h"
#include "geometry/BRepAccess.h"
#include "geometry/HoleFeature.h"
#include "geometry/ThreadFeature.h"
#include "tolerancing/AnnotationSet.h"
#include "ttrs/RGE.h"
#include "vis/KVRPathElement.h"
#include "tolerancing/KVRITPSCGFactory.h"
#include "tolerancing/KVRITPSElementsThreadCG.h"
#include "ttrs/KVRITTRSList.h"

#include <string>

using namespace kvrhost;

namespace {

// Base of the tests on a hole support. One hole feature stands on the wall holes[0], and its 8
// comes back as the size in Characteristics. The tests change that hole through SetData and read
// it again through a newly made plane.
class CGThread : public CGFixture {
public:
  CGThread() { hole = b.HoleFeature(part, holes[0], 8); }
  // A plane constructed geometry whose support is the hole.
  KVRITPSCGFeature_var Supported(kvrhost::HoleFeature* iHole) {
    // The factory hands the plane back as a plain KVRBaseUnknown, so it is held here first and
    // converted to the feature interface for the return. The plane is made in the annotation set,
    // on the TTRS of the same wall the hole stands on.
    KVRBaseUnknown_var made;
    KVRITPSCGFactory_var factory(static_cast<KVRIQDMSet*>(set));
    factory->CreatePlane(AsTTRS(Leaf({holes[0]})), made.OutTyped(), KVRQDMCGUpperThreadPlane,
                         static_cast<KVRIHole*>(iHole));
    return KVRITPSCGFeature_var(made.get());
  }
  // Receives the outputs of GetThreadCharacteristics. The numbers start at -1, which is no real
  // length, so an output the service leaves alone can be told from one it fills; the connector
  // test depends on that.
  struct Thread {
    double size = -1, depth = -1, second = -1;
    KVRMathPoint middle, origin, end;
    KVRMathDirection direction;
  };
  // Asks with a leaf TTRS of holes[0]. The kind of TTRS matters, because a leaf with a placed
  // component moves the points; a test that needs to choose the TTRS uses CharacteristicsIn
  // instead.
  HRESULT Characteristics(KVRITPSCGFeature* iCG, Thread& oThread) {
    return services->GetThreadCharacteristics(iCG, AsTTRS(Leaf({holes[0]})), &oThread.size,
                                              &oThread.depth, &oThread.second, &oThread.middle,
                                              &oThread.direction, &oThread.origin, &oThread.end);
  }
  kvrhost::HoleFeature* hole = nullptr;
};

// An absolute tolerance, meant for the coordinates of a few units to about a hundred used here. It
// absorbs rounding in origin + depth * direction without hiding a wrong point.
bool Same(const KVRMathPoint& iA, const KVRMathPoint& iB) { return iA.DistanceTo(iB) < 1e-9; }

// The three points are tied together by depth and direction: from (15, 10, 10) along (0, 0, -1), a
// depth of 10 gives the end (15, 10, 0), and half of it gives the middle (15, 10, 5).
TEST_F(CGThread, HoleSupportGivesItsAxisFromTheEntryFace) {
  ASSERT_TRUE(hole);
  Thread thread;
  ASSERT_EQ(Characteristics(Supported(hole), thread), S_OK);
  EXPECT_DOUBLE_EQ(thread.size, 8);
  EXPECT_DOUBLE_EQ(thread.depth, 10);
  // For a hole without a pitch of its own this third number is 10, like the depth. A thread
  // support answers its pitch here, as the test with pitch 1.25 shows.
  EXPECT_DOUBLE_EQ(thread.second, 10);
  EXPECT_TRUE(Same(thread.origin, KVRMathPoint(15, 10, 10)));
  EXPECT_TRUE(Same(thread.end, KVRMathPoint(15, 10, 0)));
  EXPECT_TRUE(Same(thread.middle, KVRMathPoint(15, 10, 5)));
  EXPECT_NEAR(thread.direction.GetZ(), -1, 1e-12);
}

TEST_F(CGThread, CounterboredHoleIsShiftedAlongItsDirection) {
  // Starts from an empty HoleData and not from hole->Data(), so nothing of the constructor's hole,
  // such as its depth of 10, remains after SetData.
  HoleData data;
  data.origin = KVRMathPoint(0, 0, 0);
  data.direction = KVRMathVector(0, 0, 1);
  // For kind 2 the axis starts at origin + distance * direction, here (0, 0, 0) + 5 * (0, 0, 1) =
  // (0, 0, 5).
  data.kind = 2;
  data.distance = 5;
  data.depth = 0;
  hole->SetData(data);
  Thread thread;
  ASSERT_EQ(Characteristics(Supported(hole), thread), S_OK);
  EXPECT_TRUE(Same(thread.origin, KVRMathPoint(0, 0, 5)));
  // Depth 0: the end and the middle are the origin.
  EXPECT_TRUE(Same(thread.end, thread.origin));
  EXPECT_TRUE(Same(thread.middle, thread.origin));
}

TEST_F(CGThread, NoSupportFails) {
  Thread thread;
  // Made by the builder directly and given no support, unlike the planes from Supported. The
  // service must then fail just as it does for a null geometry.
  kvrhost::ConstructedGeometry* bare = b.ConstructedGeometry(set, "TPSCGPlane", "Plane.1", 18);
  EXPECT_EQ(Characteristics(bare, thread), E_FAIL);
  EXPECT_EQ(Characteristics(nullptr, thread), E_FAIL);
  // Both strings start with text in them, so the checks below prove that a failing call still
  // writes them: the name becomes "NoStandard" and the text is emptied. The three null arguments
  // show that these outputs are optional.
  KVRUnicodeString name("stale"), text("stale");
  EXPECT_EQ(services->GetThreadStandard(bare, name, text, nullptr, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(name.ConvertToUTF8(), "NoStandard");
  EXPECT_TRUE(text.IsNull() || text.ConvertToUTF8().empty());
}

TEST_F(CGThread, ElementsThreadInSetModeHasThreePartsWithAxes) {
  // Has to be alive before the creation: with it the new geometry lands among the set's children,
  // which are counted below. Without it the elements thread goes to the geometrical set, as a
  // later test shows.
  SetMode mode;
  kvrhost::TTRS* ttrs = Leaf({holes[0]});
  KVRISpecObject_var made;
  ASSERT_EQ(services->CreateElementsThreadCG(static_cast<KVRIHole*>(hole), ttrs, Context(),
                                             made.OutTyped(), KVRQDMCGElementsThread, nullptr, 0),
            S_OK);
  kvrhost::ConstructedGeometry* thread = CGOf(made);
  ASSERT_TRUE(thread);
  EXPECT_EQ(thread->Type(), KVRQDMCGElementsThread);
  // One call gives all three parts, in the order upper plane, lower plane, cylinder. The type
  // checks below would catch two of them being swapped.
  KVRBaseUnknown_var upper, lower, cylinder;
  ASSERT_SUCCEEDED_HR(KVRITPSElementsThreadCG_var(made.get())
                          ->GetThreadParts(upper.OutTyped(), lower.OutTyped(),
                                           cylinder.OutTyped()));
  EXPECT_EQ(CGOf(upper)->Type(), KVRQDMCGUpperThreadPlane);
  EXPECT_EQ(CGOf(lower)->Type(), KVRQDMCGLowerThreadPlane);
  EXPECT_EQ(CGOf(cylinder)->Type(), KVRQDMCGThreadCylinder);
  for (KVRBaseUnknown* part : {upper.get(), lower.get(), cylinder.get()})
    EXPECT_EQ(CGOf(part)->PostCreationCount(), 1);
  // The upper plane's TTRS stands at the thread's end, the lower one at its origin.
  auto ownAt = [](KVRBaseUnknown* iCG) {
    // Reads canonical parameters 1 to 3 of the first own TTRS as x, y and z. A geometry without a
    // TTRS gives (-1, -1, -1), which equals neither expected point, so the comparison fails
    // instead of reading through a null pointer.
    std::vector<KVRBaseUnknown*> own = CGOf(iCG)->OwnTTRS();
    auto* ttrs = own.empty() ? nullptr : dynamic_cast<kvrhost::TTRS*>(own[0]->GetImpl());
    return ttrs ? KVRMathPoint(*ttrs->CanonicalParameter(1), *ttrs->CanonicalParameter(2),
                               *ttrs->CanonicalParameter(3))
                : KVRMathPoint(-1, -1, -1);
  };
  // The hole runs from z = 10 down by its depth of 10, so its end is at z = 0. Hence the upper
  // plane has the smaller z and the lower plane the larger one.
  EXPECT_TRUE(Same(ownAt(upper), KVRMathPoint(15, 10, 0)));
  EXPECT_TRUE(Same(ownAt(lower), KVRMathPoint(15, 10, 10)));
  // The elements thread shares the cylinder's TTRS, which represents the element's.
  ASSERT_EQ(thread->OwnTTRS().size(), 1u);
  // Compares the pointers themselves: an equal but separate TTRS would not do. The size is
  // asserted first because both lists are read at index 0.
  EXPECT_EQ(thread->OwnTTRS()[0], CGOf(cylinder)->OwnTTRS()[0]);
  // Asked again, the one in the set is found and nothing is made.
  const std::size_t children = set->Children().size();
  KVRISpecObject_var again;
  ASSERT_EQ(services->CreateElementsThreadCG(static_cast<KVRIHole*>(hole), ttrs, Context(),
                                             again.OutTyped(), KVRQDMCGElementsThread, nullptr, 0),
            S_OK);
  // KVRComCmp decides whether two pointers stand for one object, which comparing addresses of
  // different interfaces would not do reliably.
  EXPECT_TRUE(KVRComCmp(again.get(), made.get()));
  EXPECT_EQ(set->Children().size(), children);
  // The feature entry finds it through the objects pointing at the element.
  KVRISpecObject_var ofFeature;
  // The last argument is the mode. With 0 this entry may find but not create, so S_OK and a flag
  // of 1 together mean the existing elements thread was returned.
  unsigned char found = 0;
  EXPECT_EQ(services->CreateElementsThreadCGForFeature(static_cast<KVRIHole*>(hole), ttrs,
                                                       Context(), ofFeature.OutTyped(), 26,
                                                       &found, 0),
            S_OK);
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(KVRComCmp(ofFeature.get(), made.get()));
}

// The search is bound to the set passed in. Element, TTRS and context are the same in both calls
// and only the set differs, so the changed answer can come from nothing else.
TEST_F(CGThread, AnElementsThreadOfAnotherFatherIsNotFound) {
  SetMode mode;
  kvrhost::TTRS* ttrs = Leaf({holes[0]});
  KVRISpecObject_var made;
  ASSERT_EQ(services->CreateElementsThreadCG(static_cast<KVRIHole*>(hole), ttrs, Context(),
                                             made.OutTyped(), KVRQDMCGElementsThread, nullptr, 0),
            S_OK);
  kvrhost::AnnotationSet* other = b.AnnotationSet(part, "ISO", 4);
  KVRISpecObject_var found;
  // 7 is neither of the two answers, so reading 0 afterwards proves the service wrote the flag.
  // Finding nothing is no error: the call returns S_OK, and only the flag and the empty output
  // tell.
  unsigned char flag = 7;
  EXPECT_EQ(services->FindElementsThreadCG(static_cast<KVRIHole*>(hole), ttrs, Context(),
                                           static_cast<KVRIQDMSet*>(other), found.OutTyped(),
                                           &flag),
            S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_FALSE(found);
  EXPECT_EQ(services->FindElementsThreadCG(static_cast<KVRIHole*>(hole), ttrs, Context(),
                                           static_cast<KVRIQDMSet*>(set), found.OutTyped(), &flag),
            S_OK);
  EXPECT_EQ(flag, 1);
}

// Makes the same request twice on an empty set. Mode 0 finds nothing and fails; mode 2 goes on to
// create. The first call must come before the second, or it would find what the second made.
TEST_F(CGThread, FeatureEntryCreatesOnlyInModeTwo) {
  SetMode mode;
  kvrhost::TTRS* ttrs = Leaf({holes[0]});
  KVRISpecObject_var made;
  unsigned char found = 7;
  EXPECT_EQ(services->CreateElementsThreadCGForFeature(static_cast<KVRIHole*>(hole), ttrs,
                                                       Context(), made.OutTyped(), 26, &found, 0),
            E_FAIL);
  EXPECT_EQ(found, 0);
  // The refused call must leave nothing behind, neither an elements thread nor any of its three
  // parts.
  EXPECT_TRUE(set->Children().empty());
  EXPECT_EQ(services->CreateElementsThreadCGForFeature(static_cast<KVRIHole*>(hole), ttrs,
                                                       Context(), made.OutTyped(), 26, &found, 2),
            S_OK);
  EXPECT_EQ(CGOf(made)->Type(), KVRQDMCGElementsThread);
}

TEST_F(CGThread, GeometricalSetModeGivesTheElementsThreadItsGroupedTTRS) {
  // No SetMode is alive here, and this is what sends the geometry to the geometrical set and not
  // to the annotation set.
  kvrhost::TTRS* ttrs = Leaf({holes[0]});
  KVRISpecObject_var made;
  ASSERT_EQ(services->CreateElementsThreadCG(static_cast<KVRIHole*>(hole), ttrs, Context(),
                                             made.OutTyped(), KVRQDMCGElementsThread, nullptr, 0),
            S_OK);
  EXPECT_EQ(CGOf(made)->Father(), GeometricalSet());
  // Its three parts were made first by the container.
  EXPECT_EQ(CGOf(made)->GetAlias().ConvertToUTF8(), "Elements Thread.4");
  // A thread TTRS without revolute component: the own TTRS list ends empty.
  EXPECT_TRUE(CGOf(made)->OwnTTRS().empty());
}

} // namespace

// Thread, threaded result, connector and user-feature supports.
namespace {

using kvrhost::ThreadData;
using kvrhost::ThreadFeature;

// Widens the hole fixture to threads, threaded results, connectors and user features. Its helpers
// take any support object, and the inherited hole remains the one on holes[0], so threads and
// results in the tests can be built from it.
class CGThreadSupports : public CGThread {
public:
  CGThreadSupports() { b.Activate(part.document); }
  // A plane constructed geometry on any support.
  KVRITPSCGFeature_var On(KVRBaseUnknown* iSupport) {
    // Like Supported, but the support is passed on as it is, with no cast to the hole interface,
    // so the table tests can run one call over different kinds of support.
    KVRBaseUnknown_var made;
    KVRITPSCGFactory_var factory(static_cast<KVRIQDMSet*>(set));
    factory->CreatePlane(AsTTRS(Leaf({holes[0]})), made.OutTyped(), KVRQDMCGUpperThreadPlane,
                         iSupport);
    return KVRITPSCGFeature_var(made.get());
  }
  // An elements thread of the set on any support, its parts made first.
  KVRISpecObject_var ElementsThreadOn(KVRBaseUnknown* iSupport, kvrhost::TTRS* iTTRS) {
    // Goes to the factory and not through CreateElementsThreadCG, because the service may replace
    // the support: it puts a connector in front of a threaded result. Here the stored support is
    // exactly iSupport.
    KVRITPSCGFactory_var factory(static_cast<KVRIQDMSet*>(set));
    KVRBaseUnknown_var upper, lower, cylinder, made;
    factory->CreatePlane(iTTRS, upper.OutTyped(), KVRQDMCGUpperThreadPlane, iSupport);
    factory->CreatePlane(iTTRS, lower.OutTyped(), KVRQDMCGLowerThreadPlane, iSupport);
    factory->CreateCylinder(iTTRS, nullptr, cylinder.OutTyped(), 0, KVRQDMCGThreadCylinder,
                            iSupport);
    // Takes the finished parts as arguments, so the two planes and the cylinder have to exist
    // before this call.
    factory->CreateElementsThread(iTTRS, iSupport, upper, lower, cylinder, made.OutTyped(),
                                  KVRQDMCGElementsThread);
    return KVRISpecObject_var(made.get());
  }
  // Goes by way of ModelObject, so a feature and a face are turned into a base pointer along the
  // same path. Elsewhere the same hole is passed as KVRIHole, so compare such pointers with
  // KVRComCmp.
  static KVRBaseUnknown* Object(kvrhost::Feature* iFeature) {
    return static_cast<kvrhost::ModelObject*>(iFeature);
  }
  static KVRBaseUnknown* Object(kvrhost::Face* iFace) {
    return static_cast<kvrhost::ModelObject*>(iFace);
  }
  // Leaves the choice of TTRS to the caller, which the leaf and composite test needs, since
  // Characteristics makes its own leaf on each call.
  HRESULT CharacteristicsIn(KVRITPSCGFeature* iCG, KVRITTRS* iTTRS, Thread& oThread) {
    return services->GetThreadCharacteristics(iCG, iTTRS, &oThread.size, &oThread.depth,
                                              &oThread.second, &oThread.middle,
                                              &oThread.direction, &oThread.origin, &oThread.end);
  }
  // A pick path of the part's face as the user feature made it.
  KVRPathElement_var PickedThrough(kvrhost::Feature* iUserFeature, kvrhost::Face* iFace) {
    KVRPathElement_var path;
    path.Attach(new KVRPathElement);
    // Elements are added from the root to the leaf, and the B-rep access must come last because
    // the leaf is what was picked. With a null iUserFeature the path runs straight from the part
    // to the face.
    path->AddChildElement(part.product);
    path->AddChildElement(Object(part.part));
    if (iUserFeature)
      path->AddChildElement(Object(iUserFeature));
    KVRBaseUnknown_var access;
    access.Attach(static_cast<kvrhost::ModelObject*>(
        new kvrhost::BRepAccess(iFace, Object(part.part))));
    path->AddChildElement(access.get());
    return path;
  }
};

bool SameDirection(const KVRMathDirection& iA, const KVRMathVector& iB) {
  // Compares components, so the sense counts: (0, 0, 1) against (0, 0, -1) differs by a length of
  // 2 and is refused, though both lie on one axis. iB has to be of unit length.
  return (KVRMathVector(iA.GetX(), iA.GetY(), iA.GetZ()) - iB).Norm() < 1e-9;
}

TEST_F(CGThreadSupports, ThreadGivesItsStandardDiameterDepthPitchAndOrientedAxis) {
  ThreadFeature* thread = b.Thread(part, hole, 8, 6);
  ASSERT_TRUE(thread);
  // A copy that each case edits and puts back with SetData. Changing it alone has no effect on the
  // thread.
  ThreadData data = thread->Data();
  data.pitch = 1.25;
  struct Case {
    const char* what;
    KVRMathVector reference;
    KVRMathTransformation positioning;
    KVRMathPoint origin;
    KVRMathVector direction;
  };
  // The reference vector picks only the sense of the axis. (0, 0, -2) agrees with (0, 0, -1),
  // product 2, so the axis stays; (0, 1, 3) gives -3, so it turns to (0, 0, 1), not tilted by the
  // y part. A zero vector changes nothing. The shift (1, 2, 3) moves the origin from (15, 10, 10)
  // to (16, 12, 13) and leaves the direction.
  const Case cases[] = {
      {"no reference vector", KVRMathVector(0, 0, 0), KVRMathTransformation(),
       KVRMathPoint(15, 10, 10), KVRMathVector(0, 0, -1)},
      {"reference along", KVRMathVector(0, 0, -2), KVRMathTransformation(),
       KVRMathPoint(15, 10, 10), KVRMathVector(0, 0, -1)},
      {"reference against", KVRMathVector(0, 1, 3), KVRMathTransformation(),
       KVRMathPoint(15, 10, 10), KVRMathVector(0, 0, 1)},
      {"sketch placed in the part", KVRMathVector(0, 0, 0),
       KVRMathTransformation(KVRMathVector(1, 2, 3)), KVRMathPoint(16, 12, 13),
       KVRMathVector(0, 0, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both fields are set in every round, since data is shared by the cases and a value left from
    // the one before would mix into the next.
    data.reference = c.reference;
    data.positioning = c.positioning;
    thread->SetData(data);
    Thread got;
    ASSERT_EQ(Characteristics(On(static_cast<KVRIThread*>(thread)), got), S_OK);
    EXPECT_DOUBLE_EQ(got.size, 8);
    EXPECT_DOUBLE_EQ(got.depth, 6);
    EXPECT_DOUBLE_EQ(got.second, 1.25);
    EXPECT_TRUE(Same(got.origin, c.origin));
    EXPECT_TRUE(SameDirection(got.direction, c.direction));
    // The points follow the turned axis: in the case against the reference the end is (15, 10, 10)
    // + 6 * (0, 0, 1) = (15, 10, 16), outside the hole's own range.
    EXPECT_TRUE(Same(got.end, c.origin + 6 * c.direction));
    EXPECT_TRUE(Same(got.middle, c.origin + 3 * c.direction));
  }
}

TEST_F(CGThreadSupports, ThreadWithoutALimitFaceFillsNothing) {
  // Origin (1, 1, 1) and depth 4 differ from what the caller puts in below, so any value taken
  // from the thread would show.
  ThreadData data;
  data.origin = KVRMathPoint(1, 1, 1);
  data.depth = 4;
  KVRBaseUnknown_var holder;
  auto* loose = new ThreadFeature("Thread.9", nullptr, holes[0], nullptr, data);
  holder.Attach(Object(loose));
  Thread got;
  got.depth = 2;
  got.origin = KVRMathPoint(5, 5, 5);
  got.direction = KVRMathDirection(0, 1, 0);
  // The answer is S_OK although nothing was filled, so a caller cannot learn from the result that
  // the thread gave no data. The starting values of the outputs therefore matter.
  ASSERT_EQ(Characteristics(On(static_cast<KVRIThread*>(loose)), got), S_OK);
  EXPECT_DOUBLE_EQ(got.depth, 2);
  EXPECT_TRUE(Same(got.origin, KVRMathPoint(5, 5, 5)));
  // The end and middle points still follow from what the caller gave.
  EXPECT_TRUE(Same(got.end, KVRMathPoint(5, 7, 5)));
  EXPECT_TRUE(Same(got.middle, KVRMathPoint(5, 6, 5)));
}

TEST_F(CGThreadSupports, ThreadDataIsMovedIntoTheSpaceOfALeafTTRSOnly) {
  kvrhost::TTRS* leaf = Leaf({holes[0]});
  ASSERT_FALSE(leaf->ComponentRGE().empty());
  // Places the leaf's component 100 along x, so a moved point is plain to see: x goes from 15 to
  // 115. A pure shift leaves the direction as it was.
  leaf->ComponentRGE().front()->SetPlacement(KVRMathTransformation(KVRMathVector(100, 0, 0)));
  KVRITPSCGFeature_var cg = Supported(hole);
  Thread moved;
  ASSERT_EQ(CharacteristicsIn(cg, leaf, moved), S_OK);
  EXPECT_TRUE(Same(moved.origin, KVRMathPoint(115, 10, 10)));
  EXPECT_TRUE(Same(moved.end, KVRMathPoint(115, 10, 0)));
  EXPECT_TRUE(Same(moved.middle, KVRMathPoint(115, 10, 5)));
  EXPECT_TRUE(SameDirection(moved.direction, KVRMathVector(0, 0, -1)));
  // A composite TTRS leaves the data in the support's own space.
  Thread own;
  // The composite contains the very leaf that was placed, and still x stays 15. So it is the kind
  // of TTRS, not the lack of a placement, that keeps the data unmoved.
  ASSERT_EQ(CharacteristicsIn(cg, Both(leaf, Leaf("Top")), own), S_OK);
  EXPECT_TRUE(Same(own.origin, KVRMathPoint(15, 10, 10)));
}

TEST_F(CGThreadSupports, ThreadedHoleIsPlacedByItsThreadStandard) {
  kvrhost::HoleData data = hole->Data();
  // Shifts by 5 along z, so the threaded hole's origin goes from z = 10 to z = 15.
  data.positioning = KVRMathTransformation(KVRMathVector(0, 0, 5));
  hole->SetData(data);
  Thread got;
  ASSERT_EQ(Characteristics(Supported(hole), got), S_OK);
  EXPECT_TRUE(Same(got.origin, KVRMathPoint(15, 10, 15)));
  // Without a thread the hole answers no standard: its own placement holds.
  data.threadDiameter = 0;
  hole->SetData(data);
  ASSERT_EQ(Characteristics(Supported(hole), got), S_OK);
  // The shift is still in the data, yet z is back at 10: the positioning counts only while the
  // hole has a thread. The size changes as well, from the thread's 8 to 10.
  EXPECT_TRUE(Same(got.origin, KVRMathPoint(15, 10, 10)));
  EXPECT_DOUBLE_EQ(got.size, 10);
}

TEST_F(CGThreadSupports, ConnectorOnAThreadedResultGivesTheResultsValuesAndAxis) {
  kvrhost::TechResult* result = hole->Result();
  ASSERT_TRUE(result);
  KVRBaseUnknown_var connector;
  // The connector stands between the geometry and the result. The service has to go through it to
  // the result, and the values then equal those of the hole used directly.
  connector.Attach(static_cast<KVRIDrwConnector*>(
      new kvrhost::DraftingConnector(static_cast<KVRITerTechRes*>(result))));
  Thread got;
  ASSERT_EQ(Characteristics(On(connector.get()), got), S_OK);
  EXPECT_DOUBLE_EQ(got.size, 8);
  EXPECT_DOUBLE_EQ(got.depth, 10);
  EXPECT_DOUBLE_EQ(got.second, 10);
  EXPECT_TRUE(Same(got.origin, KVRMathPoint(15, 10, 10)));
  EXPECT_TRUE(Same(got.end, KVRMathPoint(15, 10, 0)));
  // The result of a hole without thread is no threaded result: the outs stay as given.
  kvrhost::HoleData data = hole->Data();
  // The connector and the result were made before this change and are not rebuilt. The different
  // answer below shows that the hole's present data is read at the time of the call.
  data.threadDiameter = 0;
  hole->SetData(data);
  Thread kept;
  ASSERT_EQ(Characteristics(On(connector.get()), kept), S_OK);
  EXPECT_DOUBLE_EQ(kept.size, -1);
  EXPECT_DOUBLE_EQ(kept.depth, -1);
}

TEST_F(CGThreadSupports, ThreadStandardOfEachSupport) {
  // This thread and the fixture's hole get different designations, "M8x1.25" and "M8", so the
  // table can tell whose text was answered.
  ThreadFeature* thread = b.Thread(part, hole, 8);
  ThreadData standardised = thread->Data();
  standardised.designation = "M8x1.25";
  standardised.pitch = 1.25;
  standardised.minorDiameter = 6.647;
  thread->SetData(standardised);
  kvrhost::HoleFeature* plain = b.HoleFeature(part, holes[1]);
  kvrhost::HoleData counterbored = plain->Data();
  // Gives the hole without thread a kind other than 0, so the table shows that the kind is
  // answered even when the call fails for want of a standard.
  counterbored.kind = 2;
  plain->SetData(counterbored);
  kvrhost::HoleData tapped = hole->Data();
  tapped.designation = "M8";
  tapped.pitch = 1.25;
  hole->SetData(tapped);
  struct Case {
    const char* what;
    KVRBaseUnknown* support;
    HRESULT answer;
    const char* name;
    const char* text;
    double a;
    unsigned int kind;
  };
  const Case cases[] = {
      {"thread", static_cast<KVRIThread*>(thread), S_OK, "ISO", "M8x1.25", 1.25, 0},
      {"threaded hole", static_cast<KVRIHole*>(hole), S_OK, "ISO", "M8", 1.25, 0},
      {"hole without thread", static_cast<KVRIHole*>(plain), E_FAIL, "NoStandard", "", -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KVRUnicodeString name, text;
    // The -1 expected for the hole without thread is this starting value. The kind starts at 99,
    // so the 0 expected for the first two supports must have been written.
    double a = -1, valueB = -1;
    unsigned int kind = 99;
    EXPECT_EQ(services->GetThreadStandard(On(c.support), name, text, &a, &kind, &valueB),
              c.answer);
    EXPECT_EQ(name.ConvertToUTF8(), c.name);
    // The text may come back null, so that is tested before the conversion and counted as empty.
    EXPECT_EQ(text.IsNull() ? std::string() : text.ConvertToUTF8(), c.text);
    EXPECT_DOUBLE_EQ(a, c.a);
    EXPECT_EQ(kind, c.kind);
  }
  // A thread made to no standard keeps the name it gives.
  ThreadData none = thread->Data();
  none.standard.clear();
  thread->SetData(none);
  KVRUnicodeString name, text;
  EXPECT_EQ(services->GetThreadStandard(On(static_cast<KVRIThread*>(thread)), name, text, nullptr,
                                        nullptr, nullptr),
            E_FAIL);
  EXPECT_EQ(name.ConvertToUTF8(), "NoStandard");
}

TEST_F(CGThreadSupports, ThreadRepresentationComesFromTheSetsDraftingStandard) {
  SetMode mode;
  kvrhost::TTRS* ttrs = Leaf({holes[0]});
  KVRISpecObject_var thread;
  ASSERT_EQ(services->CreateElementsThreadCG(static_cast<KVRIHole*>(hole), ttrs, Context(),
                                             thread.OutTyped(), KVRQDMCGElementsThread, nullptr,
                                             0),
            S_OK);
  // Starts at 7 so that an answer of 0 or 1 is known to be written by the call.
  unsigned char circle = 7;
  EXPECT_EQ(services->IsThreadRepresentedAsCircle(&circle, thread.get()), S_OK);
  EXPECT_EQ(circle, 1);
  // Without an element: the set of the current context.
  EXPECT_EQ(services->IsThreadRepresentedAsCircle(&circle, nullptr), S_OK);
  EXPECT_EQ(circle, 1);
  EXPECT_EQ(services->IsThreadCircleRepresentationDefault(), 1);
  // Another value, or a parameter of another type.
  kvrhost::DraftingStandard* standard = set->GetDraftingContainerObject()->Standard("ISO");
  ASSERT_TRUE(standard);
  // The parameter is read afresh on each call, so changing the standard after the elements thread
  // was made changes its answer.
  standard->SetParameter("DressUp.Thread.ThreadRepresentation", 7, {"Cylinder", "Circle"});
  EXPECT_EQ(services->IsThreadRepresentedAsCircle(&circle, thread.get()), S_OK);
  EXPECT_EQ(circle, 0);
  standard->SetParameter("DressUp.Thread.ThreadRepresentation", 3, {"Circle"});
  // Put back to 7 because the call before left 0. Only so does the 0 below prove that a failing
  // call clears the output too.
  circle = 7;
  EXPECT_EQ(services->IsThreadRepresentedAsCircle(&circle, thread.get()), E_FAIL);
  EXPECT_EQ(circle, 0);
  // This function has no result code to report the unusable parameter, so it falls back to 0.
  EXPECT_EQ(services->IsThreadCircleRepresentationDefault(), 0);
  // An element that stands for no elements thread gives no set.
  EXPECT_EQ(services->IsThreadRepresentedAsCircle(&circle, Object(hole)), E_FAIL);
  EXPECT_EQ(services->IsThreadRepresentedAsCircle(nullptr, nullptr), E_FAIL);
}

TEST_F(CGThreadSupports, AsmeDraftsThreadsAsCylinders) {
  SetMode mode;
  kvrhost::AnnotationSet* asme = b.AnnotationSet(part, "ASME", 4);
  // The TTRS is built in the second set too, and the factory is taken from that set, so the whole
  // elements thread belongs to the ASME set and its standard decides. The same question in the ISO
  // set gives 1.
  kvrhost::TTRS* ttrs = kvrhost::TTRSBuilder::TTRS(asme, {holes[0]});
  KVRITPSCGFactory_var factory(static_cast<KVRIQDMSet*>(asme));
  KVRBaseUnknown_var upper, lower, cylinder, made;
  factory->CreatePlane(ttrs, upper.OutTyped(), KVRQDMCGUpperThreadPlane, Object(hole));
  factory->CreatePlane(ttrs, lower.OutTyped(), KVRQDMCGLowerThreadPlane, Object(hole));
  factory->CreateCylinder(ttrs, nullptr, cylinder.OutTyped(), 0, KVRQDMCGThreadCylinder,
                          Object(hole));
  ASSERT_SUCCEEDED_HR(factory->CreateElementsThread(ttrs, Object(hole), upper, lower, cylinder,
                                                    made.OutTyped(), KVRQDMCGElementsThread));
  unsigned char circle = 7;
  EXPECT_EQ(services->IsThreadRepresentedAsCircle(&circle, made.get()), S_OK);
  EXPECT_EQ(circle, 0);
}

TEST_F(CGThreadSupports, ElementsThreadIsFoundAcrossConnectorsAndResults) {
  kvrhost::TTRS* ttrs = Leaf({holes[0]});
  KVRBaseUnknown* result = Object(hole->Result());
  KVRBaseUnknown_var connector;
  connector.Attach(static_cast<KVRIDrwConnector*>(new kvrhost::DraftingConnector(result)));
  kvrhost::HoleFeature* other = b.HoleFeature(part, holes[1], 6);
  // A hole without thread: its result's face paths pass through no threadable.
  kvrhost::HoleFeature* plain = b.HoleFeature(part, holes[2]);
  KVRBaseUnknown* plainResult = Object(plain->Result());
  struct Case {
    const char* what;
    KVRBaseUnknown* support;
    KVRBaseUnknown* element;
    unsigned char found;
  };
  // The match works both ways along the chain connector, threaded result, hole: any of them as
  // support is found from the result or the hole as element. The link to the hole exists only for
  // a threaded result, so the last two rows find nothing in either direction.
  const Case cases[] = {
      {"connector, element its result", connector.get(), result, 1},
      {"connector, element the result's hole", connector.get(), Object(hole), 1},
      {"connector, another hole", connector.get(), Object(other), 0},
      {"result, element its hole", result, Object(hole), 1},
      {"hole, element its result", Object(hole), result, 1},
      {"hole, element the hole", Object(hole), Object(hole), 1},
      {"hole, another hole", Object(hole), Object(other), 0},
      {"another hole, element the result", Object(other), result, 0},
      {"result without thread, element its hole", plainResult, Object(plain), 0},
      {"hole, element its result without thread", Object(plain), plainResult, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row uses the same TTRS and the same set, so a thread left by an earlier row could
    // answer for a later one. That is why each is deleted at the end of its round.
    KVRISpecObject_var made = ElementsThreadOn(c.support, ttrs);
    ASSERT_TRUE(made);
    KVRISpecObject_var found;
    unsigned char flag = 7;
    EXPECT_EQ(services->FindElementsThreadCG(c.element, ttrs, Context(),
                                             static_cast<KVRIQDMSet*>(set), found.OutTyped(),
                                             &flag),
              S_OK);
    EXPECT_EQ(flag, c.found);
    // Checks both outcomes in one line: where 1 is expected the found object must be the one just
    // made, and where 0 is expected the output must not be it.
    EXPECT_EQ(found && KVRComCmp(found.get(), made.get()), c.found == 1);
    // One candidate at a time.
    CGOf(made)->Delete();
  }
}

TEST_F(CGThreadSupports, ThreadedResultGetsAConnectorAndAThreadIsUsedDirectly) {
  SetMode mode;
  kvrhost::TTRS* ttrs = Leaf({holes[0]});
  KVRBaseUnknown* result = Object(hole->Result());
  KVRISpecObject_var made;
  // The bare result is passed in, but the geometry's support turns out to be a new connector
  // pointing at it. Code that reads the support back must follow GetPointedObject to reach the
  // result.
  ASSERT_EQ(services->CreateElementsThreadCG(result, ttrs, Context(), made.OutTyped(),
                                             KVRQDMCGElementsThread, nullptr, 0),
            S_OK);
  KVRBaseUnknown_var support;
  ASSERT_SUCCEEDED_HR(KVRITPSCGFeature_var(made.get())->GetSupportObject(support.OutTyped()));
  auto* connector = dynamic_cast<kvrhost::DraftingConnector*>(support->GetImpl());
  ASSERT_TRUE(connector);
  EXPECT_EQ(connector->Type(), 6);
  KVRBaseUnknown_var pointed;
  ASSERT_SUCCEEDED_HR(connector->GetPointedObject(pointed.OutTyped()));
  EXPECT_TRUE(KVRComCmp(pointed.get(), result));
  // Its parts stand on the result's thread: the upper plane at the thread's end.
  KVRBaseUnknown_var upper, lower, cylinder;
  ASSERT_SUCCEEDED_HR(KVRITPSElementsThreadCG_var(made.get())
                          ->GetThreadParts(upper.OutTyped(), lower.OutTyped(),
                                           cylinder.OutTyped()));
  kvrhost::TTRS* upperTTRS = dynamic_cast<kvrhost::TTRS*>(CGOf(upper)->OwnTTRS()[0]->GetImpl());
  ASSERT_TRUE(upperTTRS && upperTTRS->CanonicalParameter(3));
  EXPECT_DOUBLE_EQ(*upperTTRS->CanonicalParameter(3), 0);
  // Found again for the result, and for the hole it threads.
  unsigned char found = 0;
  // The object output is null here: a caller who only wants to know whether one exists may ask for
  // the flag alone.
  EXPECT_EQ(services->FindElementsThreadCG(Object(hole), ttrs, Context(),
                                           static_cast<KVRIQDMSet*>(set), nullptr, &found),
            S_OK);
  EXPECT_EQ(found, 1);

  // A thread feature is the support of its own parts.
  ThreadFeature* thread = b.Thread(part, b.HoleFeature(part, holes[1]), 6, 4);
  KVRISpecObject_var ofThread;
  ASSERT_EQ(services->CreateElementsThreadCG(static_cast<KVRIThread*>(thread),
                                             Leaf({holes[1]}), Context(), ofThread.OutTyped(),
                                             KVRQDMCGElementsThread, nullptr, 0),
            S_OK);
  // Lets go of the connector before the variable is used again, so the check below cannot pass on
  // the old support.
  support = nullptr;
  KVRITPSCGFeature_var(ofThread.get())->GetSupportObject(support.OutTyped());
  EXPECT_TRUE(support && KVRComCmp(support.get(), Object(thread)));
  ASSERT_SUCCEEDED_HR(KVRITPSElementsThreadCG_var(ofThread.get())
                          ->GetThreadParts(upper.OutTyped(), lower.OutTyped(),
                                           cylinder.OutTyped()));
  upperTTRS = dynamic_cast<kvrhost::TTRS*>(CGOf(upper)->OwnTTRS()[0]->GetImpl());
  ASSERT_TRUE(upperTTRS && upperTTRS->CanonicalParameter(3));
  // Depth 4 from the top face.
  EXPECT_DOUBLE_EQ(*upperTTRS->CanonicalParameter(3), 6);
}

TEST_F(CGThreadSupports, PickedFaceOfAThreadedUserFeatureGivesItsHole) {
  kvrhost::HoleFeature* inside = b.HoleFeature(part, holes[1], 6);
  // The user feature covers two walls, but only holes[1] carries a hole feature. holes[2] is there
  // for the refused case of a face that belongs to the user feature and to no threadable.
  kvrhost::TechFeature* threaded = b.UserFeature(part, {holes[1], holes[2]}, 1);
  ASSERT_TRUE(threaded);
  KVRBaseUnknown* threadable = nullptr;
  KVRBaseUnknown* value = nullptr;
  ASSERT_EQ(services->GetThreadInfoFromPath(PickedThrough(threaded, holes[1]).get(), &threadable,
                                            &value),
            S_OK);
  // The service returned both through raw pointers, so these variables take them over and release
  // them when the test ends.
  KVRBaseUnknown_var heldThreadable, heldValue;
  heldThreadable.Attach(threadable);
  heldValue.Attach(value);
  EXPECT_TRUE(KVRComCmp(threadable, Object(inside)));
  // The value is the hole's path in the editor's context.
  auto* path = dynamic_cast<KVRPathElement*>(value ? value->GetImpl() : nullptr);
  ASSERT_TRUE(path);
  path->InitToLeafElement();
  // The first element met from the leaf end is the hole itself, so the returned path ends at the
  // hole and not at the picked face.
  EXPECT_TRUE(KVRComCmp(path->NextFatherElement(), Object(inside)));

  struct Case {
    const char* what;
    kvrhost::Feature* userFeature;
    kvrhost::Face* face;
  };
  kvrhost::TechFeature* notThreaded = b.UserFeature(part, {holes[1]}, 0);
  kvrhost::TechFeature* withoutParameter = b.UserFeature(part, {holes[1]});
  // Each row breaks one condition of the pick accepted above: the "Threaded" value, the presence
  // of that parameter, the user feature in the path, or the wall of a threadable inside it. Both
  // outputs must then stay null.
  const Case refused[] = {
      {"\"Threaded\" false", notThreaded, holes[1]},
      {"no \"Threaded\" parameter", withoutParameter, holes[1]},
      {"no user feature in the path", nullptr, holes[1]},
      {"a face of no threadable of the user feature", threaded, holes[2]},
      {"a face outside the user feature", threaded, Face("Top")},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    KVRBaseUnknown* none = nullptr;
    KVRBaseUnknown* noValue = nullptr;
    EXPECT_EQ(services->GetThreadInfoFromPath(PickedThrough(c.userFeature, c.face).get(), &none,
                                              &noValue),
              E_FAIL);
    EXPECT_FALSE(none);
    EXPECT_FALSE(noValue);
  }
  // A null path or a null output is answered with E_FAIL, even where the pick itself is the one
  // accepted above.
  EXPECT_EQ(services->GetThreadInfoFromPath(nullptr, &threadable, &value), E_FAIL);
  EXPECT_EQ(services->GetThreadInfoFromPath(PickedThrough(threaded, holes[1]).get(), nullptr,
                                            &value),
            E_FAIL);
}

TEST_F(CGThreadSupports, PickedWallIsTheThreadablesWhateverFeatureReachesIt) {
  kvrhost::TechFeature* threaded = b.UserFeature(part, {holes[0]}, 1);
  KVRPathElement_var path = PickedThrough(threaded, holes[0]);
  // The leaf reached through the hole rather than the part.
  path->InitToLeafElement();
  path->NextFatherElement();
  // The access names the same wall but is built on the hole and not on the part. The match must
  // rest on the face, whichever feature the access goes through.
  KVRBaseUnknown_var throughHole;
  throughHole.Attach(static_cast<kvrhost::ModelObject*>(
      new kvrhost::BRepAccess(holes[0], static_cast<KVRIHole*>(hole))));
  KVRPathElement_var other;
  other.Attach(new KVRPathElement);
  // The first element is cast because all entries of a braced list in a range loop must have one
  // type.
  for (KVRBaseUnknown* element : {static_cast<KVRBaseUnknown*>(part.product), Object(part.part),
                                  Object(threaded), throughHole.get()})
    other->AddChildElement(element);
  for (KVRPathElement* picked : {path.get(), other.get()}) {
    KVRBaseUnknown_var threadable, value;
    EXPECT_EQ(services->GetThreadInfoFromPath(picked, threadable.OutTyped(), value.OutTyped()),
              S_OK);
    EXPECT_TRUE(threadable && KVRComCmp(threadable.get(), Object(hole)));
  }
  // An error while reading the hole's faces is caught: no face is found.
  kvrhost::FaultPlan faults;
  // The path is the one that was just accepted, so the failure below can only come from the raised
  // fault. It reaches the caller as E_FAIL and not as an exception.
  faults.Raise(kvrhost::FaultPoint::BRepCells);
  KVRBaseUnknown_var threadable, value;
  EXPECT_EQ(services->GetThreadInfoFromPath(path.get(), threadable.OutTyped(), value.OutTyped()),
            E_FAIL);
  // Cleared before the last check, which must fail because of its own path and not because of the
  // fault.
  faults.Clear(kvrhost::FaultPoint::BRepCells);
  // A picked object that is no B-rep access.
  KVRPathElement_var bare;
  bare.Attach(new KVRPathElement);
  bare->AddChildElement(Object(threaded));
  // The leaf is the face object itself, without the B-rep access that PickedThrough puts around
  // it, so the service has no access to read and refuses the pick.
  bare->AddChildElement(Object(holes[0]));
  EXPECT_EQ(services->GetThreadInfoFromPath(bare.get(), threadable.OutTyped(), value.OutTyped()),
            E_FAIL);
}

} // namespace
