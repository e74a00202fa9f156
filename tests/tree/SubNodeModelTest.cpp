// The sub-node model: the classification of members into kinds, the tree and 2D lists, the
// members of a kind, the geometry order, and the life cycle of the sub-nodes.
#include "TreeFixture.h"

#include "tolerancing/KVRITPSDimVisu.h"
#include "vis/KVRNotification.h"

namespace {

using kvrhost::Annotation;
using kvrhost::AnnotationSet;

// The tests use both identifiers in either place of SetTypeIds, whose first argument is the type
// and whose second is the super type. Crossing them builds pairs in which the super type is known
// but the type does not go with it.
constexpr IID kNonSemantic = KVR_IID("{F4A2D395-3DDC-11D3-A929-006094B99C4B}");
constexpr IID kDatumElement = KVR_IID("{75A60F7F-4006-11D3-A92C-006094B99C4B}");

// The two kinds stay apart because two different queries are checked: the classification of a
// list, and the way from one object to its sub-node. The rows below give both the same value.
struct KindCase {
  const char* lateType;
  KVRTPSSubNodeType members; // kind listed among the set's members (0: none)
  KVRTPSSubNodeType object;  // kind of GetSubNodeOfObject (0: fails)
};

// googletest constructs a new fixture for each row, so a row's annotation is the one annotation
// its set is given, and the counts of one row cannot leak into the next.
class Classification : public TreeTest, public ::testing::WithParamInterface<KindCase> {};

// Every row of the type table, through the kinds of the stand-in's annotations.
TEST_P(Classification, KindOfEachRow) {
  const KindCase& c = GetParam();
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  Annotation* member = b.OtherAnnotation(set, c.lateType, "member");
  KVRETPSSubNodeManager* manager = ManagerOf(set);
  ASSERT_TRUE(manager);
  // The braces zero the entries, so the 0 or 1 expected below does not depend on what the array
  // held before.
  KVRETPSSubNodeManager::KindCounts counts{};
  KVRITPSList_var annotations;
  static_cast<KVRIQDMSet*>(set)->GetAnnotations(annotations.OutTyped());
  ASSERT_EQ(manager->ClassifyMembers(annotations, nullptr, counts, 0, KVRTPSSubNodeTreeMode,
                                     nullptr),
            S_OK);
  // The loop starts at 1 because 0 means "no kind". For KVRTPSWeld (8) it wants 1 in counts[8] and
  // 0 in the others; for KVRTPSTarget (0) no index matches, so each kind must stay at 0.
  for (int kind = 1; kind < KVRETPSSubNodeManager::kKindCount; ++kind) {
    EXPECT_EQ(counts[kind], kind == static_cast<int>(c.members) ? 1 : 0) << "kind " << kind;
  }
  // With 0 there is no kind to ask for. In the other rows the member must also come back by name,
  // which ties the count to the list that the same manager gives.
  if (c.members) {
    EXPECT_EQ(Members(manager, c.members), std::vector<std::string>{"member"});
  }

  KVRITPSSubNodeManager_var itf(static_cast<KVRIQDMSet*>(set));
  KVRITPSSubNode_var subNode;
  HRESULT hr = itf->GetSubNodeOfObject(static_cast<KVRITPS*>(member), subNode.OutTyped());
  // A row with 0 expects the call to fail. Returning here keeps GetType from being called through
  // a sub-node that was not handed out.
  if (!c.object) {
    EXPECT_FAILED_HR(hr);
    return;
  }
  ASSERT_EQ(hr, S_OK);
  // No row that gets this far expects 0, so a GetType that writes nothing fails the comparison
  // instead of passing by chance.
  KVRTPSSubNodeType kind = 0;
  subNode->GetType(&kind);
  EXPECT_EQ(kind, c.object);
}

// The late type becomes the last part of the test's name, as in
// TypeTable/Classification.KindOfEachRow/KVRTPSWeld. googletest wants these names unique and free
// of punctuation, so a second row for the same late type would need another name generator.
INSTANTIATE_TEST_SUITE_P(
    TypeTable, Classification,
    ::testing::Values(KindCase{"KVRTPSDatum", 3, 3}, KindCase{"KVRTPSReferenceFrame", 4, 4},
                      KindCase{"KVRTPSTarget", 0, 0},
                      KindCase{"KVRTPSToleranceWithoutDRF", 0, 0}, // no identifiers of its own
                      KindCase{"KVRTPSDimension", 6, 6}, KindCase{"KVRTPSBasicDim", 6, 6},
                      KindCase{"KVRTPSText", 9, 9}, KindCase{"KVRTPSFlagNote", 9, 9},
                      KindCase{"KVRTPSNoa", 9, 9}, KindCase{"KVRTPSTable", 9, 9},
                      KindCase{"KVRTPSLabel", 9, 9}, KindCase{"KVRTPSWeld", 8, 8},
                      KindCase{"KVRTPSRoughness", 7, 7},
                      KindCase{"KVRTPSNonSemanticDimension", 6, 6},
                      KindCase{"KVRTPSNonSemanticDimension2", 6, 6},
                      KindCase{"KVRTPSNonSemanticDatum", 3, 3},
                      KindCase{"KVRTPSNonSemanticTarget", 3, 3},
                      KindCase{"KVRTPSNonSemanticGDT", 5, 5},
                      KindCase{"KVRTPSUndefinedEdgeSymbol", 20, 20},
                      KindCase{"KVRTPSTransitionSpecification", 21, 21},
                      KindCase{"KVRTPSRestrictedArea", 10, 10}, KindCase{"KVRTPSDeviation", 11, 11},
                      KindCase{"KVRTPSDeviationCorrelated", 11, 11},
                      KindCase{"KVRTPSDistancePtPt", 12, 12},
                      KindCase{"KVRTPSAnaGeomVariations", 13, 13},
                      KindCase{"KVRTPSMorphingVariations", 18, 18},
                      KindCase{"KVRTPSGravityAnnotation", 19, 19}),
    [](const auto& info) { return std::string(info.param.lateType); });

TEST_F(TreeTest, OtherRowsFirstMatchAndCapturesOnlyByObject) {
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  // A tolerance family super type wins whatever the type.
  b.Tolerance(set, kvrhost::Characteristic::Flatness, 0.05);
  // The datum-element row with another type, and the non-semantic row with another type.
  b.OtherAnnotation(set, "KVRTPSDatum", "odd")->SetTypeIds(kNonSemantic, kDatumElement);
  // The late types KVRTPSDatum and KVRTPSText gave kinds 3 and 9 in the table test. With these
  // crossed identifiers they give none, so the pair of identifiers decides and not the late type.
  b.OtherAnnotation(set, "KVRTPSText", "other")->SetTypeIds(kDatumElement, kNonSemantic);
  // A member without its super type is skipped.
  b.OtherAnnotation(set, "KVRTPSDatum", "partial")->SetTypeIds(kDatumElement, std::nullopt);
  // A capture among the annotations is no capture member.
  b.OtherAnnotation(set, "KVRTPSCapture", "capture-like");
  KVRETPSSubNodeManager* manager = ManagerOf(set);
  KVRETPSSubNodeManager::KindCounts counts{};
  KVRITPSList_var annotations;
  static_cast<KVRIQDMSet*>(set)->GetAnnotations(annotations.OutTyped());
  manager->ClassifyMembers(annotations, nullptr, counts, 0, KVRTPSSubNodeTreeMode, nullptr);
  int total = 0;
  // The sum takes in entry 0 as well. Five annotations went in; a total of 1 together with
  // counts[5] == 1 shows that the flatness tolerance was counted and that the other four landed in
  // no entry.
  for (int count : counts)
    total += count;
  EXPECT_EQ(total, 1);
  EXPECT_EQ(counts[5], 1);
  // Captures come under their sub-node when asked by object.
  kvrhost::Capture* capture = b.Capture(set, "Beta");
  KVRITPSSubNodeManager_var itf(static_cast<KVRIQDMSet*>(set));
  KVRITPSSubNode_var subNode;
  // The capture is made after the counting, so it has no part in the total above. Asked by object
  // it answers with kind 1, although the annotation of late type KVRTPSCapture was counted
  // nowhere.
  ASSERT_EQ(itf->GetSubNodeOfObject(static_cast<KVRITPS*>(capture), subNode.OutTyped()), S_OK);
  KVRTPSSubNodeType kind = 0;
  subNode->GetType(&kind);
  EXPECT_EQ(kind, 1u);
  // A null annotation list is refused. The array still holds the earlier counts here, so just the
  // result is looked at.
  EXPECT_EQ(manager->ClassifyMembers(nullptr, nullptr, counts, 0, 1, nullptr), E_FAIL);
}

TEST_F(TreeTest, VisuAndTextTestsInTreeModeOnlyAndComplementarySkipped) {
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  // Visualisation() is called for its effect on the annotation, and its result is dropped. The
  // diameter then leaves the tree list, while the distance, made without that call, stays in it.
  b.Dimension(set, kvrhost::DimensionKind::Diameter, 10)->Visualisation();
  b.Dimension(set, kvrhost::DimensionKind::Distance, 20);
  b.Text(set, "shown")->Visualisation();
  // Three datums separate the cases. A' is tied to A as its complement and must vanish from kind
  // 3, A itself must stay, and B, whose complementary role is switched off, must be listed too.
  Annotation* principal = b.Datum(set, "A");
  Annotation* complement = b.Datum(set, "A'");
  principal->AddComplementaryFeature(complement);
  Annotation* notComplementary = b.Datum(set, "B");
  notComplementary->SetComplementaryRole(false);
  KVRETPSSubNodeManager* manager = ManagerOf(set);
  // The same dimensions are read in both modes: the tree gives "20" alone, the display mode gives
  // both in the order they were made. For the notes the tree list is empty, since the one text has
  // its visualisation.
  EXPECT_EQ(Members(manager, 6), std::vector<std::string>{"20"});
  EXPECT_EQ(Members(manager, 6, KVRTPSSubNodeDisplayMode), (std::vector<std::string>{"⌀10", "20"}));
  EXPECT_TRUE(Members(manager, 9).empty());
  EXPECT_EQ(Members(manager, 9, KVRTPSSubNodeDisplayMode), std::vector<std::string>{"shown"});
  EXPECT_EQ(Members(manager, 3), (std::vector<std::string>{"A", "B"}));
}

TEST_F(TreeTest, GeometriesFromTheirListInSetOrderWithoutUnavailableOnes) {
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::ConstructedGeometry* a = b.ConstructedGeometry(set, "TPSCGPoint", "a");
  kvrhost::ConstructedGeometry* c = b.ConstructedGeometry(set, "TPSCGPoint", "c");
  kvrhost::ConstructedGeometry* x = b.ConstructedGeometry(set, "TPSCGPoint", "x");
  // The order c, a, x is neither the order of creation nor that of the names, so the result {"c",
  // "a"} can come from the set's own order alone. x keeps its place in that order and is dropped
  // because it is unavailable.
  set->SetGeometrySetOrder({c, a, x});
  x->SetAvailability(false);
  KVRETPSSubNodeManager* manager = ManagerOf(set);
  EXPECT_EQ(Members(manager, 16), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(NonEmpty(static_cast<KVRIQDMSet*>(set)), std::vector<KVRTPSSubNodeType>{16});
  // A geometry among the annotations is not classified.
  Annotation* cgLike = b.OtherAnnotation(set, "KVRTPSText", "cg-like");
  // The late type would make this a note in the table test, but the identifiers are replaced. Kind
  // 16 must still hold c and a alone, because its members are taken from the geometry list and not
  // from the annotations.
  cgLike->SetTypeIds(kNonSemantic, KVR_IID("{8C4CF0D0-CEE1-11D6-BEC6-000347C379C9}"));
  EXPECT_EQ(Members(manager, 16), (std::vector<std::string>{"c", "a"}));
}

// The order aimed at is that of creation in the set: a, b, c. x belongs to another set, so it has
// no place in that order.
TEST_F(TreeTest, GeometryOrderExamples) {
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  AnnotationSet* other = b.AnnotationSet(b.Part("Other"), "ISO", 4);
  kvrhost::ConstructedGeometry* a = b.ConstructedGeometry(set, "TPSCGPoint", "a");
  kvrhost::ConstructedGeometry* bb = b.ConstructedGeometry(set, "TPSCGPoint", "b");
  kvrhost::ConstructedGeometry* c = b.ConstructedGeometry(set, "TPSCGPoint", "c");
  kvrhost::ConstructedGeometry* x = b.ConstructedGeometry(other, "TPSCGPoint", "x");
  KVRETPSSubNodeManager* manager = ManagerOf(set);
  struct Case {
    std::vector<kvrhost::ConstructedGeometry*> input;
    std::vector<std::string> output;
    HRESULT result;
  };
  // S_FALSE stands for an input that is left as it is: a single geometry, none, or one geometry
  // given twice. S_OK goes with a list built by the call, even for {a, x}, whose order does not
  // change; x is kept there although the set does not hold it.
  const Case cases[] = {{{c, a, bb}, {"a", "b", "c"}, S_OK},
                        {{c}, {"c"}, S_FALSE},
                        {{a, x}, {"a", "x"}, S_OK},
                        {{bb, a}, {"a", "b"}, S_OK},
                        {{a, c, bb}, {"a", "b", "c"}, S_OK},
                        {{a, a}, {"a", "a"}, S_FALSE},
                        {{}, {}, S_FALSE}};
  for (const Case& test : cases) {
    KVRITPSGeometryList_var input;
    KVRCreateKVRITPSGeometryList(input.OutTyped());
    for (kvrhost::ConstructedGeometry* geometry : test.input)
      input->Append(static_cast<KVRIQDMGeometry*>(geometry));
    KVRITPSGeometryList_var output;
    EXPECT_EQ(manager->OrderGeometriesAsInSet(input, output.OutTyped()), test.result);
    std::vector<std::string> names;
    // The output is dereferenced in each case, so even the empty input has to produce a list and
    // not a null pointer.
    for (int i = 0; i < output->Size(); ++i)
      names.push_back(NameOf(output->At(i)));
    EXPECT_EQ(names, test.output);
    if (test.result == S_FALSE) {
      // Raw pointers are compared, so equal contents are not enough. After S_FALSE input and
      // output are one list, and a caller that changes one changes the other.
      EXPECT_EQ(output.get(), input.get()) << "the input itself is handed back";
    }
  }
  KVRITPSGeometryList_var output;
  EXPECT_EQ(manager->OrderGeometriesAsInSet(nullptr, output.OutTyped()), E_FAIL);
}

// The steps build on each other: a setting, flag or removed controller stays in force for the
// checks after it. The set gets members of nine kinds, and the expected order is not numeric, as
// 19 comes before 16 and 21 last.
TEST_F(TreeTest, TreeOrderUnderTheShowFlags) {
  kvrhost::PartRef part = b.Part("Bracket");
  AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
  Annotation* datum = b.Datum(set, "A");
  b.Frame(set, "A");
  b.Tolerance(set, kvrhost::Characteristic::Flatness, 0.05);
  b.OtherAnnotation(set, "KVRTPSRestrictedArea", "area");
  b.OtherAnnotation(set, "KVRTPSGravityAnnotation", "gravity");
  b.OtherAnnotation(set, "KVRTPSTransitionSpecification", "transition");
  b.ConstructedGeometry(set, "TPSCGPoint", "point");
  b.Capture(set, "Beta");
  kvrhost::View* view = b.View(set, "View.1", {datum});
  IUnknown* setItf = static_cast<KVRIQDMSet*>(set);
  EXPECT_EQ(NonEmpty(setItf), (std::vector<KVRTPSSubNodeType>{1, 2, 3, 4, 5, 10, 19, 16, 21}));
  Session().Settings().Set("KVRTPSEditor", "ShowAnnotationKindsInSets", "false");
  // Switching the kinds off takes away 3, 5 and 21. Kind 4 stays, so the frames do not depend on
  // this setting, and neither do 1, 2, 10, 19 and 16.
  EXPECT_EQ(NonEmpty(setItf), (std::vector<KVRTPSSubNodeType>{1, 2, 4, 10, 19, 16}));
  // A set whose integer flag is not 0 does not count its captures.
  set->SetIntFlag(1);
  EXPECT_EQ(NonEmpty(setItf), (std::vector<KVRTPSSubNodeType>{2, 4, 10, 19, 16}));
  // Without the controller, kinds are shown in sets and not in views.
  Session().RemoveNamed("KVRTPSEditorUIQDMInfraSettingCtrl");
  // This is the first list without kind 1. Kinds 3, 5 and 21 are back although the stored setting
  // still says "false", because it is not consulted without its controller; the flag set above
  // still keeps the captures out.
  EXPECT_EQ(NonEmpty(setItf), (std::vector<KVRTPSSubNodeType>{2, 3, 4, 5, 10, 19, 16, 21}));
  IUnknown* viewItf = static_cast<KVRITPS*>(view);
  // The view does hold the datum, so the empty list comes from the default for views and not from
  // a lack of members.
  EXPECT_TRUE(NonEmpty(viewItf).empty());
}

TEST_F(TreeTest, ViewsListTheirKindsWhenTheSwitchSaysSo) {
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  Annotation* datum = b.Datum(set, "A");
  Annotation* flatness = b.Tolerance(set, kvrhost::Characteristic::Flatness, 0.05);
  kvrhost::View* view = b.View(set, "View.1", {flatness, datum});
  IUnknown* viewItf = static_cast<KVRITPS*>(view);
  EXPECT_TRUE(NonEmpty(viewItf).empty()) << "kinds are not shown in views by default";
  Session().Settings().Set("KVRTPSEditor", "ShowAnnotationKindsInViews", "true");
  // The view was given the flatness before the datum, yet 3 comes before 5: the order of the kinds
  // does not follow the order of the members.
  EXPECT_EQ(NonEmpty(viewItf), (std::vector<KVRTPSSubNodeType>{3, 5}));
  KVRETPSSubNodeManager* manager = ManagerOf(view, datum);
  // A view's members come in its set's order, and it has no captures, views or TTRS.
  EXPECT_EQ(Members(manager, 3), std::vector<std::string>{"A"});
  EXPECT_TRUE(Members(manager, 1).empty());
  EXPECT_TRUE(Members(manager, 2).empty());
  KVRITPSSubNodeManager_var itf(viewItf);
  KVRIUnknownList_var list;
  ASSERT_EQ(itf->ListSubNodes(list.OutTyped()), S_OK);
  // ListSubNodes also names kinds without members: the view has a datum and a tolerance, and eight
  // kinds are listed. They are the same eight that close the list of seventeen of a set.
  EXPECT_EQ(Kinds(list), (std::vector<KVRTPSSubNodeType>{3, 5, 6, 7, 8, 9, 20, 21}));
}

TEST_F(TreeTest, ViewMembersInSetOrderOrTheirOwnOrder) {
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  AnnotationSet* other = b.AnnotationSet(b.Part("Other"), "ISO", 4);
  Annotation* a = b.Datum(set, "A");
  Annotation* c = b.Datum(set, "C");
  Annotation* foreign = b.Datum(other, "F");
  // Both views get C before A, against the set's order. "Ordered" is put back into that order,
  // giving A, C. In "Mixed" the one foreign datum is enough to keep the view's own order for the
  // whole list, so C still comes before A.
  kvrhost::View* ordered = b.View(set, "Ordered", {c, a});
  kvrhost::View* mixed = b.View(set, "Mixed", {c, foreign, a});
  EXPECT_EQ(Members(ManagerOf(ordered, a), 3), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(Members(ManagerOf(mixed, a), 3), (std::vector<std::string>{"C", "F", "A"}));
}

TEST_F(TreeTest, ViewsAllHeldByAnExtractionView) {
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::View* front = b.View(set, "Front");
  kvrhost::View* top = b.View(set, "Top");
  kvrhost::View* extraction = b.ExtractionView(set, "Extraction", {front, top});
  KVRETPSSubNodeManager* manager = ManagerOf(set);
  // Front and Top are held by the extraction view and so leave the list. The same manager is asked
  // again after the deletion, so it must work the members out anew and not keep this first answer.
  EXPECT_EQ(Members(manager, 2), std::vector<std::string>{"Extraction"});
  extraction->Delete();
  // With the extraction view gone its views come back.
  EXPECT_EQ(Members(manager, 2), (std::vector<std::string>{"Front", "Top"}));
  // Every view held: the sub-node is listed and its members are an empty list.
  AnnotationSet* held = b.AnnotationSet(b.Part("Held"), "ISO", 4);
  kvrhost::View* inner = b.View(held, "Inner");
  kvrhost::View* holder = b.ExtractionView(set, "Holder", {inner});
  // The holder lies in another set: the views of "held" are held through its own components.
  (void)holder;
  kvrhost::View* self = b.ExtractionView(held, "Self", {inner});
  // Holding other views does not hide a view, as "Extraction" showed above. "Self" has to hold
  // itself too, or it would be listed and the set would not reach the state in which each of its
  // views is held.
  self->AddHeldView(self);
  EXPECT_EQ(NonEmpty(static_cast<KVRIQDMSet*>(held)), std::vector<KVRTPSSubNodeType>{2});
  KVRIUnknownList_var members;
  // S_OK with an empty list differs from a kind that has nothing at all, which gives E_FAIL and no
  // list. A caller must therefore check the size even after success.
  EXPECT_EQ(ManagerOf(held)->GetMembersOfKind(2, 1, members.OutTyped()), S_OK);
  ASSERT_TRUE(members);
  EXPECT_EQ(members->Size(), 0);
}

TEST_F(TreeTest, TTRSSubNodeOnlyWithTheProjectSwitch) {
  kvrhost::ModelBuilder::Sample sample = b.SampleModel();
  IUnknown* set = static_cast<KVRIQDMSet*>(sample.isoSet);
  std::vector<KVRTPSSubNodeType> kinds = NonEmpty(set);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 17u), 0);
  KVRITTRSList_var ttrs;
  static_cast<KVRIQDMSet*>(sample.isoSet)->GetTTRSList(ttrs.OutTyped());
  KVRITPSSubNodeManager_var itf(set);
  KVRITPSSubNode_var subNode;
  // Without the switch there is no sub-node of kind 17, so the way from a TTRS to its sub-node
  // fails as well. The sample model must hold at least one TTRS for At(0) to give this check an
  // object.
  EXPECT_FAILED_HR(itf->GetSubNodeOfObject(ttrs->At(0), subNode.OutTyped()));

  // The switch is read when the manager is made: a new set sees it.
  Session().Project("TPC_TTRS_Tree", 300, true);
  kvrhost::ModelBuilder::Sample again = b.SampleModel();
  IUnknown* newSet = static_cast<KVRIQDMSet*>(again.isoSet);
  kinds = NonEmpty(newSet);
  ASSERT_FALSE(kinds.empty());
  // With the switch on, kind 17 closes the tree order, behind the other kinds that have members.
  EXPECT_EQ(kinds.back(), 17u);
  KVRITTRSList_var newTTRS;
  static_cast<KVRIQDMSet*>(again.isoSet)->GetTTRSList(newTTRS.OutTyped());
  KVRETPSSubNodeManager* manager = ManagerOf(again.isoSet);
  EXPECT_EQ(static_cast<int>(Members(manager, 17).size()), newTTRS->Size());
  // The display mode gives no members for kinds 17 and 4; the 2D lists checked in the next test
  // name neither of them.
  EXPECT_TRUE(Members(manager, 17, KVRTPSSubNodeDisplayMode).empty());
  EXPECT_TRUE(Members(manager, 4, KVRTPSSubNodeDisplayMode).empty());
  KVRITPSSubNodeManager_var newItf(newSet);
  ASSERT_EQ(newItf->GetSubNodeOfObject(newTTRS->At(0), subNode.OutTyped()), S_OK);
  KVRTPSSubNodeType kind = 0;
  subNode->GetType(&kind);
  EXPECT_EQ(kind, 17u);
}

TEST_F(TreeTest, TwoDListsOfNineOrSeventeen) {
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  KVRITPSSubNodeManager_var itf(static_cast<KVRIQDMSet*>(set));
  KVRIUnknownList_var list;
  ASSERT_EQ(itf->ListSubNodes(list.OutTyped()), S_OK);
  // The set is empty, so the list of seventeen depends on the settings and not on members. That is
  // the difference from ListNonEmptySubNodes.
  EXPECT_EQ(Kinds(list), (std::vector<KVRTPSSubNodeType>{2, 11, 12, 13, 18, 19, 16, 1, 10, 3, 5,
                                                         6, 7, 8, 9, 20, 21}));
  // A copy of the pointer is passed, so the call sees an output that is not null while "list"
  // keeps its own reference.
  KVRIUnknownList* filled = list.get();
  EXPECT_EQ(itf->ListSubNodes(&filled), E_FAIL) << "an output that holds a list";
  Session().Settings().Set("KVRTPSEditor", "ShowAnnotationKindsInSets", "false");
  KVRIUnknownList_var nine;
  ASSERT_EQ(itf->ListSubNodes(nine.OutTyped()), S_OK);
  // The last eight kinds fall away, from 3 to 21 in list order: 17 - 8 = 9. The first nine keep
  // their order.
  EXPECT_EQ(Kinds(nine), (std::vector<KVRTPSSubNodeType>{2, 11, 12, 13, 18, 19, 16, 1, 10}));
  EXPECT_EQ(itf->ListSubNodes(nullptr), E_FAIL);
  EXPECT_EQ(itf->ListNonEmptySubNodes(nullptr), E_FAIL);
}

TEST_F(TreeTest, MemberQueriesRefuseNullOrFilledOutputs) {
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  b.Datum(set, "A");
  KVRETPSSubNodeManager* manager = ManagerOf(set);
  EXPECT_EQ(manager->GetMembersOfKind(3, 1, nullptr), E_FAIL);
  KVRIUnknownList_var held;
  KVRCreateKVRIUnknownList(held.OutTyped());
  KVRIUnknownList* filled = held.get();
  EXPECT_EQ(manager->GetMembersOfKind(3, 1, &filled), E_FAIL);
  KVRIUnknownList_var none;
  // The set holds a datum and no tolerance, so kind 5 is empty: the call fails and leaves the
  // output null.
  EXPECT_EQ(manager->GetMembersOfKind(5, 1, none.OutTyped()), E_FAIL);
  EXPECT_FALSE(none) << "a kind without members gives no list";
  // Through the sub-node: its father is the set, its kind fixed.
  KVRITPSSubNodeManager_var itf(static_cast<KVRIQDMSet*>(set));
  KVRITPSSubNode_var subNode;
  ASSERT_EQ(itf->GetSubNodeOfObject(static_cast<KVRITPS*>(set->Annotations()[0]),
                                    subNode.OutTyped()),
            S_OK);
  IUnknown_var father;
  ASSERT_EQ(subNode->GetFather(father.OutTyped()), S_OK);
  // The father comes back as an IUnknown. In C++, pointers to different bases of one object can
  // differ in value, so identity is asked of KVRComCmp and not of ==.
  EXPECT_TRUE(KVRComCmp(father, static_cast<KVRIQDMSet*>(set)));
  KVRIUnknownList_var members;
  EXPECT_EQ(subNode->GetMembers(members.OutTyped()), S_OK);
  EXPECT_EQ(Names(members), std::vector<std::string>{"A"});
  EXPECT_EQ(subNode->GetFather(nullptr), E_FAIL);
  EXPECT_EQ(itf->GetSubNodeOfObject(nullptr, subNode.OutTyped()), E_FAIL);
}

TEST_F(TreeTest, CreationOrderAndDeletionOfTheSet) {
  // The switch has to be set before the set is made, or its manager would have no sub-node of kind
  // 17 and the 19 expected below would be 18.
  Session().Project("TPC_TTRS_Tree", 300, true);
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  b.Datum(set, "A");
  KVRETPSSubNodeManager* manager = ManagerOf(set);
  ASSERT_TRUE(manager);
  // Made in the order 1 to 13, 18, 19, 16, 20, 21, then 17.
  const KVRTPSSubNodeType creation[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 19, 16, 20, 21, 17};
  // Comparing each serial with the one before it is enough: if each neighbouring pair rises
  // strictly, the whole sequence does.
  for (std::size_t i = 1; i < std::size(creation); ++i)
    EXPECT_LT(manager->SubNode(creation[i - 1])->Serial(), manager->SubNode(creation[i])->Serial());

  // These references keep the sub-nodes alive past the deletion of the set, so that IsNull can be
  // asked of them. The descriptions are taken now, while the objects are still whole.
  std::vector<KVRBaseUnknown_var> subNodes;
  std::vector<std::string> names;
  for (KVRTPSSubNodeType kind : KVRETPSSubNodeManager::kTableOrder) {
    subNodes.emplace_back(static_cast<KVRBaseUnknown*>(manager->SubNode(kind)));
    names.push_back(kvrhost::DescribeObject(subNodes.back()));
  }
  // The log already holds the calls of the setup. Only entries from this point on are read, and of
  // these only the ones that mention KVRDelete, as other calls may be logged in between.
  const std::size_t start = kvrhost::CallLog::Entries().size();
  set->Delete();
  std::vector<std::string> deletions;
  for (std::size_t i = start; i < kvrhost::CallLog::Entries().size(); ++i)
    if (kvrhost::CallLog::Entries()[i].find("KVRDelete") != std::string::npos)
      deletions.push_back(kvrhost::CallLog::Entries()[i]);
  // This must be an ASSERT: the loop below indexes the deletions by the position of the sub-node
  // and would run past the end of a shorter list. The loop then pins the order of deletion to
  // kTableOrder.
  ASSERT_EQ(deletions.size(), 19u);
  for (std::size_t i = 0; i < subNodes.size(); ++i) {
    EXPECT_TRUE(subNodes[i]->IsNull()) << "removed, state 1";
    const std::string& name = names[i];
    EXPECT_EQ(deletions[i], "Dispatch " + name + " KVRDelete(" + name + ")");
  }
  // After the deletion the manager answers null for a sub-node and fails for its members. A
  // sub-node that is still referenced fails too, so a holder must expect E_FAIL from it.
  EXPECT_EQ(manager->SubNode(3), nullptr);
  KVRIUnknownList_var members;
  EXPECT_EQ(manager->GetMembersOfKind(3, 1, members.OutTyped()), E_FAIL);
  KVRITPSSubNode_var datums(subNodes[2].get());
  EXPECT_EQ(datums->GetMembers(members.OutTyped()), E_FAIL);
}

} // namespace
