// The sub-nodes in the specification tree: labels by kind and their variants, children sorted
// by name, icons and depth of their nodes, and their redraw.
#include "TreeFixture.h"

#include "frame/KVRINavigateObject.h"
#include "frame/KVRRecord.h"
#include "frame/KVRTestOutputSwitch.h"
#include "frame/Navigator.h"
#include "vis/KVRIRedrawEvent.h"

#include <memory>

namespace {

using kvrhost::Annotation;
using kvrhost::AnnotationSet;

// Gives each test a fresh ISO set and reads its sub-nodes as the tree shows them. Both helpers
// fetch the sub-node anew at each call, so a test can change the set, a setting or the environment
// and ask again.
class PresentationTest : public TreeTest {
protected:
  std::string Label(KVRTPSSubNodeType iKind) {
    return NameOf(static_cast<KVRBaseUnknown*>(ManagerOf(set)->SubNode(iKind)));
  }
  std::vector<std::string> Children(KVRTPSSubNodeType iKind) {
    KVRINavigateObject_var navigate(static_cast<KVRBaseUnknown*>(ManagerOf(set)->SubNode(iKind)));
    // GetChildren hands over a list that the caller must delete, hence the unique_ptr. The list
    // counts from 1, and a null result gives no names.
    std::unique_ptr<KVRListValKVRBaseUnknown_var> children(navigate->GetChildren());
    std::vector<std::string> names;
    for (int i = 1; children && i <= children->Size(); ++i)
      names.push_back(NameOf((*children)[i]));
    return names;
  }
  // The initialiser uses b from the base class, which is constructed before this member.
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
};

TEST_F(PresentationTest, LabelPerKind) {
  // The datum is there for kind 3, which has no label key without members. The other kinds listed
  // get their labels although they are empty.
  b.Datum(set, "A");
  struct Case {
    KVRTPSSubNodeType kind;
    const char* label;
  };
  const Case cases[] = {{1, "Captures"},          {2, "Annotation Views"},
                        {5, "Geometrical Tolerances"}, {6, "Dimensions"},
                        {7, "Roughness"},         {8, "Welds"},
                        {9, "Notes"},             {10, "Restricted Areas"},
                        {11, "Deviations"},       {12, "Distances"},
                        {13, "Analysis Variations"}, {16, "Constructed Geometries"},
                        {18, "Morphing Variations"}, {19, "Gravities"},
                        {20, "Edges of Undefined Shape"}, {21, "Transition Specifications"},
                        {3, "Datum Features"}};
  for (const Case& c : cases)
    EXPECT_EQ(Label(c.kind), c.label) << c.kind;
  // Kinds 14 and 15 have no key: the fallback label.
  KVRBaseUnknown_var loose;
  // Kinds 14 and 15 are not among those a manager makes, so this sub-node is built by hand.
  loose.Attach(static_cast<KVRBaseUnknown*>(new KVRTPSSubNode(14, nullptr)));
  EXPECT_EQ(NameOf(loose), "KVRTPSSubNode");
  // A Datums sub-node without members has no key, and the catalog no message for none.
  AnnotationSet* empty = b.AnnotationSet(b.Part("Empty"), "ISO", 4);
  EXPECT_EQ(NameOf(static_cast<KVRBaseUnknown*>(ManagerOf(empty)->SubNode(3))), "KVRTPSSubNode");
}

TEST_F(PresentationTest, DatumAndFrameKeysByVersioningEnvironmentAndRecord) {
  b.Datum(set, "A");
  b.Frame(set, "A");
  EXPECT_EQ(Label(3), "Datum Features");
  EXPECT_EQ(Label(4), "Datum Systems");
  // An older version record on the TTRS set switches both labels to the old keys, without a new
  // manager or set.
  set->GetTTRSSet()->SetVersionRecord({6, 210, 0, 10});
  EXPECT_EQ(Label(3), "Datums");
  EXPECT_EQ(Label(4), "Reference Frames");
  Session().Env().Set("QDM_DATUM_FEATURE_NAME", "1");
  EXPECT_EQ(Label(3), "Datum Features");
  EXPECT_EQ(Label(4), "Datum Systems");
  // The variable wins over the version record, as the two checks above show. Left in place, it
  // could hide the effect of the replay below.
  Session().Env().Unset("QDM_DATUM_FEATURE_NAME");

  // Recording writes the levels; a replay of a record made before them keeps the old keys.
  set->GetTTRSSet()->SetVersionRecord({6, 210, 0, 17});
  kvrhost::StartRecord(false);
  EXPECT_EQ(Label(4), "Datum Systems");
  // The level is read after the label has been asked for, as the label code is what consults it.
  EXPECT_EQ(KVRRecord::GetMain()->GetSoftwareLevel("KVR_QDM_New_DRF_Node"), 1);
  kvrhost::StopRecord();
  kvrhost::StartRecord(true);
  EXPECT_EQ(Label(3), "Datums");
  EXPECT_EQ(Label(4), "Reference Frames");
  kvrhost::StopRecord();
}

TEST_F(PresentationTest, FrameKeyByStandard) {
  AnnotationSet* jis = b.AnnotationSet(b.Part("JIS"), "JIS", 4);
  AnnotationSet* asme = b.AnnotationSet(b.Part("ASME"), "ASME", 4);
  b.Frame(jis, "A");
  b.Frame(asme, "A");
  EXPECT_EQ(NameOf(static_cast<KVRBaseUnknown*>(ManagerOf(jis)->SubNode(4))), "Datum Systems");
  EXPECT_EQ(NameOf(static_cast<KVRBaseUnknown*>(ManagerOf(asme)->SubNode(4))),
            "Datum Reference Frames");
  // A member that is no feature: the standard name of its set decides.
  jis->Annotations()[0]->Withhold(KVRISpecObject::ClassIID);
  EXPECT_EQ(NameOf(static_cast<KVRBaseUnknown*>(ManagerOf(jis)->SubNode(4))), "Datum Systems");
  asme->Annotations()[0]->Withhold(KVRISpecObject::ClassIID);
  EXPECT_EQ(NameOf(static_cast<KVRBaseUnknown*>(ManagerOf(asme)->SubNode(4))),
            "Datum Reference Frames");
}

TEST_F(PresentationTest, CapturesSortedByNameOnRequest) {
  b.Capture(set, "Beta");
  b.Capture(set, "alpha");
  b.Capture(set, "Gamma");
  b.Capture(set, "beta");
  kvrhost::Capture* nameless = b.Capture(set, "nameless");
  EXPECT_EQ(Children(1), (std::vector<std::string>{"Beta", "alpha", "Gamma", "beta", "nameless"}));
  Session().Settings().Set("KVRTPSEditor", "SortCapturesAndViewsByName", "true");
  // Withheld only now because the unsorted check above still needs the name "nameless"; from here
  // on NameOf gives "?".
  nameless->Withhold(KVRIAlias::ClassIID);
  // The member without a name sorts with the empty name, first; members of one name are
  // gathered by the swaps of the placement, so their order is the swaps' own.
  std::vector<std::string> sorted = Children(1);
  // The comparison ignores case: by character codes "Beta" and "Gamma" would come before "alpha".
  // "beta" precedes "Beta" although it was made later, so the sort does not keep the order of
  // equal names.
  EXPECT_EQ(sorted, (std::vector<std::string>{"?", "alpha", "beta", "Beta", "Gamma"}));
  b.View(set, "Top");
  b.View(set, "Front");
  EXPECT_EQ(Children(2), (std::vector<std::string>{"Front", "Top"}));
}

TEST_F(PresentationTest, IconDepthAndTestOutputSwitch) {
  b.Datum(set, "A");
  kvrhost::Navigator navigator;
  kvrhost::TreeNode* node =
      navigator.Expand(static_cast<KVRBaseUnknown*>(ManagerOf(set)->SubNode(3)), 0);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->LateType(), "KVRTPSSubNode_node");
  EXPECT_EQ(node->Labels(), std::vector<std::string>{"Datum Features"});
  EXPECT_EQ(node->Icon(), "I_TPSStnDatum");
  EXPECT_EQ(node->Controller().GetDepth(), 0);
  // The switch is set through a free function and does not belong to the fixture, so it is put
  // back by hand at the end; otherwise later tests in the process would run with it.
  kvrhost::SetTestOutputSwitch(true);
  kvrhost::Navigator process(true);
  kvrhost::TreeNode* processNode =
      process.Expand(static_cast<KVRBaseUnknown*>(ManagerOf(set)->SubNode(9)), 0);
  EXPECT_EQ(processNode->LateType(), "KVRTPSSubNodePPR_node");
  // The icon goes by kind, not by members: kind 9 is empty here and still has its icon.
  EXPECT_EQ(processNode->Icon(), "I_TPSStnText");
  EXPECT_EQ(processNode->Controller().GetDepth(), -1) << "the depth is left under test output";
  kvrhost::SetTestOutputSwitch(false);
}

TEST_F(PresentationTest, RedrawGoesToTheParentFirst) {
  KVRIRedrawEvent_var redraw(static_cast<KVRBaseUnknown*>(ManagerOf(set)->SubNode(2)));
  ASSERT_TRUE(redraw);
  // Marks the end of the log so far, so that just the entries of the two calls below are compared.
  // Redraw accounts for two of them, the parent before the sub-node; RedrawNodeVisu adds one and
  // leaves the parent alone.
  const std::size_t start = kvrhost::CallLog::Entries().size();
  redraw->Redraw();
  redraw->RedrawNodeVisu();
  const auto& log = kvrhost::CallLog::Entries();
  EXPECT_EQ(std::vector<std::string>(log.begin() + static_cast<long>(start), log.end()),
            (std::vector<std::string>{"RedrawParent Annotation Views", "Redraw Annotation Views",
                                      "RedrawNodeVisu Annotation Views"}));
}

} // namespace
