// The visualisation-update adapter: notifications to the fathers, connection under the chosen
// father, node redraws, the broken test, show states, and the hooks of derived classes.
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "om/KVRRegistration.h"
#include "system/KVRTPSCheckProject.h"
#include "tolerancing/KVRIQDMBrokenAnnotation.h"
#include "tolerancing/KVRIQDMShowNoShow.h"
#include "tree/KVRITPSSubNodeManager.h"
#include "tree/KVRITPSSubNode.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRIVisProperties.h"
#include "visu/KVRETPSVisuUpdateAdapt.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

using kvrhost::CallLog;

// The fathers the scripted extension hands over, and whether its hook then fails.
std::vector<KVRBaseUnknown*> gFathers;
// The tests reach the adapter through its interface, so they script it through these globals,
// which the hooks read anew at each call. TearDown resets them, so no test runs with the script of
// the one before.
bool gHookFails = false;
int gSpecialCalls = 0;

// An adapter that no class extends: every hook is the base's.
class TestPlainVisuUpdate : public KVRETPSVisuUpdateAdapt {
  KVR_DECLARE_CLASS(TestPlainVisuUpdate, KVRETPSVisuUpdateAdapt)
};

class TestScriptedVisuUpdate : public KVRETPSVisuUpdateAdapt {
  KVR_DECLARE_CLASS(TestScriptedVisuUpdate, KVRETPSVisuUpdateAdapt)
protected:
  // The collection holds bare void pointers, so each father goes in with a reference of its own,
  // which the adapter has to give back. The cast to IUnknown* comes before the one to void*, since
  // a reader can only cast back to the exact type that was stored. With gHookFails set the fathers
  // are still appended, so the failure arrives together with references to release.
  HRESULT RetrieveFathersForVisuAndGraph(KVRRawCollPV& ioFathers) override {
    for (KVRBaseUnknown* father : gFathers) {
      father->AddRef();
      ioFathers.Append(static_cast<void*>(static_cast<IUnknown*>(father)));
    }
    return gHookFails ? E_FAIL : S_OK;
  }
  // Appends nothing and only counts, so a test can tell whether CreateNode asked for extra
  // fathers.
  HRESULT SpecialFathersForGraphUpdate(KVRRawCollPV&) override {
    ++gSpecialCalls;
    return S_OK;
  }
};

// A stored show state, as the per-annotation display state gives one.
class TestShowNoShow : public KVRIQDMShowNoShow {
  KVR_DECLARE_CLASS(TestShowNoShow, KVRBaseUnknown, KVRIQDMShowNoShow)
public:
  HRESULT GetShowState(KVRShowAttribut* oShow) override {
    *oShow = _show;
    return S_OK;
  }
  HRESULT SetShowState(KVRShowAttribut iShow) override {
    _show = iShow;
    return S_OK;
  }

private:
  // Starts as shown, which the first expectation of ShowStates relies on.
  KVRShowAttribut _show = KVRShowAttr;
};

// The broken state of the test annotations, from the annotation's knob as the host's stand-in
// reads it on the annotation late types.
class TestBroken : public KVRIQDMBrokenAnnotation {
  KVR_DECLARE_CLASS(TestBroken, KVRBaseUnknown, KVRIQDMBrokenAnnotation)
public:
  HRESULT GetBrokenStatus(KVRBoolean* oBroken) override {
    // GetImpl yields the object behind the extension; anything that is not an annotation reads as
    // unbroken.
    auto* annotation = dynamic_cast<kvrhost::Annotation*>(GetImpl());
    *oBroken = annotation && annotation->IsBroken() ? 1 : 0;
    return S_OK;
  }
  HRESULT ComputeBrokenStatus(void*) override { return E_NOTIMPL; }
  HRESULT UpdateVisuOfBrokenStatus() override { return E_NOTIMPL; }
};

// The log is not cleared between steps, so a test notes the entry count first and compares only
// what came after it. Entries from building the model stay out that way.
std::vector<std::string> LogSince(std::size_t iFrom) {
  const auto& entries = CallLog::Entries();
  return std::vector<std::string>(entries.begin() + static_cast<long>(iFrom), entries.end());
}

class VisuUpdateTest : public ::testing::Test {
protected:
  void TearDown() override {
    gFathers.clear();
    gHookFails = false;
    gSpecialCalls = 0;
  }
  KVRITPSVisuUpdate_var Scripted(const std::string& iName) {
    return KVRITPSVisuUpdate_var(static_cast<KVRITPS*>(b.OtherAnnotation(set, "KVRTestScripted", iName)));
  }
  // The pointer comes back without a reference of its own, because subNode lets go on return; it
  // is usable only as long as the model keeps the sub-node. Null means that the manager gave none.
  KVRBaseUnknown* SubNodeOf(kvrhost::Annotation* iMember) {
    KVRITPSSubNodeManager_var manager(static_cast<KVRIQDMSet*>(set));
    KVRITPSSubNode_var subNode;
    manager->GetSubNodeOfObject(static_cast<KVRITPS*>(iMember), subNode.OutTyped());
    return subNode ? subNode->GetImpl() : nullptr;
  }

  // Declared before set, whose initialiser already uses it; members are built in declaration
  // order.
  kvrhost::ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
};

TEST_F(VisuUpdateTest, BaseAdapterWithoutFathers) {
  KVRITPSVisuUpdate_var plain(static_cast<KVRITPS*>(b.OtherAnnotation(set, "KVRTestPlain", "P")));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->CreateVisu(0, nullptr), E_FAIL);
  EXPECT_EQ(plain->Connect(nullptr), E_FAIL);
  EXPECT_EQ(plain->CreateNode(), E_FAIL);
  KVRBaseUnknown_var father;
  EXPECT_EQ(plain->GetGraphFather(father.OutTyped()), E_FAIL);
  EXPECT_EQ(plain->GetGraphFather(nullptr), E_FAIL);
  EXPECT_EQ(plain->CreateVisu2D(0, nullptr), E_FAIL);
  EXPECT_EQ(plain->ModifyVisu2D(), E_FAIL);
  EXPECT_EQ(plain->DeleteVisu2D(), E_FAIL);
  EXPECT_EQ(plain->GetAllPaths(nullptr), E_FAIL);
  // CreateVisu and Connect fail above for want of a father, while modify and delete address the
  // annotation itself: both are dispatched on P and succeed with no father at all.
  const std::size_t start = CallLog::Entries().size();
  EXPECT_EQ(plain->ModifyVisu(), S_OK);
  EXPECT_EQ(plain->DeleteVisu(0), S_OK);
  EXPECT_EQ(plain->Deconnect(nullptr), S_OK) << "no fathers to leave";
  EXPECT_EQ(LogSince(start), (std::vector<std::string>{"Dispatch P KVRModify(P)",
                                                       "Dispatch P KVRDelete(P)"}));
}

TEST_F(VisuUpdateTest, CreationNotificationPerFatherKind) {
  kvrhost::Annotation* datum = b.Datum(set, "A");
  kvrhost::View* view = b.View(set, "View.1", {datum});
  KVRITPSVisuUpdate_var update(static_cast<KVRITPS*>(datum));
  ASSERT_TRUE(update) << "the peer's extension of annotations";
  const std::size_t start = CallLog::Entries().size();
  EXPECT_EQ(update->CreateVisu(0, nullptr), S_OK);
  // Fathers: its sub-node, the view, the set; the set itself gets no notification.
  EXPECT_EQ(LogSince(start),
            (std::vector<std::string>{"Dispatch Datum Features KVRCreate(A, Datum Features, 0)",
                                      "Dispatch View.1 KVRCreate(A, View.1, 0)"}));
  // The sub-node is preferred to the view as graph father, although both are fathers of the datum.
  KVRBaseUnknown_var father;
  ASSERT_EQ(update->GetGraphFather(father.OutTyped()), S_OK);
  EXPECT_EQ(father->GetImpl(), SubNodeOf(datum));
  // A given father: a capture is a list element, so it is notified.
  kvrhost::Capture* capture = b.Capture(set, "Beta");
  // With a father given, only that one is addressed: the sub-node and the view get no second
  // entry. The set is accepted with S_OK but logs nothing, so two calls leave one line.
  const std::size_t next = CallLog::Entries().size();
  EXPECT_EQ(update->CreateVisu(0, static_cast<KVRITPS*>(capture)), S_OK);
  EXPECT_EQ(update->CreateVisu(0, static_cast<KVRIQDMSet*>(set)), S_OK);
  EXPECT_EQ(LogSince(next), std::vector<std::string>{"Dispatch Beta KVRCreate(A, Beta, 0)"});
  (void)view;
}

TEST_F(VisuUpdateTest, FatherWithoutModelEventsFailsAfterTheOthers) {
  kvrhost::View* view = b.View(set, "View.1");
  kvrhost::Annotation* mute = b.Datum(set, "mute");
  // Without this interface the datum cannot take a notification. It stands first in gFathers, so
  // the entry for View.1 shows that the adapter goes on past a failing father and still returns
  // the failure at the end.
  mute->Withhold(KVRIModelEvents::ClassIID);
  gFathers = {static_cast<KVRITPS*>(mute), static_cast<KVRITPS*>(view)};
  KVRITPSVisuUpdate_var update = Scripted("S");
  const std::size_t start = CallLog::Entries().size();
  EXPECT_EQ(update->CreateVisu(0, nullptr), E_FAIL);
  EXPECT_EQ(LogSince(start), std::vector<std::string>{"Dispatch View.1 KVRCreate(S, View.1, 0)"});
}

TEST_F(VisuUpdateTest, ConnectChoosesTheSubNodeOrTheLastView) {
  kvrhost::Annotation* datum = b.Datum(set, "A");
  kvrhost::View* a = b.View(set, "View A");
  kvrhost::View* last = b.View(set, "View B");
  KVRITPSVisuUpdate_var update = Scripted("S");
  // The set is passed over, and of the two views the later one in the list wins, so S goes under
  // View B. Connecting again first leaves View B and then joins it anew, which gives three entries
  // for two calls.
  gFathers = {static_cast<KVRIQDMSet*>(set), static_cast<KVRITPS*>(a),
              static_cast<KVRITPS*>(last)};
  const std::size_t start = CallLog::Entries().size();
  EXPECT_EQ(update->Connect(nullptr), S_OK);
  EXPECT_EQ(update->Connect(nullptr), S_OK);
  EXPECT_EQ(LogSince(start), (std::vector<std::string>{"ConnectTo View B S", "DeconnectTo View B S",
                                                       "ConnectTo View B S"}));
  // The sub-node wins although it stands between two views, so its kind counts and not its place.
  // No DeconnectTo View B is logged here, so S now hangs under both fathers.
  gFathers = {static_cast<KVRITPS*>(a), SubNodeOf(datum), static_cast<KVRITPS*>(last)};
  const std::size_t next = CallLog::Entries().size();
  EXPECT_EQ(update->Connect(nullptr), S_OK);
  EXPECT_EQ(LogSince(next), std::vector<std::string>{"ConnectTo Datum Features S"});
  // Deconnect leaves every model father.
  const std::size_t last_ = CallLog::Entries().size();
  // View A is a father too, but S was never connected to it, so it gets no entry. The other two
  // are left in the reverse of their order in gFathers: View B, then the sub-node.
  EXPECT_EQ(update->Deconnect(nullptr), S_OK);
  EXPECT_EQ(LogSince(last_), (std::vector<std::string>{"DeconnectTo View B S",
                                                       "DeconnectTo Datum Features S"}));
}

TEST_F(VisuUpdateTest, FailingHookReleasesWhatItGave) {
  gFathers = {static_cast<KVRIQDMSet*>(set)};
  // The hook appends the set with a reference and then fails, so each of the four calls below has
  // to release that reference on its error path.
  gHookFails = true;
  KVRITPSVisuUpdate_var update = Scripted("S");
  EXPECT_EQ(update->CreateVisu(0, nullptr), E_FAIL);
  EXPECT_EQ(update->Connect(nullptr), E_FAIL);
  EXPECT_EQ(update->CreateNode(), E_FAIL);
  KVRBaseUnknown_var father;
  EXPECT_EQ(update->GetGraphFather(father.OutTyped()), E_FAIL);
  // The session's leak check finds a reference the adapter kept.
}

TEST_F(VisuUpdateTest, NodesRedrawsAndTheProjectSwitch) {
  kvrhost::View* view = b.View(set, "View.1");
  gFathers = {static_cast<KVRITPS*>(view)};
  KVRITPSVisuUpdate_var update = Scripted("S");
  const std::size_t start = CallLog::Entries().size();
  EXPECT_EQ(update->CreateNode(), S_OK);
  // Without the project the hook for extra fathers must not run, so the counter is still 0 here
  // and reaches 1 only after the project is set below.
  EXPECT_EQ(gSpecialCalls, 0);
  EXPECT_EQ(update->RedrawNode(1), S_OK);
  EXPECT_EQ(update->RedrawNode(0), S_OK);
  EXPECT_EQ(update->DeleteNode(), S_OK);
  EXPECT_EQ(LogSince(start), (std::vector<std::string>{"Redraw View.1", "Redraw S",
                                                       "RedrawNodeVisu S", "RedrawParent S"}));
  // Set while the adapter already exists, and the next CreateNode follows it: the switch is read
  // at the call and not once when the adapter is made.
  kvrhost::Session::Current()->Project("TPSWJT10", 10, true);
  EXPECT_EQ(update->CreateNode(), S_OK);
  EXPECT_EQ(gSpecialCalls, 1);
}

TEST_F(VisuUpdateTest, BrokenAnnotationsAreNeitherRedrawnNorRecreated) {
  kvrhost::View* view = b.View(set, "View.1");
  gFathers = {static_cast<KVRITPS*>(view)};
  kvrhost::Annotation* broken = b.OtherAnnotation(set, "KVRTestScripted", "S");
  KVRITPSVisuUpdate_var update(static_cast<KVRITPS*>(broken));
  // The annotation is broken only after the adapter was obtained, and this still takes effect. All
  // five calls succeed, but only the delete is dispatched, so a broken annotation can still be
  // taken out of the display.
  broken->Broken();
  const std::size_t start = CallLog::Entries().size();
  EXPECT_EQ(update->ModifyVisu(), S_OK);
  EXPECT_EQ(update->CreateVisu(0, nullptr), S_OK);
  EXPECT_EQ(update->CreateNode(), S_OK);
  EXPECT_EQ(update->RedrawNode(1), S_OK);
  EXPECT_EQ(update->DeleteVisu(0), S_OK);
  EXPECT_EQ(LogSince(start), std::vector<std::string>{"Dispatch S KVRDelete(S)"});
}

TEST_F(VisuUpdateTest, ShowStates) {
  kvrhost::Annotation* shown = b.OtherAnnotation(set, "KVRTestScripted", "S");
  KVRITPSVisuUpdate_var update(static_cast<KVRITPS*>(shown));
  const std::size_t start = CallLog::Entries().size();
  // The stored state begins as KVRShowAttr, so this request leaves no entry. The next one differs
  // and is dispatched with the value 1. The variant without model then asks for the same value
  // again and is dispatched all the same.
  EXPECT_EQ(update->ModifyVisuShowNoShow(KVRShowAttr), S_OK) << "already shown: nothing";
  EXPECT_EQ(update->ModifyVisuShowNoShow(KVRNoShowAttr), S_OK);
  EXPECT_EQ(update->ModifyVisuShowNoShowWithoutModel(KVRNoShowAttr), S_OK);
  EXPECT_EQ(LogSince(start),
            (std::vector<std::string>{"Dispatch S KVRModifyShowAttribut(S, 1)",
                                      "Dispatch S KVRTPSShowAttributWithoutModify(S, 1)"}));
  KVRIQDMShowNoShow_var stored(static_cast<KVRITPS*>(shown));
  KVRShowAttribut show = KVRShowAttr;
  stored->GetShowState(&show);
  EXPECT_EQ(show, KVRNoShowAttr);
  // Without visual properties the request still returns S_OK, so a caller cannot tell from the
  // result whether anything changed.
  shown->Withhold(KVRIVisProperties::ClassIID);
  EXPECT_EQ(update->ModifyVisuShowNoShow(KVRShowAttr), S_OK);
}

} // namespace

using TestPlainVisuUpdate = ::TestPlainVisuUpdate;
using TestScriptedVisuUpdate = ::TestScriptedVisuUpdate;
using TestShowNoShow = ::TestShowNoShow;
using TestBroken = ::TestBroken;
// The name in each entry ties an extension to the annotations that OtherAnnotation makes with it.
// Three classes here share KVRTestScripted, so such an annotation has the adapter, a broken state
// and a show state; KVRTestPlain gets only the adapter from this list.
KVR_IMPLEMENT_CLASS(TestBroken, DataExtension, "KVRTestScripted")
KVR_TIE_ENTRY(KVRIQDMBrokenAnnotation, TestBroken)
KVR_IMPLEMENT_CLASS(TestPlainVisuUpdate, DataExtension, "KVRTestPlain")
KVR_TIE_FORWARDER_ENTRY(KVRITPSVisuUpdate, TestPlainVisuUpdate,
                        TIEKVRITPSVisuUpdate<TestPlainVisuUpdate>)
KVR_IMPLEMENT_CLASS(TestScriptedVisuUpdate, DataExtension, "KVRTestScripted")
KVR_TIE_FORWARDER_ENTRY(KVRITPSVisuUpdate, TestScriptedVisuUpdate,
                        TIEKVRITPSVisuUpdate<TestScriptedVisuUpdate>)
KVR_IMPLEMENT_CLASS(TestShowNoShow, DataExtension, "KVRTestScripted")
KVR_TIE_ENTRY(KVRIQDMShowNoShow, TestShowNoShow)
