// Threads: the characteristics of a hole support, and the elements-thread constructed geometry
// made, found again and given its TTRS.
#include "CGFixture.h"

#include "geometry/HoleFeature.h"
#include "tolerancing/KVRITPSCGFactory.h"
#include "tolerancing/KVRITPSElementsThreadCG.h"
#include "ttrs/KVRITTRSList.h"

#include <string>

using namespace kvrhost;

namespace {

class CGThread : public CGFixture {
public:
  CGThread() { hole = b.HoleFeature(part, holes[0], 8); }
  // A plane constructed geometry whose support is the hole.
  KVRITPSCGFeature_var Supported(kvrhost::HoleFeature* iHole) {
    KVRBaseUnknown_var made;
    KVRITPSCGFactory_var factory(static_cast<KVRIQDMSet*>(set));
    factory->CreatePlane(AsTTRS(Leaf({holes[0]})), made.OutTyped(), KVRQDMCGUpperThreadPlane,
                         static_cast<KVRIHole*>(iHole));
    return KVRITPSCGFeature_var(made.get());
  }
  struct Thread {
    double size = -1, depth = -1, second = -1;
    KVRMathPoint middle, origin, end;
    KVRMathDirection direction;
  };
  HRESULT Characteristics(KVRITPSCGFeature* iCG, Thread& oThread) {
    return services->GetThreadCharacteristics(iCG, AsTTRS(Leaf({holes[0]})), &oThread.size,
                                              &oThread.depth, &oThread.second, &oThread.middle,
                                              &oThread.direction, &oThread.origin, &oThread.end);
  }
  kvrhost::HoleFeature* hole = nullptr;
};

bool Same(const KVRMathPoint& iA, const KVRMathPoint& iB) { return iA.DistanceTo(iB) < 1e-9; }

TEST_F(CGThread, HoleSupportGivesItsAxisFromTheEntryFace) {
  ASSERT_TRUE(hole);
  Thread thread;
  ASSERT_EQ(Characteristics(Supported(hole), thread), S_OK);
  EXPECT_DOUBLE_EQ(thread.size, 8);
  EXPECT_DOUBLE_EQ(thread.depth, 10);
  EXPECT_DOUBLE_EQ(thread.second, 10);
  EXPECT_TRUE(Same(thread.origin, KVRMathPoint(15, 10, 10)));
  EXPECT_TRUE(Same(thread.end, KVRMathPoint(15, 10, 0)));
  EXPECT_TRUE(Same(thread.middle, KVRMathPoint(15, 10, 5)));
  EXPECT_NEAR(thread.direction.GetZ(), -1, 1e-12);
}

TEST_F(CGThread, CounterboredHoleIsShiftedAlongItsDirection) {
  HoleData data;
  data.origin = KVRMathPoint(0, 0, 0);
  data.direction = KVRMathVector(0, 0, 1);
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
  kvrhost::ConstructedGeometry* bare = b.ConstructedGeometry(set, "TPSCGPlane", "Plane.1", 18);
  EXPECT_EQ(Characteristics(bare, thread), E_FAIL);
  EXPECT_EQ(Characteristics(nullptr, thread), E_FAIL);
  KVRUnicodeString name("stale"), text("stale");
  EXPECT_EQ(services->GetThreadStandard(bare, name, text, nullptr, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(name.ConvertToUTF8(), "NoStandard");
  EXPECT_TRUE(text.IsNull() || text.ConvertToUTF8().empty());
}

TEST_F(CGThread, ElementsThreadInSetModeHasThreePartsWithAxes) {
  SetMode mode;
  kvrhost::TTRS* ttrs = Leaf({holes[0]});
  KVRISpecObject_var made;
  ASSERT_EQ(services->CreateElementsThreadCG(static_cast<KVRIHole*>(hole), ttrs, Context(),
                                             made.OutTyped(), KVRQDMCGElementsThread, nullptr, 0),
            S_OK);
  kvrhost::ConstructedGeometry* thread = CGOf(made);
  ASSERT_TRUE(thread);
  EXPECT_EQ(thread->Type(), KVRQDMCGElementsThread);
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
    std::vector<KVRBaseUnknown*> own = CGOf(iCG)->OwnTTRS();
    auto* ttrs = own.empty() ? nullptr : dynamic_cast<kvrhost::TTRS*>(own[0]->GetImpl());
    return ttrs ? KVRMathPoint(*ttrs->CanonicalParameter(1), *ttrs->CanonicalParameter(2),
                               *ttrs->CanonicalParameter(3))
                : KVRMathPoint(-1, -1, -1);
  };
  EXPECT_TRUE(Same(ownAt(upper), KVRMathPoint(15, 10, 0)));
  EXPECT_TRUE(Same(ownAt(lower), KVRMathPoint(15, 10, 10)));
  // The elements thread shares the cylinder's TTRS, which represents the element's.
  ASSERT_EQ(thread->OwnTTRS().size(), 1u);
  EXPECT_EQ(thread->OwnTTRS()[0], CGOf(cylinder)->OwnTTRS()[0]);
  // Asked again, the one in the set is found and nothing is made.
  const std::size_t children = set->Children().size();
  KVRISpecObject_var again;
  ASSERT_EQ(services->CreateElementsThreadCG(static_cast<KVRIHole*>(hole), ttrs, Context(),
                                             again.OutTyped(), KVRQDMCGElementsThread, nullptr, 0),
            S_OK);
  EXPECT_TRUE(KVRComCmp(again.get(), made.get()));
  EXPECT_EQ(set->Children().size(), children);
  // The feature entry finds it through the objects pointing at the element.
  KVRISpecObject_var ofFeature;
  unsigned char found = 0;
  EXPECT_EQ(services->CreateElementsThreadCGForFeature(static_cast<KVRIHole*>(hole), ttrs,
                                                       Context(), ofFeature.OutTyped(), 26,
                                                       &found, 0),
            S_OK);
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(KVRComCmp(ofFeature.get(), made.get()));
}

TEST_F(CGThread, AnElementsThreadOfAnotherFatherIsNotFound) {
  SetMode mode;
  kvrhost::TTRS* ttrs = Leaf({holes[0]});
  KVRISpecObject_var made;
  ASSERT_EQ(services->CreateElementsThreadCG(static_cast<KVRIHole*>(hole), ttrs, Context(),
                                             made.OutTyped(), KVRQDMCGElementsThread, nullptr, 0),
            S_OK);
  kvrhost::AnnotationSet* other = b.AnnotationSet(part, "ISO", 4);
  KVRISpecObject_var found;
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

TEST_F(CGThread, FeatureEntryCreatesOnlyInModeTwo) {
  SetMode mode;
  kvrhost::TTRS* ttrs = Leaf({holes[0]});
  KVRISpecObject_var made;
  unsigned char found = 7;
  EXPECT_EQ(services->CreateElementsThreadCGForFeature(static_cast<KVRIHole*>(hole), ttrs,
                                                       Context(), made.OutTyped(), 26, &found, 0),
            E_FAIL);
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(set->Children().empty());
  EXPECT_EQ(services->CreateElementsThreadCGForFeature(static_cast<KVRIHole*>(hole), ttrs,
                                                       Context(), made.OutTyped(), 26, &found, 2),
            S_OK);
  EXPECT_EQ(CGOf(made)->Type(), KVRQDMCGElementsThread);
}

TEST_F(CGThread, GeometricalSetModeGivesTheElementsThreadItsGroupedTTRS) {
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
