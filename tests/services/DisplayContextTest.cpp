// Display mode and workbench context of all sets, the parallel-to-screen display, the header
// services of the assembly-set command and the document adapter.
#include "ServicesFixture.h"

#include "fixture/CallLog.h"
#include "frame/FrameState.h"
#include "feature/KVRIContainer.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRMetaClass.h"
#include "tolerancing/KVRIQDMDocument.h"
#include "services/KVRAnnotationSets.h"
#include "services/KVRIQDMHeaderServices.h"
#include "services/KVRITPSDocument.h"
#include "system/KVRSettingRepository.h"

namespace {

using kvrhost::CallLog;
using kvrhost::SetKind;

// Keeps the entries that begin with the prefix, in logged order. Entries pile up until the log is
// cleared, so a test clears it just before the call it examines.
std::vector<std::string> Headers() {
  std::vector<std::string> found;
  for (const std::string& entry : CallLog::Entries())
    if (entry.rfind("Header ", 0) == 0)
      found.push_back(entry);
  return found;
}

// Makes the part's document the current one before each test, because the calls for all sets find
// their sets through the current editor. Tests that clear the editor rely on this to show the
// failing case.
class DisplayContextTest : public ServicesTest {
protected:
  void SetUp() override {
    part = b.Part("Bracket");
    b.Activate(part.document);
  }
  // Reads both values together, so that one comparison shows the intended change and also that the
  // other value was left alone.
  static std::pair<int, int> ModeAndContext(kvrhost::AnnotationSet* iSet) {
    KVRBoolean mode = 0;
    int context = 0;
    iSet->Get3DVisuMode(&mode);
    iSet->GetWorkbenchContext(&context);
    return {mode, context};
  }
  kvrhost::PartRef part;
};

TEST_F(DisplayContextTest, Visu3dModeKeepsEachSetsContext) {
  kvrhost::AnnotationSet* first = b.AnnotationSet(part, "ISO", 4);
  kvrhost::AnnotationSet* light = b.AnnotationSet(part, "ISO", 4, SetKind::Light);
  // The contexts 2 and 7 differ from each other and from the second arguments passed below, 5 and
  // -1. If a call stored its second argument as context, the pairs would show it: the first set
  // would read (0, 5) instead of (0, 2).
  first->SetWorkbenchContext(2);
  light->SetWorkbenchContext(7);
  ASSERT_EQ(QDMServices()->SetVisu3dModeForAllTPSSets(0, 5), S_OK);
  EXPECT_EQ(ModeAndContext(first), std::make_pair(0, 2));
  EXPECT_EQ(ModeAndContext(light), std::make_pair(0, 7));
  ASSERT_EQ(TPSServices()->SetVisu3dModeForAllTPSSets(1, -1), S_OK);
  EXPECT_EQ(ModeAndContext(first), std::make_pair(1, 2));
  EXPECT_EQ(ModeAndContext(light), std::make_pair(1, 7));
  Session().CurrentEditor().Clear();
  EXPECT_EQ(QDMServices()->SetVisu3dModeForAllTPSSets(0, -1), E_FAIL);
  EXPECT_EQ(QDMServices()->SetWorkbenchContextForAllTPSSets(3), E_FAIL);
}

TEST_F(DisplayContextTest, LightSetsAloneSwitchTheHeadersOff) {
  kvrhost::AnnotationSet* light = b.AnnotationSet(part, "ISO", 4, SetKind::Light);
  CallLog::Clear();
  // The part holds a light set and no other, which is the condition for switching headers. The
  // context is stored in the set as well.
  ASSERT_EQ(QDMServices()->SetWorkbenchContextForAllTPSSets(3), S_OK);
  EXPECT_EQ(ModeAndContext(light).second, 3);
  EXPECT_EQ(Headers(), (std::vector<std::string>{"Header TPSMirror unavailable",
                                                 "Header TPSVisu2D unavailable"}));
  // With the feature switch on, the mirror command comes back.
  kvrhost::ScopedProjectSwitch hvt("TPSWJT14HVT", 15, true);
  CallLog::Clear();
  ASSERT_EQ(QDMServices()->SetWorkbenchContextForAllTPSSets(3), S_OK);
  // The order counts: the mirror header is first switched off with the other one and then on
  // again, so it ends up available. The switch object lives to the end of the test, so the feature
  // stays on for the steps below.
  EXPECT_EQ(Headers(), (std::vector<std::string>{"Header TPSMirror unavailable",
                                                 "Header TPSVisu2D unavailable",
                                                 "Header TPSMirror available"}));
  // Headers that do not exist are skipped.
  Session().Frame().RemoveHeader("TPSMirror");
  CallLog::Clear();
  ASSERT_EQ(QDMServices()->SetWorkbenchContextForAllTPSSets(3), S_OK);
  // Both mirror entries vanish with the header, the "unavailable" and the "available" one, while
  // the remaining header is still handled and the call still succeeds.
  EXPECT_EQ(Headers(), std::vector<std::string>{"Header TPSVisu2D unavailable"});
  // A light set beside another set switches nothing.
  kvrhost::AnnotationSet* regular = b.AnnotationSet(part, "ISO", 4);
  CallLog::Clear();
  ASSERT_EQ(QDMServices()->SetWorkbenchContextForAllTPSSets(4), S_OK);
  // The feature switch is still on here, yet not even the mirror command is touched, since the
  // regular set ends the light-only case. The context is still written.
  EXPECT_TRUE(Headers().empty());
  EXPECT_EQ(ModeAndContext(regular).second, 4);
}

TEST_F(DisplayContextTest, EvaluateWorkbenchContext) {
  // Starts at 7, a value the call does not answer with, so the 1 below must have been written by
  // the call.
  KVRBoolean current = 7;
  EXPECT_EQ(QDMServices()->EvaluateWorkbenchContext("PartDesignWorkbench", current), S_OK);
  EXPECT_EQ(current, 1);
  EXPECT_EQ(QDMServices()->EvaluateWorkbenchContext("Tolerancing", current), S_OK);
  EXPECT_EQ(current, 0);
  // The workshop is found by name along the chain.
  Session().Frame().AddWorkshop("Assembly", "Tolerancing");
  Session().Frame().SetCurrentWorkshop("Assembly");
  EXPECT_EQ(TPSServices()->EvaluateWorkbenchContext("Tolerancing", current), S_OK);
  EXPECT_EQ(current, 1);
  Session().Frame().SetCurrentWorkshop("Unknown");
  // An unknown current workshop is not an error: the call returns S_OK and answers 0. Callers must
  // therefore read the value and not rely on the result code.
  EXPECT_EQ(QDMServices()->EvaluateWorkbenchContext("Tolerancing", current), S_OK);
  EXPECT_EQ(current, 0);
  Session().Frame().NoApplicationFrame();
  // The previous answer was 0, so the variable is set to 1 to prove that the call writes 0 even
  // without a frame.
  current = 1;
  EXPECT_EQ(QDMServices()->EvaluateWorkbenchContext("Tolerancing", current), S_OK);
  EXPECT_EQ(current, 0);
}

TEST_F(DisplayContextTest, ParallelOnScreen) {
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
  KVRSettingRepository* browser = KVRSettingRepository::GetRepository("KVRTPSBrowser");
  unsigned int value = 7;
  EXPECT_EQ(QDMServices()->ConvertToParallelOnScreen(nullptr, 1, 0), E_FAIL);
  // A set without annotations still writes the setting.
  ASSERT_EQ(QDMServices()->ConvertToParallelOnScreen(set, 2, 0), S_OK);
  ASSERT_EQ(browser->ReadSetting("PARALLEL_ON_SCREEN_SETTING", value), S_OK);
  // The stored setting is a 0 or 1 flag and not the argument itself: 2 passed above is stored as
  // 1, and 0 passed below is stored as 0.
  EXPECT_EQ(value, 1u);
  b.Text(set, "first");
  b.Text(set, "second");
  // Drops whatever creating the texts logged, so that the counts below cover the conversion alone.
  CallLog::Clear();
  ASSERT_EQ(TPSServices()->ConvertToParallelOnScreen(set, 0, 1), S_OK);
  ASSERT_EQ(browser->ReadSetting("PARALLEL_ON_SCREEN_SETTING", value), S_OK);
  EXPECT_EQ(value, 0u);
  // Each annotation's display follows through its visualisation update.
  EXPECT_EQ(CallLog::Count("Dispatch first KVRModify(first)"), 1);
  EXPECT_EQ(CallLog::Count("Dispatch second KVRModify(second)"), 1);
  // Without the repository the annotations still follow; without a list, E_FAIL.
  Session().Settings().Remove("KVRTPSBrowser");
  EXPECT_EQ(QDMServices()->ConvertToParallelOnScreen(set, 1, 0), S_OK);
  Session().Faults().Fail(kvrhost::FaultPoint::SetList);
  EXPECT_EQ(QDMServices()->ConvertToParallelOnScreen(set, 1, 0), E_FAIL);
}

// Asks for the component anew at each call. The refresh in one statement must therefore affect a
// test made through another request, so the tests rely on the flag outliving the reference used to
// set it.
KVRIQDMHeaderServices_var HeaderServices() {
  KVRIQDMHeaderServices_var services;
  EXPECT_SUCCEEDED_HR(
      KVRInstantiateComponent("KVRQDMHeaderServices", KVRIQDMHeaderServices::ClassIID,
                              services.Out()));
  return services;
}

TEST_F(DisplayContextTest, AssemblySetAvailability) {
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
  KVRBoolean available = 0;
  ASSERT_EQ(HeaderServices()->IsAssemblySetAvailable(available), S_OK);
  EXPECT_EQ(available, 1);
  // From here the part's set is an assembly set, so any test that really looks at the model
  // answers 0. An answer of 1 below thus shows that the model was not consulted.
  set->SetAssembly(true);
  ASSERT_EQ(HeaderServices()->IsAssemblySetAvailable(available), S_OK);
  EXPECT_EQ(available, 0);
  // A refresh lets the next test answer 1 without looking; the one after looks again.
  CallLog::Clear();
  ASSERT_EQ(HeaderServices()->RefreshCreateSetHeader(1), S_OK);
  EXPECT_EQ(Headers(), std::vector<std::string>{"Header KVRTPSNewPrdQDMHdr available"});
  ASSERT_EQ(HeaderServices()->IsAssemblySetAvailable(available), S_OK);
  EXPECT_EQ(available, 1);
  // The flag serves one test only: after the refresh the answers are 1, then 0, with no change to
  // the model in between.
  ASSERT_EQ(HeaderServices()->IsAssemblySetAvailable(available), S_OK);
  EXPECT_EQ(available, 0);
  // Without the header a refresh leaves the flag unchanged, and the test answers 1.
  Session().Frame().RemoveHeader("KVRTPSNewPrdQDMHdr");
  ASSERT_EQ(HeaderServices()->RefreshCreateSetHeader(1), S_OK);
  ASSERT_EQ(HeaderServices()->IsAssemblySetAvailable(available), S_OK);
  EXPECT_EQ(available, 1);
}

TEST_F(DisplayContextTest, AssemblySetAvailabilityWithoutPartOrSet) {
  KVRBoolean available = 0;
  // A part without set.
  ASSERT_EQ(HeaderServices()->IsAssemblySetAvailable(available), S_OK);
  EXPECT_EQ(available, 1);
  // A UI-active path without a part.
  b.AnnotationSet(part, "ISO", 4)->SetAssembly(true);
  // The path ends at the product, although the part's document holds an assembly set. Looking at
  // that set would give 0, so the 1 shows that the path decides.
  b.Activate(part.document, {part.product});
  available = 0;
  ASSERT_EQ(HeaderServices()->IsAssemblySetAvailable(available), S_OK);
  EXPECT_EQ(available, 1);
  Session().CurrentEditor().Clear();
  // Reset to 0 because the previous answer was already 1 and would hide a call that wrote nothing.
  available = 0;
  ASSERT_EQ(HeaderServices()->IsAssemblySetAvailable(available), S_OK);
  EXPECT_EQ(available, 1);
}

TEST_F(DisplayContextTest, ClassesOfTheHeaderServicesAndAnnotationSets) {
  const KVRMetaClass* header = KVRMetaClass::FindByName("KVRQDMHeaderServices");
  ASSERT_TRUE(header);
  EXPECT_EQ(header->GetLateTypes(), std::vector<std::string>{"KVRQDMHeaderServices"});
  const KVRMetaClass* sets = KVRMetaClass::FindByName("KVRAnnotationSets");
  ASSERT_TRUE(sets);
  EXPECT_EQ(sets->GetLateTypes(), std::vector<std::string>{"KVRNull"});
  // The class cannot be created through its factory method, which gives null, but a direct new
  // works. The object then names itself "AnnotationSets", without the prefix, while the kind test
  // takes the full class name.
  EXPECT_EQ(KVRAnnotationSets::CreateItself(), nullptr);
  KVRBaseUnknown_var named;
  named.Attach(new KVRAnnotationSets);
  EXPECT_STREQ(named->IsA(), "AnnotationSets");
  EXPECT_TRUE(named->IsAKindOf("KVRAnnotationSets"));
}

TEST_F(DisplayContextTest, DocumentAdapterForwardsToTheDocumentsModel) {
  kvrhost::AnnotationSet* regular = b.AnnotationSet(part, "ISO", 4);
  b.AnnotationSet(part, "ISO", 4, SetKind::Light);
  KVRITPSDocument_var document(static_cast<KVRBaseUnknown*>(part.document));
  ASSERT_TRUE(document);
  KVRITPSList_var sets;
  // With the first flag at 0 the light set is left out, giving 1 set; with 1 it is included,
  // giving 2.
  ASSERT_EQ(document->GetSets(sets.OutTyped(), 0, 0), S_OK);
  ASSERT_EQ(sets->Size(), 1);
  EXPECT_TRUE(KVRComCmp(sets->At(0), static_cast<KVRIQDMSet*>(regular)));
  ASSERT_EQ(document->GetSets(sets.OutTyped(), 1, 0), S_OK);
  EXPECT_EQ(sets->Size(), 2);
  KVRIContainer_var container;
  EXPECT_EQ(document->GetAnnotationContainer(container.OutTyped()), S_OK);
  EXPECT_TRUE(container);
  CallLog::Clear();
  int argument = 0;
  EXPECT_EQ(document->ForwardDocumentQuery(&argument), S_OK);
  EXPECT_EQ(CallLog::Count("DocumentQuery argument"), 1);
  // A document without the annotation model: E_FAIL.
  part.document->Withhold(KVRIQDMDocument::ClassIID);
  // The same adapter succeeded before the interface was withheld, so it must look for the
  // document's model at each call and not keep what it found earlier.
  EXPECT_EQ(document->GetSets(sets.OutTyped(), 0, 0), E_FAIL);
  EXPECT_EQ(document->ForwardDocumentQuery(nullptr), E_FAIL);
}

} // namespace
