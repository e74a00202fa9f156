// The structure walks of the TTRS services on the host's TTRS model: the tree below a TTRS in
// every scan mode, with new and given lists and their restoration on failure, and the
// representing TTRS with their flags, the search through the TTRS composed of the tree's TTRS
// and a representation cycle.
#include "common/KVRHandlerHelpers.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"
#include "services/KVRTPSTTRSServices.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRIRGETopology.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kvrhost;

namespace {

KVRITTRS* I(TTRS* iTTRS) {
  return iTTRS;
}

// The TTRS services with the query of the TTRS composed of a TTRS answered from the model, as
// the TTRS modeler's services answer it: the TTRS of its container that have it among their
// components, in creation order. A TTRS can be made to fail the query.
class ComposedSearchServices : public KVRTPSTTRSServices {
public:
  HRESULT GetTTRSComposedOfTTRS(KVRITTRS* iTTRS, KVRITTRSList** ioList) override {
    auto* ttrs = dynamic_cast<TTRS*>(iTTRS);
    if (!ttrs || !ioList || ttrs == failing)
      return E_FAIL;
    auto* container = dynamic_cast<TTRSContainer*>(ttrs->GetContainer());
    for (TTRS* other : container ? container->AllTTRS() : std::vector<TTRS*>{}) {
      const std::vector<TTRS*> components = other->ComponentTTRS();
      if (std::find(components.begin(), components.end(), ttrs) == components.end())
        continue;
      if (!*ioList && FAILED(KVRCreateKVRITTRSList(ioList)))
        return E_FAIL;
      (*ioList)->Append(other);
    }
    return S_OK;
  }
  TTRS* failing = nullptr;
};

// Top, Front and a hole of a bracket, each a TTRS on its face; AB = (Top, Front) and
// T = (AB, Hole).
class TTRSStructure : public ::testing::Test {
protected:
  TTRSStructure() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    GeometryBuilder g = TTRSBuilder::Geometry(part);
    body = g.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    hole = g.Hole(body->FindFace("Top"), {15, 20}, {6, Through}).wall;
    a = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
    bb = TTRSBuilder::TTRS(set, {body->FindFace("Front")});
    c = TTRSBuilder::TTRS(set, {hole});
    ab = TTRSBuilder::Combine(set, a, bb);
    t = TTRSBuilder::Combine(set, ab, c);
    services.Attach(new KVRTPSTTRSServices);
  }

  static std::vector<KVRITTRS*> Items(KVRITTRSList* iList) {
    std::vector<KVRITTRS*> items;
    for (int i = 0; iList && i < iList->Size(); ++i)
      items.push_back(iList->At(i).get());
    return items;
  }
  static std::vector<IUnknown*> Items(KVRIUnknownList* iList) {
    std::vector<IUnknown*> items;
    for (int i = 0; iList && i < iList->Size(); ++i)
      items.push_back(iList->At(i).get());
    return items;
  }
  static IUnknown* Unknown(KVRBaseUnknown* iObject) { return IUnknown_var(iObject).get(); }
  static IUnknown* Unknown(TTRS* iTTRS) { return Unknown(static_cast<Feature*>(iTTRS)); }
  static IUnknown* RGEOf(TTRS* iTTRS) { return Unknown(iTTRS->ComponentRGE()[0]); }
  static IUnknown* FaceOf(TTRS* iTTRS) { return Unknown(iTTRS->ComponentRGE()[0]->SupportFace()); }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  Face* hole = nullptr;
  TTRS *a = nullptr, *bb = nullptr, *c = nullptr, *ab = nullptr, *t = nullptr;
  KVRHandler<KVRTPSTTRSServices> services;
};

} // namespace

TEST_F(TTRSStructure, RetrieveParentTTRSCollectsTheTreeOnceInFront) {
  KVRITTRSList_var list;
  EXPECT_EQ(services->RetrieveParentTTRS(I(a), list.OutTyped(), 0), E_FAIL);
  ASSERT_EQ(services->RetrieveParentTTRS(I(a), list.OutTyped(), 1), S_OK);
  EXPECT_EQ(Items(list), std::vector<KVRITTRS*>{I(a)});

  KVRITTRSList_var tree;
  ASSERT_EQ(services->RetrieveParentTTRS(I(t), tree.OutTyped(), 0), S_OK);
  // Each TTRS reached goes in front: the last reached comes first.
  EXPECT_EQ(Items(tree), (std::vector<KVRITTRS*>{I(c), I(bb), I(a), I(ab)}));
  // A TTRS already in the list is not walked again.
  KVRITTRSList* given = tree.get();
  EXPECT_EQ(services->RetrieveParentTTRS(I(ab), &given, 1), E_FAIL);
  EXPECT_EQ(tree->Size(), 4);
  // A TTRS reached twice in one tree is listed once.
  TTRS* twice = TTRSBuilder::Combine(set, ab, a);
  KVRITTRSList_var dup;
  ASSERT_EQ(services->RetrieveParentTTRS(I(twice), dup.OutTyped(), 0), S_OK);
  EXPECT_EQ(Items(dup), (std::vector<KVRITTRS*>{I(bb), I(a), I(ab)}));
  EXPECT_EQ(services->RetrieveParentTTRS(nullptr, dup.OutTyped(), 0), E_FAIL);
  EXPECT_EQ(services->RetrieveParentTTRS(I(t), nullptr, 0), E_FAIL);
}

TEST_F(TTRSStructure, GetComponentsListInEveryModeWithNewLists) {
  struct Case {
    KVRTPSScanComponentsMode mode;
    TTRS* of;
    HRESULT hr;
    std::vector<IUnknown*> first;
    std::vector<IUnknown*> second;
  };
  const std::vector<Case> cases = {
      {KVRTPSScanElementaryTTRS, t, S_OK, {Unknown(c), Unknown(bb), Unknown(a)}, {}},
      // Each support goes at the position of its RGE in its own TTRS: here always in front.
      {KVRTPSScanSupports, t, S_OK, {FaceOf(a), FaceOf(bb), FaceOf(c)}, {}},
      {KVRTPSScanAllTTRS, t, S_OK, {Unknown(c), Unknown(bb), Unknown(a), Unknown(ab)}, {}},
      {KVRTPSScanRGE, t, S_OK, {RGEOf(c), RGEOf(bb), RGEOf(a)}, {}},
      {KVRTPSScanTopology,
       t,
       S_OK,
       {FaceOf(c), FaceOf(bb), FaceOf(a)},
       {Unknown(body), Unknown(body), Unknown(body)}},
      // On an elementary TTRS: mode 0 fails, modes 1, 3 and 4 work on the TTRS itself.
      {KVRTPSScanElementaryTTRS, a, E_FAIL, {}, {}},
      {KVRTPSScanAllTTRS, a, E_FAIL, {}, {}},
      {KVRTPSScanSupports, a, S_OK, {FaceOf(a)}, {}},
      {KVRTPSScanRGE, a, S_OK, {RGEOf(a)}, {}},
      {KVRTPSScanTopology, a, S_OK, {FaceOf(a)}, {Unknown(body)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << (k.of == a ? " on a leaf" : ""));
    KVRIUnknownList_var first, second;
    KVRIUnknownList* secondOut = nullptr;
    const HRESULT hr = services->GetComponentsList(I(k.of), k.mode, first.OutTyped(), &secondOut);
    second.Attach(secondOut);
    EXPECT_EQ(hr, k.hr);
    if (FAILED(k.hr)) {
      // Lists made by a failing call are released and set back to null.
      EXPECT_FALSE(first);
      EXPECT_FALSE(second);
      continue;
    }
    EXPECT_EQ(Items(first), k.first);
    if (k.mode == KVRTPSScanTopology) {
      EXPECT_EQ(Items(second), k.second);
    }
  }
}

TEST_F(TTRSStructure, TwoLevelTreeKeepsTheWalkOrderInEveryMode) {
  // (AB, CD) with CD = (C, Back): two composites at one depth, each with its own components.
  TTRS* d = TTRSBuilder::TTRS(set, {body->FindFace("Back")});
  TTRS* cd = TTRSBuilder::Combine(set, c, d);
  TTRS* top = TTRSBuilder::Combine(set, ab, cd);
  struct Case {
    KVRTPSScanComponentsMode mode;
    std::vector<IUnknown*> first;
  };
  const std::vector<Case> cases = {
      {KVRTPSScanElementaryTTRS, {Unknown(d), Unknown(c), Unknown(bb), Unknown(a)}},
      {KVRTPSScanAllTTRS,
       {Unknown(d), Unknown(c), Unknown(cd), Unknown(bb), Unknown(a), Unknown(ab)}},
      {KVRTPSScanRGE, {RGEOf(d), RGEOf(c), RGEOf(bb), RGEOf(a)}},
      {KVRTPSScanSupports, {FaceOf(a), FaceOf(bb), FaceOf(c), FaceOf(d)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode);
    KVRIUnknownList_var first;
    ASSERT_EQ(services->GetComponentsList(I(top), k.mode, first.OutTyped(), nullptr), S_OK);
    EXPECT_EQ(Items(first), k.first);
  }
  KVRITTRSList_var tree;
  ASSERT_EQ(services->RetrieveParentTTRS(I(top), tree.OutTyped(), 1), S_OK);
  EXPECT_EQ(Items(tree), (std::vector<KVRITTRS*>{I(d), I(c), I(cd), I(bb), I(a), I(ab), I(top)}));
}

TEST_F(TTRSStructure, GivenListsGetNewElementsInFrontAndComeBackAsTheyWereOnFailure) {
  KVRIUnknownList_var list;
  ASSERT_EQ(KVRCreateKVRIUnknownList(list.OutTyped()), S_OK);
  list->Append(Unknown(body));
  KVRIUnknownList* given = list.get();
  ASSERT_EQ(services->GetComponentsList(I(ab), KVRTPSScanElementaryTTRS, &given, nullptr), S_OK);
  EXPECT_EQ(Items(list), (std::vector<IUnknown*>{Unknown(bb), Unknown(a), Unknown(body)}));

  // Mode 4 needs a second list: the first comes back with only what it had.
  EXPECT_EQ(services->GetComponentsList(I(t), KVRTPSScanTopology, &given, nullptr), E_FAIL);
  EXPECT_EQ(given, list.get());
  EXPECT_EQ(Items(list), (std::vector<IUnknown*>{Unknown(bb), Unknown(a), Unknown(body)}));
  // A made first list is released even though the second was given.
  KVRIUnknownList* made = nullptr;
  KVRIUnknownList* none = nullptr;
  EXPECT_EQ(services->GetComponentsList(I(a), KVRTPSScanElementaryTTRS, &made, &none), E_FAIL);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(services->GetComponentsList(nullptr, KVRTPSScanRGE, &made, nullptr), E_FAIL);
}

// The second elementary TTRS of the walk refuses what the step asks of its RGE, after the
// first has given its elements: the call fails and the lists come back as they were.
TEST_F(TTRSStructure, FailureInTheMiddleOfTheWalkGivesTheListsBackAsTheyCame) {
  KVRIUnknownList_var fromC;
  ASSERT_EQ(services->GetComponentsList(I(c), KVRTPSScanSupports, fromC.OutTyped(), nullptr), S_OK);
  EXPECT_EQ(Items(fromC), std::vector<IUnknown*>{FaceOf(c)}); // c, walked first, gives its face
  RGE* refusing = bb->ComponentRGE()[0];
  refusing->Withhold(KVRIRGE::ClassIID);
  refusing->Withhold(KVRIRGETopology::ClassIID);
  for (KVRTPSScanComponentsMode mode : {KVRTPSScanSupports, KVRTPSScanTopology}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    KVRIUnknownList_var first, second;
    ASSERT_EQ(KVRCreateKVRIUnknownList(first.OutTyped()), S_OK);
    ASSERT_EQ(KVRCreateKVRIUnknownList(second.OutTyped()), S_OK);
    first->Append(Unknown(body));
    KVRIUnknownList* givenFirst = first.get();
    KVRIUnknownList* givenSecond = second.get();
    EXPECT_EQ(services->GetComponentsList(I(t), mode, &givenFirst, &givenSecond), E_FAIL);
    EXPECT_EQ(givenFirst, first.get());
    EXPECT_EQ(givenSecond, second.get());
    EXPECT_EQ(Items(first), std::vector<IUnknown*>{Unknown(body)});
    EXPECT_EQ(Items(second), std::vector<IUnknown*>{});

    KVRIUnknownList* made = nullptr;
    KVRIUnknownList* madeSecond = nullptr;
    EXPECT_EQ(services->GetComponentsList(I(t), mode, &made, &madeSecond), E_FAIL);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(madeSecond, nullptr);
  }
}

TEST_F(TTRSStructure, GetRepresentingTTRSFollowsItsFlags) {
  // r1 represents a, r2 represents r1.
  TTRS* r1 = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  TTRS* r2 = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  r1->SetRepresented(a);
  r2->SetRepresented(r1);
  struct Case {
    TTRS* of;
    int flags;
    std::vector<KVRITTRS*> expected;
  };
  const std::vector<Case> cases = {
      {a, 1, {I(r1)}},  {a, 2, {I(r2)}},  {a, 3, {I(r1), I(r2)}},   {ab, 1, {}},
      {ab, 4, {I(r1)}}, {ab, 8, {I(r2)}}, {ab, 12, {I(r1), I(r2)}}, {t, 4, {I(r1)}},
      {c, 15, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << k.flags);
    KVRITTRSList_var list;
    EXPECT_EQ(services->GetRepresentingTTRS(I(k.of), k.flags, list.OutTyped(), 1), S_OK);
    ASSERT_TRUE(list);
    EXPECT_EQ(Items(list), k.expected);
  }
  // A given list keeps its entries and gets no duplicates.
  KVRITTRSList_var list;
  ASSERT_EQ(KVRCreateKVRITTRSList(list.OutTyped()), S_OK);
  list->Append(I(r1));
  KVRITTRSList* given = list.get();
  EXPECT_EQ(services->GetRepresentingTTRS(I(a), 3, &given, 1), S_OK);
  EXPECT_EQ(Items(list), (std::vector<KVRITTRS*>{I(r1), I(r2)}));
  EXPECT_EQ(services->GetRepresentingTTRS(nullptr, 3, list.OutTyped(), 1), E_FAIL);
}

// BA = (Front, Top) is made of the same TTRS as AB in the other order, and s represents it;
// r1 represents a. Only the search through the TTRS composed of the tree's TTRS reaches s.
TEST_F(TTRSStructure, ComposedSearchReachesTheRepresentingTTRSOfCompositionsOfTheTree) {
  KVRHandler<ComposedSearchServices> search;
  search.Attach(new ComposedSearchServices);
  TTRS* ba = TTRSBuilder::Combine(set, bb, a);
  TTRS* s = TTRSBuilder::TTRS(set, {body->FindFace("Bottom")});
  TTRS* r1 = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  TTRS* q = TTRSBuilder::TTRS(set, {body->FindFace("Left")});
  s->SetRepresented(ba);
  r1->SetRepresented(a);
  q->SetRepresented(ab);
  struct Case {
    TTRS* of;
    int flags;
    unsigned char noComposedSearch;
    std::vector<KVRITTRS*> expected;
  };
  const std::vector<Case> cases = {
      // BA is composed of the TTRS of AB's tree and of AB's own components: its representing
      // TTRS come first, then theirs, each once; AB's direct one last.
      {ab, 4, 1, {I(r1)}},
      {ab, 4, 0, {I(s), I(r1)}},
      {ab, 5, 0, {I(s), I(r1), I(q)}},
      // On T, whose tree holds AB: the compositions of bb are asked first, AB and BA, whose
      // representing TTRS are gathered although neither is made of T's components.
      {t, 4, 1, {I(r1), I(q)}},
      {t, 4, 0, {I(q), I(s), I(r1)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << k.flags << " without composed search "
                                    << int(k.noComposedSearch) << (k.of == t ? " on T" : " on AB"));
    KVRITTRSList_var list;
    EXPECT_EQ(search->GetRepresentingTTRS(I(k.of), k.flags, list.OutTyped(), k.noComposedSearch),
              S_OK);
    EXPECT_EQ(Items(list), k.expected);
  }
  // A failing query of the composed TTRS fails the component search: its finds are dropped and
  // only the direct representing TTRS are merged, into a given list that keeps its entries.
  search->failing = bb;
  KVRITTRSList_var list;
  ASSERT_EQ(KVRCreateKVRITTRSList(list.OutTyped()), S_OK);
  list->Append(I(c));
  KVRITTRSList* given = list.get();
  EXPECT_EQ(search->GetRepresentingTTRS(I(ab), 5, &given, 0), S_OK);
  EXPECT_EQ(given, list.get());
  EXPECT_EQ(Items(list), (std::vector<KVRITTRS*>{I(c), I(q)}));
  EXPECT_EQ(search->GetRepresentingTTRS(I(ab), 5, &given, 1), S_OK);
  EXPECT_EQ(Items(list), (std::vector<KVRITTRS*>{I(c), I(q), I(r1)}));
}

TEST_F(TTRSStructure, RepresentationCycleEndsTheWalk) {
  // Stored links can close a loop: r1 represents a, r2 represents r1, a represents r2.
  TTRS* r1 = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  TTRS* r2 = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  r1->SetRepresented(a);
  r2->SetRepresented(r1);
  a->SetRepresented(r2);
  const std::vector<KVRITTRS*> loop = {I(r1), I(r2), I(a)};
  KVRITTRSList_var list;
  EXPECT_EQ(services->GetRepresentingTTRS(I(a), 3, list.OutTyped(), 1), S_OK);
  EXPECT_EQ(Items(list), loop);
  KVRITTRSList_var components;
  EXPECT_EQ(services->GetRepresentingTTRS(I(t), 12, components.OutTyped(), 1), S_OK);
  EXPECT_EQ(Items(components), loop);
}

// A pattern TTRS keeps its RGE in the order of its faces, however many it has: the walks give
// them, and their supports, in that order.
TEST_F(TTRSStructure, PatternTTRSGivesItsRGEInFaceOrder) {
  const std::vector<Face*> faces = {body->FindFace("Top"), body->FindFace("Front"), hole,
                                    body->FindFace("Bottom"), body->FindFace("Left")};
  TTRSContainer* container = TTRSBuilder::Container(part);
  for (std::size_t n = 1; n <= faces.size(); ++n) {
    SCOPED_TRACE(testing::Message() << n << " faces");
    const std::vector<Face*> on(faces.begin(), faces.begin() + n);
    TTRS* pattern = TTRSBuilder::TTRS(set, on);
    ASSERT_NE(pattern, nullptr);
    std::vector<IUnknown*> rge, supports;
    for (Face* face : on) {
      rge.push_back(Unknown(container->RGEOf(face)));
      supports.push_back(Unknown(face));
    }
    KVRListValKVRBaseUnknown_var components;
    ASSERT_EQ(I(pattern)->GetComponents(components), S_OK);
    ASSERT_EQ(components.Size(), static_cast<int>(n));
    for (int j = 1; j <= components.Size(); ++j)
      EXPECT_EQ(Unknown(components[j].get()), rge[j - 1]);

    KVRIUnknownList_var ofRGE, ofSupports;
    ASSERT_EQ(services->GetComponentsList(I(pattern), KVRTPSScanRGE, ofRGE.OutTyped(), nullptr),
              S_OK);
    EXPECT_EQ(Items(ofRGE), rge);
    ASSERT_EQ(
        services->GetComponentsList(I(pattern), KVRTPSScanSupports, ofSupports.OutTyped(), nullptr),
        S_OK);
    EXPECT_EQ(Items(ofSupports), supports);
  }
}

// The base alone knows no link of a TTRS: the queries of links and edits fail, and the
// annotation and composition queries succeed with nothing added.
TEST_F(TTRSStructure, TheBaseAloneEditsNothingAndFindsNoLinks) {
  KVRIRGE_var rge = MakeBaseUnknownVar(RGEOf(a));
  ASSERT_TRUE(rge);
  KVRITTRSList_var pointing;
  EXPECT_EQ(services->GetPointingTTRS(rge.get(), pointing.OutTyped()), E_FAIL);
  TTRS* unused = TTRSBuilder::TTRS(set, {body->FindFace("Back")});
  EXPECT_EQ(services->RemoveTTRSIfPossible(I(unused)), E_FAIL);
  EXPECT_EQ(services->ChangeTTRSProperties(I(a), KVRTTRSUserDefined, KVRMmrPlanar, 1), E_FAIL);
  EXPECT_EQ(services->ChangeTTRSBlocMath(I(a), KVRMathPoint(), KVRMathDirection(0, 0, 1), 1),
            E_FAIL);
  KVRITPSList_var annotations, geometries;
  KVRITTRSList_var composed;
  EXPECT_EQ(services->GetTPSLinkedToTTRS(I(a), annotations.OutTyped()), S_OK);
  EXPECT_EQ(services->GetTPSGeomLinkedToTTRS(I(a), geometries.OutTyped()), S_OK);
  EXPECT_EQ(services->GetTTRSComposedOfTTRS(I(a), composed.OutTyped()), S_OK);
  EXPECT_FALSE(pointing || annotations || geometries || composed);
}
