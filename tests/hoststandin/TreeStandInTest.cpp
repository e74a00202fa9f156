// The stand-in pieces the specification tree and the visualisation updates rely on: component
// state 2 on deletion, model events and fathers, redraws and visual properties, tree nodes and
// the navigator, record and replay, and the tolerancing additions (set lists and flags,
// extraction views, datum targets, constructed geometry, settings, versioning).
#include "feature/KVRIAlias.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "frame/KVRINavigModify.h"
#include "frame/KVRRecord.h"
#include "frame/KVRTestOutputSwitch.h"
#include "frame/Navigator.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRIQDMCGAvailability.h"
#include "tolerancing/KVRIQDMGeometry.h"
#include "tolerancing/KVRITPSComponent.h"
#include "tolerancing/KVRITPSDatumSimple.h"
#include "tolerancing/KVRITPSDimVisu.h"
#include "tolerancing/KVRITPSEditorUIQDMInfraSettingAtt.h"
#include "tolerancing/KVRITPSEditorUIQDMSettingAtt.h"
#include "tolerancing/KVRITPSExtractionView.h"
#include "tolerancing/KVRITPSParameterList.h"
#include "tolerancing/KVRITPSSetDisplayMode.h"
#include "ttrs/KVRITTRSVersionningServices.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRIModelFather.h"
#include "vis/KVRIRedrawEvent.h"
#include "vis/KVRIVisProperties.h"
#include "vis/KVRNotification.h"
#include "vis/ModelEvents.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

using kvrhost::CallLog;
using kvrhost::ModelBuilder;

// An extension of test annotations that records the state changes it learns.
class KVRITestStateWatch : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITestStateWatch, KVRBaseUnknown,
                             "{6A1F0C10-2222-4E2B-9A11-000000000001}")
public:
  // The states come back by value, so a caller's copy does not change when later states arrive.
  virtual std::vector<int> States() = 0;
};
KVR_DECLARE_HANDLER(KVRITestStateWatch);

// The recorded states belong to one extension, and so to one watched object, while _objectAlive is
// shared by the whole class. The registration at the end of the file attaches the class to objects
// of type "KVRTestWatched".
class TestStateWatch : public KVRITestStateWatch {
  KVR_DECLARE_CLASS(TestStateWatch, KVRBaseUnknown, KVRITestStateWatch)
public:
  std::vector<int> States() override { return _states; }
  // Only the state entered is recorded, so one deletion leaves the list {2}. The call is then
  // passed on to the base class, whose result is returned.
  HRESULT ChangeComponentState(int iFrom, int iTo, const void* iContext) override {
    _states.push_back(iTo);
    // The object is still whole while its extensions learn that it goes.
    _objectAlive = !GetImpl()->IsNull();
    return KVRBaseUnknown::ChangeComponentState(iFrom, iTo, iContext);
  }
  // Static, so that the test can read it through the class after the object has been deleted. It
  // starts false and holds the reading of the last notification, so true proves both that the
  // method ran and that the object was not yet null.
  static bool _objectAlive;

private:
  std::vector<int> _states;
};
bool TestStateWatch::_objectAlive = false;

// The call log is shared and keeps growing, so a test notes its size first and compares only what
// was added after that. iFrom must not exceed the current size; when equal to it, the result is
// empty.
std::vector<std::string> LogSince(std::size_t iFrom) {
  const auto& entries = CallLog::Entries();
  return std::vector<std::string>(entries.begin() + static_cast<long>(iFrom), entries.end());
}

TEST(ComponentState, DeleteTellsTheExtensionsThenRefusesQueries) {
  ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  // The type name must match the one the extension is registered for, or the query on the next
  // line finds nothing.
  kvrhost::Annotation* note = b.OtherAnnotation(set, "KVRTestWatched", "watched");
  // This handler is taken while the object is alive and remains usable after the deletion, whereas
  // a new query on the deleted object gives an empty handler.
  KVRITestStateWatch_var watch(static_cast<KVRITPS*>(note));
  ASSERT_TRUE(watch);
  note->Delete();
  EXPECT_EQ(watch->States(), std::vector<int>{2});
  EXPECT_TRUE(TestStateWatch::_objectAlive);
  EXPECT_TRUE(note->IsNull());
  EXPECT_TRUE(watch->IsNull()) << "an extension answers for its object";
  EXPECT_FALSE(KVRITestStateWatch_var(static_cast<KVRITPS*>(note)));
  note->Delete();
  // The size is compared with 1 because a repeated notification would append a second 2 to the
  // list.
  EXPECT_EQ(watch->States().size(), 1u) << "a second deletion changes nothing";
}

TEST(ComponentState, IsEqualComparesComponents) {
  ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::Annotation* datum = b.Datum(set, "A");
  KVRIAlias_var alias(static_cast<KVRITPS*>(datum));
  // The alias and the annotation are two interfaces of one datum, so equality has to look at the
  // component behind them. Null equals nothing.
  EXPECT_TRUE(alias->IsEqual(static_cast<KVRITPS*>(datum)));
  EXPECT_FALSE(alias->IsEqual(static_cast<KVRIQDMSet*>(set)));
  EXPECT_FALSE(alias->IsEqual(nullptr));
}

TEST(ModelEvents, ConnectOnceDisconnectAndFathers) {
  ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::Annotation* datum = b.Datum(set, "A");
  kvrhost::View* view = b.View(set, "View.1");
  KVRIModelEvents_var setEvents(static_cast<KVRIQDMSet*>(set));
  KVRIModelEvents_var viewEvents(static_cast<KVRITPS*>(view));
  ASSERT_TRUE(setEvents && viewEvents);
  // The events interface shares the set's implementation object, so it stands for the set itself
  // and not for a separate component.
  EXPECT_EQ(setEvents->GetImpl(), static_cast<KVRBaseUnknown*>(set)->GetImpl());
  // Taken after the model is built, so that calls logged during the building stay out of the
  // comparison at the end.
  const std::size_t start = CallLog::Entries().size();
  EXPECT_EQ(setEvents->ConnectTo(static_cast<KVRITPS*>(datum)), S_OK);
  // Connecting the same child twice succeeds both times but must not add a second father, which
  // the size of 2 below confirms together with the view.
  EXPECT_EQ(setEvents->ConnectTo(static_cast<KVRITPS*>(datum)), S_OK);
  EXPECT_EQ(viewEvents->ConnectTo(static_cast<KVRITPS*>(datum)), S_OK);

  KVRIModelFather_var fathers(static_cast<KVRITPS*>(datum));
  std::unique_ptr<KVRListValKVRBaseUnknown_var> list(fathers->GetFathers());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Size(), 2) << "one entry per father, however often it connected";
  // Fathers come in the order in which they connected: the set first, then the view.
  EXPECT_TRUE(KVRComCmp((*list)[1], static_cast<KVRIQDMSet*>(set)));
  EXPECT_TRUE(KVRComCmp((*list)[2], static_cast<KVRITPS*>(view)));
  list->RemoveAll(); // a copy: the events keep their fathers
  std::unique_ptr<KVRListValKVRBaseUnknown_var> again(fathers->GetFathers());
  EXPECT_EQ(again->Size(), 2);

  // A null child and a child that is no longer connected are both accepted with S_OK, so callers
  // can disconnect without checking first.
  EXPECT_EQ(setEvents->DeconnectTo(nullptr), S_OK);
  EXPECT_EQ(setEvents->DeconnectTo(static_cast<KVRITPS*>(datum)), S_OK);
  EXPECT_EQ(setEvents->DeconnectTo(static_cast<KVRITPS*>(datum)), S_OK);
  std::unique_ptr<KVRListValKVRBaseUnknown_var> last(fathers->GetFathers());
  ASSERT_TRUE(last);
  ASSERT_EQ(last->Size(), 1);
  EXPECT_TRUE(KVRComCmp((*last)[1], static_cast<KVRITPS*>(view)));

  KVRDelete notification(static_cast<KVRITPS*>(datum));
  // The notification names the datum, but it is sent through the view's events, so the log shows
  // the view as the sender.
  EXPECT_EQ(viewEvents->Dispatch(notification), S_OK);
  // Repeated connections are logged each time, even though the second adds nothing. Disconnections
  // are logged only when they remove something: the three calls above leave a single entry.
  EXPECT_EQ(LogSince(start),
            (std::vector<std::string>{"ConnectTo Annotation Set.1 A",
                                      "ConnectTo Annotation Set.1 A", "ConnectTo View.1 A",
                                      "DeconnectTo Annotation Set.1 A",
                                      "Dispatch View.1 KVRDelete(A)"}));
}

// Past the few entries searched in place: disconnections out of order and in order, a child
// connected again after its disconnection (it goes last) or while connected (it stays), and a
// set emptied and filled again.
TEST(ModelEvents, ManyChildrenKeepTheirConnectionOrder) {
  ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  std::vector<kvrhost::Annotation*> texts;
  // Forty children are enough to pass the small size that is searched in place, so the lookups
  // below go through the index.
  for (int i = 0; i < 40; ++i)
    texts.push_back(b.Text(set, "T" + std::to_string(i)));
  KVRIModelEvents_var events(static_cast<KVRIQDMSet*>(set));
  // The order of the children is read from the implementing class, so the test needs it as well as
  // the interface.
  auto* modelEvents = dynamic_cast<kvrhost::ModelEvents*>(events.get());
  ASSERT_TRUE(modelEvents);
  // The expected lists are compared with Children() by address, so each text must first be
  // converted to the same base pointer type.
  auto object = [](kvrhost::Annotation* iText) { return static_cast<KVRBaseUnknown*>(iText); };
  // A null list of fathers is counted as 0, so a child without fathers needs no separate case in
  // the checks.
  auto fathersOf = [](kvrhost::Annotation* iText) {
    KVRIModelFather_var fathers(static_cast<KVRITPS*>(iText));
    std::unique_ptr<KVRListValKVRBaseUnknown_var> list(fathers->GetFathers());
    return list ? list->Size() : 0;
  };
  for (kvrhost::Annotation* text : texts)
    ASSERT_EQ(events->ConnectTo(static_cast<KVRITPS*>(text)), S_OK);
  // Takes out 39, 36, ... 0 from the back, which is 14 children, so each removal lies before the
  // previous one.
  for (int i = 39; i >= 0; i -= 3)
    events->DeconnectTo(static_cast<KVRITPS*>(texts[i]));
  // Takes out 1, 4, ... 37 from the front, another 13, which leaves 2, 5, ... 38: also 13
  // children.
  for (int i = 1; i < 40; i += 3)
    events->DeconnectTo(static_cast<KVRITPS*>(texts[i]));
  // Text 0 was disconnected above and so goes to the end, while text 2 is still connected and
  // keeps its first place. The order becomes 2, 5, ... 38, 0.
  events->ConnectTo(static_cast<KVRITPS*>(texts[0]));
  events->ConnectTo(static_cast<KVRITPS*>(texts[2]));
  std::vector<KVRBaseUnknown*> expected;
  for (int i = 0; i < 40; ++i)
    if (i % 3 == 2)
      expected.push_back(object(texts[i]));
  expected.push_back(object(texts[0]));
  EXPECT_EQ(modelEvents->Children(), expected);
  // The fathers must agree with the children list: one father for each text still connected and
  // for text 0, none for the others.
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(fathersOf(texts[i]), i % 3 == 2 || i == 0 ? 1 : 0) << i;

  // Removing the children one by one until none is left tests the emptied state, from which the
  // next connections have to start cleanly.
  for (KVRBaseUnknown* child : expected)
    events->DeconnectTo(child);
  EXPECT_TRUE(modelEvents->Children().empty());
  // The order 5, 3, 4 differs from the order of creation, so the check shows that only the order
  // of connection counts.
  for (int i : {5, 3, 4})
    events->ConnectTo(static_cast<KVRITPS*>(texts[i]));
  EXPECT_EQ(modelEvents->Children(),
            (std::vector<KVRBaseUnknown*>{object(texts[5]), object(texts[3]), object(texts[4])}));
  EXPECT_EQ(fathersOf(texts[0]), 0);
  EXPECT_EQ(fathersOf(texts[3]), 1);
}

// Each child taken out and put back in turn, again and again (as a layout that reconnects its
// members does): the entries are found through the index among the holes they leave.
TEST(ModelEvents, ChildrenReconnectedInTurnAreFoundAmongTheirHoles) {
  ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  std::vector<KVRBaseUnknown*> texts;
  for (int i = 0; i < 40; ++i)
    texts.push_back(static_cast<KVRITPS*>(b.Text(set, "T" + std::to_string(i))));
  KVRIModelEvents_var events(static_cast<KVRIQDMSet*>(set));
  auto* modelEvents = dynamic_cast<kvrhost::ModelEvents*>(events.get());
  ASSERT_TRUE(modelEvents);
  for (KVRBaseUnknown* text : texts)
    events->ConnectTo(text);
  // Each disconnected child returns at the end of the list. After T0 the order is T1 ... T39, T0,
  // and after the whole round it is T0 ... T39 again. Five rounds make 200 removals, each leaving
  // a hole that later lookups must pass over.
  for (int round = 0; round < 5; ++round)
    for (KVRBaseUnknown* text : texts) {
      events->DeconnectTo(text);
      events->ConnectTo(text);
      // A second connection of a connected child adds nothing.
      events->ConnectTo(text);
    }
  // Comparing with the original list checks both order and number: a duplicate from the second
  // ConnectTo would make it longer.
  EXPECT_EQ(modelEvents->Children(), texts);
  // Out of order: the last ones first, then every other one from the front.
  std::vector<KVRBaseUnknown*> expected = texts;
  // Takes the last ten away, so 0 to 29 remain.
  for (int i = 39; i >= 30; --i)
    events->DeconnectTo(texts[i]);
  // The 15 even ones leave and come back behind the 15 odd ones, which never moved. The order
  // becomes 1, 3, ... 29, 0, 2, ... 28.
  for (int i = 0; i < 30; i += 2)
    events->DeconnectTo(texts[i]);
  for (int i = 0; i < 30; i += 2)
    events->ConnectTo(texts[i]);
  expected.clear();
  for (int i = 1; i < 30; i += 2)
    expected.push_back(texts[i]);
  for (int i = 0; i < 30; i += 2)
    expected.push_back(texts[i]);
  EXPECT_EQ(modelEvents->Children(), expected);
  // The children that were not put back, 30 to 39, must have lost their father as well, not just
  // their place in the list.
  for (int i = 0; i < 40; ++i) {
    KVRIModelFather_var fathers(texts[i]);
    std::unique_ptr<KVRListValKVRBaseUnknown_var> list(fathers->GetFathers());
    EXPECT_EQ(list ? list->Size() : 0, i < 30 ? 1 : 0) << i;
  }
}

TEST(ModelEvents, RedrawsAndShowStateOfAnyObject) {
  ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::Annotation* text = b.Text(set, "NOTE");
  KVRIRedrawEvent_var redraw(static_cast<KVRITPS*>(text));
  ASSERT_TRUE(redraw);
  const std::size_t start = CallLog::Entries().size();
  redraw->Redraw();
  redraw->RedrawParent();
  redraw->RedrawNodeVisu();
  EXPECT_EQ(LogSince(start), (std::vector<std::string>{"Redraw NOTE", "RedrawParent NOTE",
                                                       "RedrawNodeVisu NOTE"}));
  KVRIVisProperties_var properties(static_cast<KVRITPS*>(text));
  KVRVisPropertiesValues values;
  ASSERT_EQ(properties->GetPropertiesAtt(values, KVRVisPropertyShow), S_OK);
  // Preset to the opposite of the expected value, so that a read that writes nothing makes the
  // check fail.
  KVRShowAttribut show = KVRNoShowAttr;
  EXPECT_EQ(values.GetShowAttr(show), S_OK);
  EXPECT_EQ(show, KVRShowAttr);
  // This changes only the local values; the object itself changes with the SetPropertiesAtt call
  // that follows.
  values.SetShowAttr(KVRNoShowAttr);
  EXPECT_EQ(properties->SetPropertiesAtt(values, KVRVisPropertyShow), S_OK);
  // A fresh values object is used, so the hidden state can only have come from the object and not
  // from what was just set locally.
  KVRVisPropertiesValues read;
  properties->GetPropertiesAtt(read, KVRVisPropertyShow);
  read.GetShowAttr(show);
  EXPECT_EQ(show, KVRNoShowAttr);
  // Asking for a property that cannot be read here is reported as a failure, not as a default
  // value.
  EXPECT_FAILED_HR(properties->GetPropertiesAtt(read, 11));
}

TEST(Frame, NavigatorExpandsAndGraphNodesHoldMasksAsASet) {
  ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::Navigator navigator;
  kvrhost::TreeNode* root = navigator.Expand(static_cast<KVRIQDMSet*>(set));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->LateType(), "KVRTPSSet_node");
  // The node keeps the implementation object, not the interface pointer that Expand was given, so
  // code comparing nodes with objects must go through GetImpl().
  EXPECT_EQ(root->Object(), static_cast<KVRBaseUnknown*>(set)->GetImpl());
  // The same mask is added twice and counts once, so the three calls leave two masks.
  root->AddMask("I_MaskA", 0, 0, 1);
  root->AddMask("I_MaskA", 0, 0, 1);
  root->AddMask("I_MaskB", 0, 0, 1);
  EXPECT_EQ(root->Masks().size(), 2u);
  root->ClearMasks();
  EXPECT_TRUE(root->Masks().empty());
  // The constructor flag alone selects the node type: the same set gives "KVRTPSSet_node" without
  // it and "KVRTPSSetPPR_node" with it.
  kvrhost::Navigator process(true);
  EXPECT_EQ(process.Expand(static_cast<KVRIQDMSet*>(set))->LateType(), "KVRTPSSetPPR_node");
  EXPECT_EQ(navigator.Expand(nullptr), nullptr);
  EXPECT_FALSE(KVRIsTestOutputSwitchOn());
}

TEST(Frame, RecordCapturesAndReplaysLevels) {
  // The main record is global to the process. This check holds only if earlier tests stopped their
  // record, just as this one does at its end.
  EXPECT_EQ(KVRRecord::GetMain(), nullptr);
  // The argument chooses between capture (false) and replay (true).
  kvrhost::StartRecord(false);
  ASSERT_TRUE(KVRRecord::GetMain());
  EXPECT_TRUE(KVRRecord::GetMain()->IsCapture());
  KVRRecord::GetMain()->SetSoftwareLevel("KVR_QDM_New_Datum_Node", 1);
  // Replay starts directly after the capture, without a stop between them. The level captured as 1
  // is read back, and a level that was not captured reads as 0.
  kvrhost::StartRecord(true);
  EXPECT_TRUE(KVRRecord::GetMain()->IsReplay());
  EXPECT_EQ(KVRRecord::GetMain()->GetSoftwareLevel("KVR_QDM_New_Datum_Node"), 1);
  EXPECT_EQ(KVRRecord::GetMain()->GetSoftwareLevel("KVR_QDM_New_DRF_Node"), 0);
  kvrhost::StopRecord();
  EXPECT_EQ(KVRRecord::GetMain(), nullptr);
}

TEST(Tolerancing, SetListsFlagsAndDisplayMode) {
  ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::Annotation* datum = b.Datum(set, "A");
  kvrhost::ConstructedGeometry* a = b.ConstructedGeometry(set, "TPSCGPoint", "Point.1");
  kvrhost::ConstructedGeometry* c = b.ConstructedGeometry(set, "TPSCGPlane", "Plane.1", 3);
  // Only Plane.1 is given a place in the order. Point.1, which is not named, follows it, so the
  // list in set order is Plane.1, Point.1 while the list in creation order is Point.1, Plane.1.
  set->SetGeometrySetOrder({c});
  KVRIQDMSet* qdm = set;
  KVRITPSGeometryList_var created, ordered;
  ASSERT_EQ(qdm->GetGeometries(created.OutTyped()), S_OK);
  ASSERT_EQ(qdm->GetGeometriesInSetOrder(ordered.OutTyped()), S_OK);
  ASSERT_EQ(created->Size(), 2);
  // These lists count from 0, unlike the father lists above, which count from 1.
  EXPECT_TRUE(KVRComCmp(created->At(0), static_cast<KVRIQDMGeometry*>(a)));
  EXPECT_TRUE(KVRComCmp(ordered->At(0), static_cast<KVRIQDMGeometry*>(c)));
  EXPECT_TRUE(KVRComCmp(ordered->At(1), static_cast<KVRIQDMGeometry*>(a)));

  KVRIUnknownList_var components;
  ASSERT_EQ(qdm->GetComponents(components.OutTyped()), S_OK);
  // Three components match the three objects built: the datum, which comes first, and the two
  // constructed geometries.
  ASSERT_EQ(components->Size(), 3);
  EXPECT_TRUE(KVRComCmp(components->At(0), static_cast<KVRITPS*>(datum)));

  // The start value 7 differs from the expected 0, so the check proves that the flag was really
  // written.
  int flag = 7;
  EXPECT_EQ(qdm->GetIntFlag(&flag), S_OK);
  EXPECT_EQ(flag, 0) << "the builder writes 0";
  KVRITPSSetDisplayMode_var mode(qdm);
  KVRBoolean on = 0;
  mode->Get3DVisuMode(&on);
  EXPECT_EQ(on, 1);
  EXPECT_FALSE(KVRITPSComponent_var(qdm)) << "sets are no list elements";
  EXPECT_TRUE(KVRITPSComponent_var(static_cast<KVRITPS*>(datum)));

  // Constructed geometry: its type, its set, its availability (unwritten until set).
  KVRIQDMGeometry* geometry = c;
  int type = 0;
  geometry->GetGeometryType(&type);
  EXPECT_EQ(type, 3);
  KVRBaseUnknown_var father;
  // A constructed geometry leads back to its set, and the result is compared with the set's own
  // interface as a component.
  ASSERT_EQ(geometry->GetFatherSet(father.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(father, qdm));
  // The value 9 is neither of the two answers. As long as availability has not been set, the query
  // leaves it untouched, so callers must initialise the variable themselves.
  KVRBoolean available = 9;
  KVRIQDMCGAvailability_var availability(geometry);
  availability->GetAvailability(&available);
  EXPECT_EQ(available, 9);
  c->SetAvailability(false);
  availability->GetAvailability(&available);
  EXPECT_EQ(available, 0);
}

TEST(Tolerancing, ExtractionViewsTargetsAndParameters) {
  ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::View* front = b.View(set, "Front");
  kvrhost::View* extraction = b.ExtractionView(set, "Extraction", {front}, set);
  // An ordinary view does not answer this interface, so a query for it is enough to tell
  // extraction views from other views.
  EXPECT_FALSE(KVRITPSExtractionView_var(static_cast<KVRITPS*>(front)));
  KVRITPSExtractionView_var itf(static_cast<KVRITPS*>(extraction));
  ASSERT_TRUE(itf);
  KVRITPSList_var held;
  ASSERT_EQ(itf->GetHeldViews(held.OutTyped()), S_OK);
  // The held views are those passed to the builder, here the front view alone; the attached object
  // is the builder's last argument, the set.
  ASSERT_EQ(held->Size(), 1);
  EXPECT_TRUE(KVRComCmp(held->At(0), static_cast<KVRITPS*>(front)));
  KVRBaseUnknown_var attached;
  EXPECT_EQ(itf->GetAttachedObject(attached.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(attached, static_cast<KVRIQDMSet*>(set)));

  kvrhost::DatumAnnotation* datum = b.Datum(set, "A");
  kvrhost::Annotation* target = b.Target(datum, "A1");
  KVRITPSDatumSimple_var simple(static_cast<KVRITPS*>(datum));
  KVRITPSList_var targets;
  // The target was only created against the datum and not added to it by the test, so this checks
  // that the builder links the two.
  ASSERT_EQ(simple->GetTargets(targets.OutTyped()), S_OK);
  ASSERT_EQ(targets->Size(), 1);
  EXPECT_TRUE(KVRComCmp(targets->At(0), static_cast<KVRITPS*>(target)));

  kvrhost::Annotation* dimension = b.Dimension(set, kvrhost::DimensionKind::Diameter, 10);
  kvrhost::Parameter* listed = b.ListedParameter(dimension, "Offset", 0.002);
  KVRITPSParameterList_var parameters(static_cast<KVRITPS*>(dimension));
  ASSERT_TRUE(parameters);
  // The caller receives a plain collection of untyped pointers and has to delete it after use.
  KVRRawCollPV* list = nullptr;
  KVRBaseUnknown_var owner;
  ASSERT_EQ(parameters->GetParameters(&list, owner.OutTyped()), S_OK);
  ASSERT_EQ(list->Size(), 1);
  // The collection stores base pointers as void*, so the expected value goes through the same base
  // class first. A direct conversion could give another address of the same object. Positions
  // count from 1 here.
  EXPECT_EQ((*list)[1], static_cast<void*>(static_cast<KVRBaseUnknown*>(listed)));
  delete list;
  EXPECT_FALSE(KVRITPSParameterList_var(static_cast<KVRITPS*>(datum)));
  // A dimension does not answer this interface until Visualisation() has been called on it. The
  // query is therefore made before and after that call.
  EXPECT_FALSE(KVRITPSDimVisu_var(static_cast<KVRITPS*>(dimension)));
  dimension->Visualisation();
  EXPECT_TRUE(KVRITPSDimVisu_var(static_cast<KVRITPS*>(dimension)));
}

TEST(Tolerancing, VersionsSettingsAndContainerTTRS) {
  ModelBuilder b;
  kvrhost::ModelBuilder::Sample sample = b.SampleModel();
  // front() needs a set with at least one annotation, which the sample model has to provide.
  kvrhost::Annotation* datum = sample.isoSet->Annotations().front();

  KVRITTRSVersionningServices_var versions;
  ASSERT_EQ(CreateKVRITTRSVersionningServices(versions.OutTyped()), S_OK);
  // The record is written on the TTRS set but read through one of its annotations, so the service
  // must find its way from the annotation to the set. The fourth value, 10, comes back as the
  // generation.
  sample.isoSet->GetTTRSSet()->SetVersionRecord({6, 210, 0, 10});
  int major = 0, minor = 0, service = 0, generation = 0;
  ASSERT_EQ(versions->GetVersion(static_cast<KVRITPS*>(datum), &major, &minor, &service,
                                 &generation),
            S_OK);
  EXPECT_EQ(generation, 10);

  KVRITPSEditorUIQDMSettingAtt_var editor;
  ASSERT_EQ(KVRInstantiateComponent("KVRTPSEditorUIQDMSettingCtrl",
                                    KVRITPSEditorUIQDMSettingAtt::ClassIID, editor.Out()),
            S_OK);
  // Starting from 9 shows that a setting nobody changed is still written, as 0.
  KVRBoolean value = 9;
  EXPECT_EQ(editor->GetShowParametersUnderAnnotations(value), S_OK);
  EXPECT_EQ(value, 0);
  // The editor object already exists when the setting changes and still returns the new value, so
  // it must not keep values from its creation. The stored text "true" reads as 1.
  kvrhost::Session::Current()->Settings().Set("KVRTPSEditor", "SortCapturesAndViewsByName",
                                              "true");
  editor->GetSortCapturesAndViewsByName(value);
  EXPECT_EQ(value, 1);
  // A reserved slot answers E_NOTIMPL, so callers have to look at the result and not count on a
  // value.
  EXPECT_EQ(editor->SettingReserved185(), E_NOTIMPL);
  KVRITPSEditorUIQDMInfraSettingAtt_var infra;
  ASSERT_EQ(KVRInstantiateComponent("KVRTPSEditorUIQDMInfraSettingCtrl",
                                    KVRITPSEditorUIQDMInfraSettingAtt::ClassIID, infra.Out()),
            S_OK);
  value = 9;
  // The two neighbouring settings have different values, 1 for sets and 0 for views, so reading
  // the wrong one would be noticed.
  infra->GetShowAnnotationKindsInSets(value);
  EXPECT_EQ(value, 1);
  infra->GetShowAnnotationKindsInViews(value);
  EXPECT_EQ(value, 0);
  // Removes the whole settings group. The infrastructure settings are stored in it too, so a
  // controller created earlier now fails to read them.
  kvrhost::Session::Current()->Settings().Remove("KVRTPSEditor");
  value = 9;
  EXPECT_FAILED_HR(infra->GetShowAnnotationKindsInSets(value));
  EXPECT_EQ(value, 9) << "nothing written when the setting cannot be read";

  // The set's container lists the set's TTRS as its members "KVRITTRS".
  KVRBaseUnknown_var container;
  ASSERT_EQ(sample.isoSet->GetFeatContainer(container.OutTyped()), S_OK);
  KVRIContainer_var members(container);
  KVRIUnknownList_var ttrs;
  // The container is asked by interface name, and the result must match the set's own TTRS list in
  // size and first element.
  ASSERT_EQ(members->ListMembersHere("KVRITTRS", ttrs.OutTyped()), S_OK);
  KVRITTRSList_var own;
  static_cast<KVRIQDMSet*>(sample.isoSet)->GetTTRSList(own.OutTyped());
  ASSERT_EQ(ttrs->Size(), own->Size());
  // Without this check, two empty lists would also pass the comparison of sizes.
  EXPECT_GT(ttrs->Size(), 0);
  EXPECT_TRUE(KVRComCmp(ttrs->At(0), own->At(0)));
}

} // namespace

using TestStateWatch = ::TestStateWatch;
// Attaches the watching class to each object of type "KVRTestWatched", and the entry below ties it
// to its interface. Without them the query in the deletion test gives an empty handler, and its
// first assertion stops the test.
KVR_IMPLEMENT_CLASS(TestStateWatch, DataExtension, "KVRTestWatched")
KVR_TIE_ENTRY(KVRITestStateWatch, TestStateWatch)
