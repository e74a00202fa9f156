// The graphic update of annotation sets through the general services: the current document,
// the update modes per set kind and representation, the dispatch targets, the disconnection
// of mode 3, the mirroring of views and the pick path of a set.
#include "ServicesFixture.h"

#include "drafting/DraftingView.h"
#include "drafting/KVRIGenerativeViewPlane.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilderTTRS.h"
#include "frame/KVRFrmEditor.h"
#include "frame/KVRINavigateObject.h"
#include "math/KVRMathTransformation.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRIModelFather.h"
#include "vis/KVRIVisProperties.h"
#include "vis/KVRNotification.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRVisManager.h"
#include "visu/KVRITPSVisuUpdate.h"
#include "tolerancing/KVRITPSView.h"

#include <algorithm>

namespace {

using kvrhost::CallLog;
using kvrhost::SetKind;

// The dispatches and commits logged since the last Clear, in order.
std::vector<std::string> Notifications() {
  std::vector<std::string> sent;
  for (const std::string& entry : CallLog::Entries())
    if (entry.rfind("Dispatch ", 0) == 0 || entry.rfind("Commit ", 0) == 0)
      sent.push_back(entry);
  return sent;
}

std::vector<std::string> EntriesStartingWith(const std::string& iPrefix) {
  std::vector<std::string> found;
  for (const std::string& entry : CallLog::Entries())
    if (entry.rfind(iPrefix, 0) == 0)
      found.push_back(entry);
  return found;
}

KVRITPSList_var ListOf(const std::vector<kvrhost::AnnotationSet*>& iSets) {
  KVRITPSList_var list;
  KVRCreateKVRITPSList(list.OutTyped());
  for (kvrhost::AnnotationSet* set : iSets)
    list->Append(static_cast<KVRIQDMSet*>(set));
  return list;
}

// The representation a set has when the update runs.
enum class Rep { None, Leaf, EmptyBag, FullBag };

class GraphicUpdateTest : public ServicesTest {
protected:
  void SetUp() override {
    part = b.Part("Bracket");
    b.Activate(part.document);
  }

  // A set of that kind in the part, with one text, shown with that representation.
  kvrhost::AnnotationSet* ShownSet(SetKind iKind, Rep iRep) {
    kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4, iKind);
    set->SetAlias("Set");
    b.Text(set, "note");
    GiveRep(set, iRep);
    return set;
  }
  static void Hide(kvrhost::Annotation* iAnnotation) {
    KVRIVisProperties_var properties(static_cast<KVRITPS*>(iAnnotation));
    KVRVisPropertiesValues values;
    values.SetShowAttr(KVRNoShowAttr);
    properties->SetPropertiesAtt(values, KVRVisPropertyShow);
  }
  void GiveRep(kvrhost::AnnotationSet* iSet, Rep iRep) {
    if (iRep == Rep::None)
      return;
    if (iRep == Rep::Leaf)
      Session().Faults().Fail(kvrhost::FaultPoint::SetList);
    if (iRep == Rep::EmptyBag)
      for (kvrhost::Annotation* annotation : iSet->Annotations())
        Hide(annotation);
    KVRI3DGeoVisu_var visu(static_cast<KVRIQDMSet*>(iSet));
    KVRRep_var rep;
    ASSERT_EQ(visu->GiveRep(rep.OutTyped()), S_OK);
    Session().Faults().Clear(kvrhost::FaultPoint::SetList);
  }

  HRESULT Update(int iMode, const std::vector<kvrhost::AnnotationSet*>& iSets) {
    CallLog::Clear();
    KVRITPSList_var list = ListOf(iSets);
    return QDMServices()->UpdateTolerancingSets(static_cast<KVRTPSGraphicUpdateMode>(iMode), list,
                                                0);
  }

  kvrhost::PartRef part;
};

TEST_F(GraphicUpdateTest, CurrentDocumentOfTheEditor) {
  kvrhost::AnnotationSet* regular = b.AnnotationSet(part, "ISO", 4);
  b.AnnotationSet(part, "ISO", 4, SetKind::Light);
  KVRITPSList_var sets;
  ASSERT_EQ(QDMServices()->GetTPSSetsOfCurrentDocument(sets.OutTyped()), S_OK);
  ASSERT_EQ(sets->Size(), 2); // all sets, light ones included
  EXPECT_TRUE(KVRComCmp(sets->At(0), static_cast<KVRIQDMSet*>(regular)));

  // A product document: the document of the first product of the UI-active path.
  kvrhost::ProductRef assembly = b.Product("Assembly");
  kvrhost::ProductInstance* instance = b.Instance(assembly, part, "Bracket.1");
  b.Activate(assembly.document, {assembly.product, static_cast<KVRIProduct*>(instance)});
  ASSERT_EQ(QDMServices()->GetTPSSetsOfCurrentDocument(sets.OutTyped()), S_OK);
  EXPECT_EQ(sets->Size(), 0); // the assembly's own root product comes first
  b.Activate(assembly.document, {static_cast<KVRIProduct*>(instance)});
  ASSERT_EQ(QDMServices()->GetTPSSetsOfCurrentDocument(sets.OutTyped()), S_OK);
  EXPECT_EQ(sets->Size(), 2);
  // A path without a product, an editor without document, no editor: no list.
  b.Activate(assembly.document, {});
  EXPECT_EQ(QDMServices()->GetTPSSetsOfCurrentDocument(sets.OutTyped()), E_FAIL);
  EXPECT_FALSE(sets);
  b.Activate(nullptr, {});
  EXPECT_EQ(QDMServices()->GetTPSSetsOfCurrentDocument(sets.OutTyped()), E_FAIL);
  Session().CurrentEditor().Clear();
  EXPECT_EQ(QDMServices()->GetTPSSetsOfCurrentDocument(sets.OutTyped()), E_FAIL);
  EXPECT_EQ(TPSServices()->UpdateTolerancingSets(KVRTPSGraphicModify, 0), E_FAIL);

  // A process document is its own answer.
  kvrhost::Document* process = b.OtherDocument("KVRProcess", "Process");
  b.Activate(process, {});
  EXPECT_EQ(QDMServices()->GetTPSSetsOfCurrentDocument(sets.OutTyped()), S_OK);
}

// What each mode sends for a set of each kind and representation (part document: the
// notifications go to the top object's model events, the part's product "Bracket").
struct ModeCase {
  int mode;
  SetKind kind;
  Rep rep;
  std::vector<std::string> sent;
};

class GraphicUpdateModes : public GraphicUpdateTest,
                           public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GraphicUpdateModes, Sends) {
  const ModeCase& c = GetParam();
  kvrhost::AnnotationSet* set = ShownSet(c.kind, c.rep);
  ASSERT_EQ(Update(c.mode, {set}), S_OK);
  EXPECT_EQ(Notifications(), c.sent);
}

const std::string kCreate = "Dispatch Bracket KVRCreate(Set, Bracket, 0)";
const std::string kModify = "Dispatch Bracket KVRModify(Set)";
const std::string k3DVisu = "Dispatch Bracket KVRTPSModify3DVisu(Set)";
const std::string k2DVisu = "Dispatch Bracket KVRTPSModifyForVisu2D(Set)";

INSTANTIATE_TEST_SUITE_P(
    Table, GraphicUpdateModes,
    ::testing::Values(
        // Without a representation every mode of the common update creates.
        ModeCase{1, SetKind::Regular, Rep::None, {kCreate}},
        ModeCase{4, SetKind::Light, Rep::None, {kCreate}},
        ModeCase{6, SetKind::Result, Rep::None, {kCreate}},
        ModeCase{7, SetKind::K1Part, Rep::None, {kCreate}},
        // Modes 1, 2 and 7 modify; light and result sets by their children.
        ModeCase{1, SetKind::Regular, Rep::FullBag, {kModify}},
        ModeCase{2, SetKind::K1Part, Rep::Leaf, {kModify}},
        ModeCase{7, SetKind::Regular, Rep::EmptyBag, {kModify}},
        ModeCase{1, SetKind::Light, Rep::Leaf, {}},
        ModeCase{2, SetKind::Light, Rep::EmptyBag, {kModify}},
        ModeCase{7, SetKind::Result, Rep::FullBag, {k3DVisu}},
        // Mode 4: 2D refresh of light and result sets only.
        ModeCase{4, SetKind::Regular, Rep::FullBag, {}},
        ModeCase{4, SetKind::Light, Rep::FullBag, {k2DVisu}},
        ModeCase{4, SetKind::Result, Rep::Leaf, {k2DVisu}},
        // Mode 5: related surfaces of every set.
        ModeCase{5, SetKind::K1Assembly, Rep::Leaf,
                 {"Dispatch Bracket KVRTPSModifyForRelatedSurf(Set)"}},
        // Mode 6 on light and K1 sets: each member mirrored, then the 2D refresh.
        ModeCase{6, SetKind::Light, Rep::FullBag,
                 {"Dispatch Bracket KVRTPSModifyMirroring(note)", k2DVisu}},
        ModeCase{6, SetKind::K1Part, Rep::FullBag,
                 {"Dispatch Bracket KVRTPSModifyMirroring(note)", k2DVisu}},
        // Mode 0 redraws; 8 and -1 send nothing.
        ModeCase{0, SetKind::Regular, Rep::FullBag, {}},
        ModeCase{8, SetKind::Regular, Rep::None, {}},
        ModeCase{-1, SetKind::Light, Rep::FullBag, {}}));

TEST_F(GraphicUpdateTest, RedrawModes) {
  kvrhost::AnnotationSet* set = ShownSet(SetKind::Regular, Rep::FullBag);
  b.View(set, "View.1");
  ASSERT_EQ(Update(0, {set}), S_OK);
  EXPECT_EQ(EntriesStartingWith("Redraw"), std::vector<std::string>{"Redraw Set"});
  // Mode 7: the set, its annotations, its constructed geometries, its views, then as mode 1.
  b.ConstructedGeometry(set, "TPSCGPoint", "Point.1");
  ASSERT_EQ(Update(7, {set}), S_OK);
  EXPECT_EQ(EntriesStartingWith("Redraw "),
            (std::vector<std::string>{"Redraw Set", "Redraw note", "Redraw Point.1",
                                      "Redraw View.1"}));
  EXPECT_EQ(Notifications(), std::vector<std::string>{kModify});
}

TEST_F(GraphicUpdateTest, DispatchTargets) {
  kvrhost::AnnotationSet* set = ShownSet(SetKind::Regular, Rep::FullBag);
  const int pending = KVRCleaner::PendingCount();
  // Every notification goes to the cleaner, also when nobody receives it.
  ASSERT_EQ(Update(5, {set, set}), S_OK);
  EXPECT_EQ(Notifications().size(), 2u);
  EXPECT_EQ(KVRCleaner::PendingCount(), pending + 2);

  // A process document: the visualisation manager's commit; without manager nothing.
  kvrhost::Document* process = b.OtherDocument("KVRProcess", "Process");
  b.Activate(process, {});
  ASSERT_EQ(Update(1, {set}), S_OK);
  EXPECT_EQ(Notifications(), std::vector<std::string>{"Commit KVRModify(Set)"});
  Session().NoVisManager();
  ASSERT_EQ(Update(1, {set}), S_OK);
  EXPECT_TRUE(Notifications().empty());
  EXPECT_EQ(KVRCleaner::PendingCount(), pending + 4);

  // A product document: the root product's model events, and the creation's father is the
  // top object of the set's path.
  kvrhost::ProductRef assembly = b.Product("Assembly");
  b.Instance(assembly, part, "Bracket.1");
  b.Activate(assembly.document, {assembly.product});
  kvrhost::AnnotationSet* fresh = b.AnnotationSet(part, "ISO", 4);
  fresh->SetAlias("Fresh");
  ASSERT_EQ(Update(2, {set, fresh}), S_OK);
  EXPECT_EQ(Notifications(),
            (std::vector<std::string>{"Dispatch Assembly KVRModify(Set)",
                                      "Dispatch Assembly KVRCreate(Fresh, Bracket, 0)"}));
}

TEST_F(GraphicUpdateTest, ItemsThatAreNoSetsAreSkipped) {
  kvrhost::AnnotationSet* set = ShownSet(SetKind::Regular, Rep::FullBag);
  KVRITPSList_var list = ListOf({set});
  // A view of the set: it has no 3D visualisation of its own (annotations have one).
  list->Add(0, static_cast<KVRITPSView*>(b.View(set, "View")));
  CallLog::Clear();
  ASSERT_EQ(QDMServices()->UpdateTolerancingSets(KVRTPSGraphicModify, list, 0), S_OK);
  EXPECT_EQ(Notifications(), std::vector<std::string>{kModify});
}

class GraphicUpdateSample : public ServicesTest {
protected:
  void SetUp() override {
    sample = b.SampleModel();
    // The host connects every annotation under its chosen father when it loads the set, and
    // each annotation's first TTRS under the annotation.
    for (kvrhost::Annotation* annotation : sample.isoSet->Annotations()) {
      if (KVRITPSVisuUpdate_var update(static_cast<KVRITPS*>(annotation)); update)
        update->Connect(nullptr);
      KVRITTRSList_var ttrs;
      if (SUCCEEDED(annotation->GetTTRS(ttrs.OutTyped())) && ttrs && ttrs->Size() > 0)
        KVRIModelEvents_var(static_cast<KVRITPS*>(annotation))->ConnectTo(ttrs->At(0));
    }
  }
  kvrhost::ModelBuilder::Sample sample;
};

TEST_F(GraphicUpdateSample, DisconnectionUnlinksMembersAndTheirFirstTTRS) {
  sample.isoSet->SetAlias("ISO");
  KVRITPSList_var list = ListOf({sample.isoSet});
  CallLog::Clear();
  ASSERT_EQ(QDMServices()->UpdateTolerancingSets(KVRTPSGraphicDisconnect, list, 0), S_OK);
  const std::vector<std::string> disconnections = EntriesStartingWith("DeconnectTo ");
  // Each annotation leaves its sub-node, and each first TTRS its annotation.
  const auto annotations = sample.isoSet->Annotations();
  int withTTRS = 0;
  for (kvrhost::Annotation* annotation : annotations) {
    KVRITTRSList_var ttrs;
    if (SUCCEEDED(annotation->GetTTRS(ttrs.OutTyped())) && ttrs && ttrs->Size() > 0)
      ++withTTRS;
  }
  EXPECT_EQ(static_cast<int>(disconnections.size()), static_cast<int>(annotations.size()) + withTTRS);
  for (kvrhost::Annotation* annotation : annotations) {
    KVRIModelFather_var fathers(static_cast<KVRITPS*>(annotation));
    std::unique_ptr<KVRListValKVRBaseUnknown_var> left(fathers->GetFathers());
    EXPECT_FALSE(left) << kvrhost::DescribeObject(static_cast<KVRITPS*>(annotation));
  }
  EXPECT_TRUE(Notifications().empty());
}

TEST_F(GraphicUpdateSample, DisconnectionOfK1AndLightSets) {
  kvrhost::AnnotationSet* k1 = b.AnnotationSet(sample.isoPart, "ISO", 4, SetKind::K1Part);
  k1->SetAlias("K1");
  kvrhost::NoteAnnotation* text = b.Text(k1, "k1 note");
  KVRITPSVisuUpdate_var(static_cast<KVRITPS*>(text))->Connect(nullptr);
  kvrhost::AnnotationSet* light = b.AnnotationSet(sample.isoPart, "ISO", 4, SetKind::Light);
  light->SetAlias("Light");
  kvrhost::NoteAnnotation* lightText = b.Text(light, "light note");
  KVRITPSVisuUpdate_var(static_cast<KVRITPS*>(lightText))->Connect(nullptr);
  KVRITPSList_var list = ListOf({k1, light});
  CallLog::Clear();
  ASSERT_EQ(QDMServices()->UpdateTolerancingSets(KVRTPSGraphicDisconnect, list, 0), S_OK);
  // The K1 set's deletion on its own events, then its links go; the light set keeps its links.
  EXPECT_EQ(Notifications(), (std::vector<std::string>{"Dispatch K1 KVRDelete(K1)",
                                                       "Dispatch Light KVRTPSModify3DVisu(Light)"}));
  EXPECT_EQ(EntriesStartingWith("DeconnectTo ").size(), 1u);
}

class MirrorTest : public GraphicUpdateSample {
protected:
  kvrhost::DraftingView* DraftingOf(kvrhost::View* iView) { return iView->GetDraftingViewObject(); }
  std::vector<std::string> Mirror() {
    CallLog::Clear();
    KVRITPSList_var list = ListOf({sample.isoSet});
    EXPECT_EQ(QDMServices()->UpdateTolerancingSets(KVRTPSGraphicMirror, list, 0), S_OK);
    return EntriesStartingWith("MirrorCode ");
  }
  void Look(const KVRMathVector& iSight) {
    Session().Frame().Viewpoint().Set(KVRMathPoint(0, 0, 0), iSight, KVRMathVector(0, 1, 0));
  }
  void SetUp() override {
    GraphicUpdateSample::SetUp();
    KVRI3DGeoVisu_var visu(static_cast<KVRIQDMSet*>(sample.isoSet));
    KVRRep_var rep;
    visu->GiveRep(rep.OutTyped());
  }
};

TEST_F(MirrorTest, CodesFollowTheViewpoint) {
  kvrhost::DraftingView* drafting = DraftingOf(sample.isoView);
  EXPECT_EQ(Mirror(), std::vector<std::string>{"MirrorCode View.1 1"});
  EXPECT_TRUE(drafting->IsValuated());
  // The view's annotations were told to follow: the text and the flatness tolerance.
  EXPECT_EQ(EntriesStartingWith("Dispatch ").size(), 2u);
  // The same code again: nothing stored, nothing modified.
  EXPECT_TRUE(Mirror().empty());
  EXPECT_TRUE(EntriesStartingWith("Dispatch ").empty());
  // Seen from behind: plane (X, Y) shows as (-X, Y).
  Look(KVRMathVector(0, 0, 1));
  EXPECT_EQ(Mirror(), std::vector<std::string>{"MirrorCode View.1 2"});
  // Upside down (up along -Y): (X, -Y), mirrored but not reversed.
  Session().Frame().Viewpoint().Set(KVRMathPoint(0, 0, 0), KVRMathVector(0, 0, -1),
                                    KVRMathVector(0, -1, 0));
  EXPECT_EQ(Mirror(), std::vector<std::string>{"MirrorCode View.1 4"});
  // An unset flag is stored even when the code is the same.
  drafting->SetValuatedFlag(0);
  EXPECT_EQ(Mirror(), std::vector<std::string>{"MirrorCode View.1 4"});
}

TEST(MirrorCodes, ZeroCrossAndBorderOfTheTolerance) {
  // The view plane seen edge-on gives a cross product of 0: not mirrored. Its first direction
  // exactly at -tol: not reversed.
  kvrhost::Session session;
  kvrhost::ModelBuilder b;
  kvrhost::ModelBuilder::Sample sample = b.SampleModel();
  const double tol = GetDrwTolerance(1);
  struct Case {
    KVRMathVector first, second;
    int code;
  };
  for (const Case& c : {Case{{1, 0, 0}, {0, 0, 1}, 1}, Case{{-1, 0, 0}, {0, 0, 1}, 4},
                        Case{{-tol, 0, 1}, {0, -1, 0}, 1}, Case{{-tol, 0, 1}, {0, 1, 0}, 3},
                        Case{{-2 * tol, 0, 1}, {0, 1, 0}, 2}}) {
    sample.isoView->GetDraftingViewObject()->SetPlane(
        KVRMathPlane(KVRMathPoint(0, 0, 0), c.first, c.second));
    sample.isoView->GetDraftingViewObject()->SetValuatedFlag(0);
    KVRITPSList_var list;
    KVRCreateKVRITPSList(list.OutTyped());
    list->Append(static_cast<KVRIQDMSet*>(sample.isoSet));
    KVRI3DGeoVisu_var visu(static_cast<KVRIQDMSet*>(sample.isoSet));
    KVRRep_var rep;
    visu->GiveRep(rep.OutTyped());
    KVRIQDMServices_var services;
    ASSERT_SUCCEEDED_HR(KVRQDMInstantiateComponent(56, services.Out()));
    ASSERT_EQ(services->UpdateTolerancingSets(KVRTPSGraphicMirror, list, 0), S_OK);
    EXPECT_EQ(sample.isoView->GetDraftingViewObject()->MirrorCode().value_or(0), c.code)
        << c.first.GetX() << " " << c.first.GetZ() << " / " << c.second.GetY();
  }
}

TEST_F(MirrorTest, WithoutViewerPlaneOrContextNothingChanges) {
  Session().Frame().NoViewer();
  EXPECT_TRUE(Mirror().empty());
  EXPECT_FALSE(DraftingOf(sample.isoView)->IsValuated());
}

TEST_F(MirrorTest, ViewsWithoutPlaneOrContextAreSkipped) {
  DraftingOf(sample.isoView)->Withhold(KVRIGenerSpec::ClassIID);
  EXPECT_TRUE(Mirror().empty());
  kvrhost::View* second = b.View(sample.isoSet, "View.2");
  second->RemoveDraftingView();
  kvrhost::View* third = b.View(sample.isoSet, "View.3");
  DraftingOf(third)->Withhold(KVRIDft3DViewContext::ClassIID);
  EXPECT_TRUE(Mirror().empty());
  EXPECT_FALSE(DraftingOf(third)->IsValuated());
}

TEST_F(MirrorTest, PositionOfTheInstanceTurnsTheView) {
  // The part placed in an assembly turned half round about Y: its view seen from behind.
  kvrhost::ProductRef assembly = b.Product("Assembly");
  kvrhost::ProductInstance* instance = b.Instance(assembly, sample.isoPart, "Bracket.1");
  instance->SetPosition(KVRMathTransformation(
      KVRMath3x3Matrix(KVRMathVector(-1, 0, 0), KVRMathVector(0, 1, 0), KVRMathVector(0, 0, -1)),
      KVRMathVector(0, 0, 0)));
  b.Activate(assembly.document, {static_cast<KVRIProduct*>(instance)});
  KVRPathElement* raw = nullptr;
  ASSERT_EQ(QDMServices()->GetContextPath(sample.isoSet, &raw), S_OK);
  KVRPathElement_var path;
  path.Attach(raw);
  // The instance alone stands for its part's document, whose root product is the path.
  ASSERT_EQ(path->GetSize(), 1);
  EXPECT_TRUE(KVRComCmp((*path)[0], static_cast<KVRIProduct*>(sample.isoPart.product)));
  b.Activate(assembly.document, {assembly.product});
  ASSERT_EQ(QDMServices()->GetContextPath(sample.isoSet, &raw), S_OK);
  path.Attach(raw);
  ASSERT_EQ(path->GetSize(), 2);
  EXPECT_TRUE(KVRComCmp((*path)[1], static_cast<KVRIProduct*>(instance)));
  EXPECT_EQ(Mirror(), std::vector<std::string>{"MirrorCode View.1 2"});
}

TEST_F(GraphicUpdateTest, ContextPath) {
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
  KVRPathElement* raw = nullptr;
  EXPECT_EQ(QDMServices()->GetContextPath(nullptr, &raw), E_FAIL);
  EXPECT_EQ(QDMServices()->GetContextPath(set, nullptr), E_FAIL);
  // In the part: the path is the part's root product alone.
  ASSERT_EQ(QDMServices()->GetContextPath(set, &raw), S_OK);
  KVRPathElement_var path;
  path.Attach(raw);
  ASSERT_EQ(path->GetSize(), 1);
  EXPECT_TRUE(KVRComCmp((*path)[0], static_cast<KVRIProduct*>(part.product)));
  // Failures hand out the empty path all the same.
  part.product->Withhold(KVRINavigateObject::ClassIID);
  raw = nullptr;
  EXPECT_EQ(QDMServices()->GetContextPath(set, &raw), E_FAIL);
  ASSERT_TRUE(raw);
  path.Attach(raw);
  EXPECT_EQ(path->GetSize(), 0);
  Session().CurrentEditor().Clear();
  EXPECT_EQ(QDMServices()->GetContextPath(set, &raw), E_FAIL);
  path.Attach(raw);
}

TEST_F(GraphicUpdateTest, ContextPathBelowInstances) {
  kvrhost::ProductRef assembly = b.Product("Assembly");
  kvrhost::ProductRef sub = b.Product("Sub");
  kvrhost::ProductInstance* subInstance = b.Instance(assembly, sub, "Sub.1");
  kvrhost::ProductInstance* partInstance = b.Instance(sub, part, "Bracket.1");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
  b.Activate(assembly.document, {assembly.product});
  KVRPathElement* raw = nullptr;
  ASSERT_EQ(QDMServices()->GetContextPath(set, &raw), S_OK);
  KVRPathElement_var path;
  path.Attach(raw);
  ASSERT_EQ(path->GetSize(), 3);
  EXPECT_TRUE(KVRComCmp((*path)[0], static_cast<KVRIProduct*>(assembly.product)));
  EXPECT_TRUE(KVRComCmp((*path)[1], static_cast<KVRIProduct*>(subInstance)));
  EXPECT_TRUE(KVRComCmp((*path)[2], static_cast<KVRIProduct*>(partInstance)));
  // A set that no product shows has no path.
  kvrhost::ModelBuilder other;
  kvrhost::PartRef elsewhere = other.Part("Elsewhere");
  kvrhost::AnnotationSet* lost = other.AnnotationSet(elsewhere, "ISO", 4);
  EXPECT_EQ(QDMServices()->GetContextPath(lost, &raw), E_FAIL);
  path.Attach(raw);
}

} // namespace
