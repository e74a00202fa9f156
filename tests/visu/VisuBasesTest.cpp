// The exported visualisation bases (2D annotation adapter, 3D set adapter with its
// related-surfaces bag) and the off-screen visualisation manager with its notification.
#include "fixture/CallLog.h"
#include "fixture/ModelBuilderTTRS.h"
#include "om/KVRObject.h"
#include "om/KVRRegistration.h"
#include "system/KVRSysLog.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPS2DGeoVisu.h"
#include "tolerancing/KVRITPSView.h"
#include "tolerancing/KVRTPSVisuNotifications.h"
#include "ttrs/KVRITTRSList.h"
#include "vis/KVR2DRep.h"
#include "vis/KVRGeoVisuTie.h"
#include "vis/KVRI2DGeoVisu.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRVisManager.h"
#include "visu/KVR3DGeoVisuSetAdapt.h"
#include "visu/KVRQDMModifyAddChild.h"
#include "visu/KVRQDMVisuMngr.h"
#include "KVRTestSupport.h"
#include "VisuTestModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

using kvrhost::CallLog;

// The visualisation extension behind an interface pointer.
KVRExtIVisu* ExtensionOf(KVRBaseUnknown* iInterface) {
  // An interface obtained from an object may be a forwarder in front of the extension, and this
  // case is tried first. A null pointer passes both casts and comes back as null.
  if (auto* forwarder = dynamic_cast<KVRGeoVisuForwarder*>(iInterface))
    return forwarder->VisuExtension();
  // Otherwise the pointer may belong to the extension itself; if it does not, the result is null.
  return dynamic_cast<KVRExtIVisu*>(iInterface);
}

// Finds the text anywhere in an entry and looks at everything logged since the log was last
// cleared, so counts add up within a test.
int CountLogged(const std::string& iText) {
  return static_cast<int>(std::count_if(
      kvrhost::LogEntries().begin(), kvrhost::LogEntries().end(),
      [&](const kvrhost::LogEntry& e) { return e.text.find(iText) != std::string::npos; }));
}

// Compares the start of each entry only, so whatever follows the name of the call does not matter.
// Call CallLog::Clear first when earlier calls must not count.
int CountCalls(const std::string& iPrefix) {
  const auto& entries = CallLog::Entries();
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const std::string& e) {
    return e.rfind(iPrefix, 0) == 0;
  }));
}

// A set visualisation that opens the adapter's protected operations.
class TestSetVisu : public KVR3DGeoVisuSetAdapt {
  // The declaration needs its counterpart, the implementation entry at the end of the file, which
  // stands outside the anonymous namespace.
  KVR_DECLARE_CLASS(TestSetVisu, KVR3DGeoVisuSetAdapt)
public:
  using KVR3DGeoVisuSetAdapt::AddSurfaceInBag;
  using KVR3DGeoVisuSetAdapt::ApplyRelatedGraphicProperties;
  using KVR3DGeoVisuSetAdapt::FillRelatedSurfaceBag;
  using KVR3DGeoVisuSetAdapt::IsRelatedSurfaceOn;

protected:
  // An empty bag is enough, because the tests call the opened operations directly and pass bags of
  // their own.
  KVRRep* BuildRep() override { return new KVR3DBagRep; }
};

// An annotation kind whose 2D visualisation is a plain rep, not a bag.
class TestFlat2DVisu : public KVRExtIVisu {
  // Registered at the end of the file under "KVRTestFlat2D", the type given to OtherAnnotation in
  // the test of the rejected rep.
  KVR_DECLARE_CLASS(TestFlat2DVisu, KVRExtIVisu)
protected:
  // Not a KVR2DBagRep, which is what makes the 2D manager reject it.
  KVRRep* BuildRep() override { return new KVR2DRep; }
};
using TIEKVRI2DGeoVisuTestFlat2DVisu = KVRGeoVisuTie<KVRI2DGeoVisu, TestFlat2DVisu>;

// The 3D visualisation the host gives the cells a TTRS stands on.
class TestCellVisu : public KVRExtIVisu {
  // Registered for "KVRFace", so that the faces of the test body answer KVRI3DGeoVisu and can have
  // a rep.
  KVR_DECLARE_CLASS(TestCellVisu, KVRExtIVisu)
protected:
  // A plain rep will do: the tests look at its identity and its place in the bag, not at its
  // content.
  KVRRep* BuildRep() override { return new KVR3DRep; }
};
using TIEKVRI3DGeoVisuTestCellVisu = KVRGeoVisuTie<KVRI3DGeoVisu, TestCellVisu>;

class VisuBasesTest : public VisuTestModel {
protected:
  // The object has several interface bases, so the cast chooses one explicitly to arrive at a
  // single KVRBaseUnknown.
  KVRBaseUnknown* Itf(kvrhost::Annotation* iAnnotation) {
    return static_cast<KVRITPS*>(iAnnotation);
  }
  KVRBaseUnknown* Itf(kvrhost::AnnotationSet* iSet) { return static_cast<KVRIQDMSet*>(iSet); }
  // GiveRep builds the rep when there is none yet, so calling this also puts the visualisation in
  // its "has a rep" state. Tests that need the state without a rep must ask for Visu2D only.
  KVRRep_var Rep2D(kvrhost::Annotation* iAnnotation) {
    KVRITPS2DGeoVisu_var visu(Itf(iAnnotation));
    KVRRep_var rep;
    visu->GiveRep(rep.OutTyped());
    return rep;
  }
  // Does not build a rep. The interface pointer is released on return, so the extension returned
  // has to stay alive with the annotation.
  KVRExtIVisu* Visu2D(kvrhost::Annotation* iAnnotation) {
    KVRITPS2DGeoVisu_var visu(Itf(iAnnotation));
    return ExtensionOf(visu.get());
  }
};

TEST_F(VisuBasesTest, AnnotationRepIsABagWithItsTextBlock) {
  kvrhost::Annotation* note = b.Text(set, "note");
  KVRRep_var rep = Rep2D(note);
  auto* bag = dynamic_cast<KVR2DBagRep*>(rep.get());
  ASSERT_TRUE(bag);
  // The exact class is checked, because the cast above would also accept a derived bag.
  EXPECT_STREQ(bag->ClassName(), "KVR2DBagRep");
  ASSERT_EQ(bag->GetChildCount(), 1);
  auto* block = dynamic_cast<KVR2DAnnotationRep*>(bag->GetChild(0));
  ASSERT_TRUE(block);
  // The block of the text "note" measures 20 by 4.
  EXPECT_DOUBLE_EQ(block->GetBoundingElement().GetWidth(), 20.0);
  EXPECT_DOUBLE_EQ(block->GetBoundingElement().GetHeight(), 4.0);
  EXPECT_EQ(rep->GetModel(), Itf(note)->GetImpl());
}

TEST_F(VisuBasesTest, DeletionCleansTheRepAndOtherStatesOnlyForward) {
  kvrhost::Annotation* note = b.Text(set, "note");
  KVRExtIVisu* visu = Visu2D(note);
  // Without a rep, a deletion has nothing to clean.
  EXPECT_EQ(visu->ChangeComponentState(0, 2, nullptr), S_OK);
  // The temporary pointer is gone after this statement. The bag stays valid because the
  // visualisation keeps its rep, and it is this same bag that the state changes below act on.
  auto* bag = dynamic_cast<KVR2DBagRep*>(Rep2D(note).get());
  ASSERT_TRUE(bag);

  // A second bag that serves as the other parent of the shared child.
  KVRHandler<KVR2DBagRep> other;
  other.Attach(new KVR2DBagRep);
  // Adds a rep to the annotation's bag, with a model if one is given and with a second parent if
  // asked. The returned pointer holds a reference, so the child can still be examined after it has
  // left the bag.
  auto addChild = [&](KVRBaseUnknown* iModel, bool iShared) {
    KVRRep_var child;
    child.Attach(new KVR2DRep);
    if (iModel)
      child->SetModel(iModel);
    bag->AddChild(*child);
    if (iShared)
      other->AddChild(*child);
    return child;
  };
  KVRBaseUnknown_var gone;
  gone.Attach(new KVRObject("KVRTestGone"));
  // The four children cover the cases that matter: a dead model, a dead model with another parent,
  // a live model, and no model at all.
  KVRRep_var orphan = addChild(gone, false);
  KVRRep_var shared = addChild(gone, true);
  KVRRep_var live = addChild(Itf(note), false);
  KVRRep_var anonymous = addChild(nullptr, false);
  // Ends the life of the model of orphan and shared. It has to come after they were added, since
  // SetModel needs the object.
  gone = nullptr;
  // The text block of the annotation plus the four children added here.
  ASSERT_EQ(bag->GetChildCount(), 5);

  // A state other than deletion changes nothing.
  EXPECT_EQ(visu->ChangeComponentState(0, 1, nullptr), S_OK);
  EXPECT_EQ(bag->GetChildCount(), 5);

  // State 2 is the deletion. The bag loses all five children, whatever the state of their models.
  EXPECT_EQ(visu->ChangeComponentState(0, 2, nullptr), S_OK);
  EXPECT_EQ(bag->GetChildCount(), 0);
  // Only a child whose model is gone and which has no other parent is destroyed. The other three
  // fail one of these conditions and are just detached.
  EXPECT_TRUE(orphan->IsDestroyed());
  for (KVRRep* kept : {shared.get(), live.get(), anonymous.get()})
    EXPECT_FALSE(kept->IsDestroyed());
  // The shared child stays in its other bag.
  EXPECT_EQ(other->GetChildCount(), 1);
  // It had two parents and has lost the annotation's bag.
  EXPECT_EQ(shared->GetNbParents(), 1);
}

TEST_F(VisuBasesTest, MirroringIsHandledAfterTheBase) {
  kvrhost::Annotation* note = b.Text(set, "note");
  // No rep has been built at this point, so the answers below do not depend on there being one.
  KVRExtIVisu* visu = Visu2D(note);
  KVRTPSModifyMirroring mirroring(Itf(note));
  KVRModify modify(Itf(note), KVRBaseUnknown::ClassIID, 1);
  // The mirroring notification is answered with 1, handled, while an ordinary KVRModify on the
  // same object gets 0.
  EXPECT_EQ(visu->ModifyRep(mirroring), 1);
  EXPECT_EQ(visu->ModifyRep(modify), 0);
}

TEST_F(VisuBasesTest, SetIn3DIgnoresTheDiagramNotification) {
  b.Text(set, "note");
  KVRI3DGeoVisu_var visu(Itf(set));
  KVRRep_var rep;
  ASSERT_EQ(visu->GiveRep(rep.OutTyped()), S_OK);
  // Taken before the notifications, as the number to compare with at the end.
  const std::size_t children = rep->GetChildren()->size();
  KVRExtIVisu* extension = ExtensionOf(visu.get());
  KVRTPSModifyForVisu2D diagram(Itf(set));
  KVRModify modify(Itf(set), KVRBaseUnknown::ClassIID, 1);
  // The diagram notification counts as handled although it changes nothing in 3D; the plain one is
  // answered with 0.
  EXPECT_EQ(extension->ModifyRep(diagram), 1);
  EXPECT_EQ(extension->ModifyRep(modify), 0);
  EXPECT_EQ(rep->GetChildren()->size(), children);
}

TEST_F(VisuBasesTest, RelatedSurfaceBagTakesTheLeafTTRSOnly) {
  KVRHandler<TestSetVisu> visu;
  visu.Attach(new TestSetVisu);
  kvrhost::TTRS* top = kvrhost::TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  kvrhost::TTRS* left = kvrhost::TTRSBuilder::TTRS(set, {body->FindFace("Left")});
  // Combines the two face TTRS, so it is not a leaf; top and left are.
  kvrhost::TTRS* both = kvrhost::TTRSBuilder::Combine(set, top, left);
  KVRITTRSList_var list;
  list.Attach(new KVRITTRSListImpl);
  KVRHandler<KVR3DBagRep> bag;
  bag.Attach(new KVR3DBagRep);
  // An empty list leaves the bag as it was.
  EXPECT_EQ(visu->FillRelatedSurfaceBag(list, bag), S_OK);
  EXPECT_EQ(bag->GetChildCount(), 0);
  // The combined TTRS is left out and not taken apart: left, reachable only through it, does not
  // appear. Of the two entries, top alone gives a child.
  list->Append(KVRITTRS_var(static_cast<KVRITTRS*>(both)));
  list->Append(KVRITTRS_var(static_cast<KVRITTRS*>(top)));
  EXPECT_EQ(visu->FillRelatedSurfaceBag(list, bag), S_OK);
  ASSERT_EQ(bag->GetChildCount(), 1);
  // The child stands for the TTRS, not for the face under it.
  EXPECT_EQ(bag->GetChild(0)->GetModel(), static_cast<KVRITTRS*>(top)->GetImpl());

  // A missing list or bag is an error, unlike the empty list above, which succeeds without doing
  // anything.
  EXPECT_FAILED_HR(visu->FillRelatedSurfaceBag(nullptr, bag));
  EXPECT_FAILED_HR(visu->FillRelatedSurfaceBag(list, nullptr));
  EXPECT_FAILED_HR(visu->AddSurfaceInBag(nullptr, bag));
  EXPECT_FAILED_HR(visu->AddSurfaceInBag(top, nullptr));
  // The face has no rep yet: nothing to add. Once shown, its rep joins the bag.
  EXPECT_EQ(visu->AddSurfaceInBag(top, bag), S_OK);
  // Success with the count still at 1: a face without a rep is passed over and AddSurfaceInBag
  // does not build one.
  EXPECT_EQ(bag->GetChildCount(), 1);
  KVRI3DGeoVisu_var faceVisu(static_cast<kvrhost::Cell*>(body->FindFace("Top")));
  ASSERT_TRUE(faceVisu);
  KVRRep_var faceRep;
  // This call creates the face's rep, through TestCellVisu. The same AddSurfaceInBag call then has
  // something to add.
  ASSERT_EQ(faceVisu->GiveRep(faceRep.OutTyped()), S_OK);
  EXPECT_EQ(visu->AddSurfaceInBag(top, bag), S_OK);
  ASSERT_EQ(bag->GetChildCount(), 2);
  // The face's own rep joins the bag, not a copy, and goes behind the child already there.
  EXPECT_EQ(bag->GetChild(1), faceRep.get());
}

TEST_F(VisuBasesTest, RelatedColoursFromTheSettingsOrRed) {
  KVRHandler<TestSetVisu> visu;
  visu.Attach(new TestSetVisu);
  KVRHandler<KVR3DBagRep> first, second;
  first.Attach(new KVR3DBagRep);
  second.Attach(new KVR3DBagRep);
  // -1 lies outside the range of a colour component, so values that were not written would show.
  int r = -1, g = -1, bl = -1, a = -1;
  // One of the two bags may be missing, as the calls below show, but not both.
  EXPECT_FAILED_HR(visu->ApplyRelatedGraphicProperties(nullptr, nullptr));

  // The controller writes nothing: pure red, opaque, inherited by the children.
  EXPECT_EQ(visu->ApplyRelatedGraphicProperties(first, nullptr), S_OK);
  ASSERT_TRUE(first->GetColorRGBA(r, g, bl, a));
  EXPECT_EQ(std::vector<int>({r, g, bl, a}), std::vector<int>({255, 0, 0, 255}));
  EXPECT_EQ(first->GetInheritanceMode(), 4100);

  // The settings hold the components as text, one entry for each. Red is set to 0 so that the
  // default red cannot be taken for a value that was read.
  auto& settings = kvrhost::Session::Current()->Settings();
  settings.Set("KVRTPSBrowser", "RelatedSurfacesRed", "0");
  settings.Set("KVRTPSBrowser", "RelatedSurfacesGreen", "128");
  settings.Set("KVRTPSBrowser", "RelatedSurfacesBlue", "255");
  // Now only the second bag is given, which shows that each is treated without the other.
  EXPECT_EQ(visu->ApplyRelatedGraphicProperties(nullptr, second), S_OK);
  ASSERT_TRUE(second->GetColorRGBA(r, g, bl, a));
  // The three components come from the settings. No opacity was set, and it stays at 255.
  EXPECT_EQ(std::vector<int>({r, g, bl, a}), std::vector<int>({0, 128, 255, 255}));

  // Without the controller nothing is coloured.
  kvrhost::Session::Current()->RemoveNamed("KVRTPSBrowserUIVXNTolSettingCtrl");
  KVRHandler<KVR3DBagRep> third;
  third.Attach(new KVR3DBagRep);
  // A missing controller is an error and does not lead to the default red: the bag keeps no colour
  // at all.
  EXPECT_FAILED_HR(visu->ApplyRelatedGraphicProperties(third, nullptr));
  EXPECT_FALSE(third->GetColorRGBA(r, g, bl, a));
}

TEST_F(VisuBasesTest, RelatedSurfaceSettingAndTheSetsRep) {
  KVRHandler<TestSetVisu> visu;
  visu.Attach(new TestSetVisu);
  // Off as long as nothing has been set.
  EXPECT_EQ(visu->IsRelatedSurfaceOn(), 0);
  auto& settings = kvrhost::Session::Current()->Settings();
  // Removing the whole group of settings also counts as off, not as an error.
  settings.Remove("KVRTPSEditorVisu");
  EXPECT_EQ(visu->IsRelatedSurfaceOn(), 0);
  settings.Set("KVRTPSEditorVisu", "relatedsurfaces", "1");
  // The same object answers differently after the change, so the setting is read at each call and
  // not remembered.
  EXPECT_EQ(visu->IsRelatedSurfaceOn(), 1);

  // The set's 3D rep then ends with the red bag of its leaf TTRS.
  kvrhost::TTRS* top = kvrhost::TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  // The tolerance ties the TTRS to the set's annotations. This and the setting have to be in place
  // before the rep is built below.
  kvrhost::TTRSBuilder::SetTTRS(b.Tolerance(set, kvrhost::Characteristic::Flatness, 0.05), {top});
  KVRI3DGeoVisu_var setVisu(Itf(set));
  KVRRep_var rep;
  ASSERT_EQ(setVisu->GiveRep(rep.OutTyped()), S_OK);
  // The bag of related surfaces is the last of the two children, which is why back() finds it.
  ASSERT_EQ(rep->GetChildren()->size(), 2u);
  auto* related = dynamic_cast<KVR3DBagRep*>(rep->GetChildren()->back().get());
  ASSERT_TRUE(related);
  EXPECT_EQ(related->GetChildCount(), 1);
  int r = 0, g = 0, bl = 0, a = 0;
  ASSERT_TRUE(related->GetColorRGBA(r, g, bl, a));
  // No colour was set in this test, so the default red applies.
  EXPECT_EQ(r, 255);
}

// --- the off-screen manager ---

class VisuMngrTest : public VisuBasesTest {
protected:
  // The manager is returned without Init, because the tests choose the mode themselves and some
  // need the state before it.
  KVRHandler<KVRQDMVisuMngr> NewManager() {
    KVRHandler<KVRQDMVisuMngr> manager;
    manager.Attach(new KVRQDMVisuMngr);
    return manager;
  }
  // The manager's root bag through the mode's interface.
  KVRRep_var Root(KVRQDMVisuMngr* iManager, bool i2D) {
    // GetExistingRep is used and not GiveRep, so that looking at the root never builds one.
    KVRRep_var rep;
    if (i2D) {
      KVRI2DGeoVisu_var visu(iManager);
      visu->GetExistingRep(rep.OutTyped());
    } else {
      KVRI3DGeoVisu_var visu(iManager);
      visu->GetExistingRep(rep.OutTyped());
    }
    return rep;
  }
};

TEST_F(VisuMngrTest, AnObjectVisualizedTwiceIsOneChild) {
  kvrhost::Annotation* note = b.Text(set, "note");
  auto manager = NewManager();
  ASSERT_EQ(manager->Init(KVRQDMVisuMngrMode3D), S_OK);
  KVRRep_var root = Root(manager, false);
  ASSERT_TRUE(root && root->IsAKindOf("KVR3DBagRep"));
  EXPECT_EQ(root->GetChildren()->size(), 0u);
  // Leaves out whatever Init has logged, so that the counts below belong to Visualize.
  CallLog::Clear();
  KVRRep_var first, second;
  ASSERT_EQ(manager->Visualize(Itf(note), first.OutTyped()), S_OK);
  EXPECT_EQ(CountCalls("ConnectTo"), 1);
  EXPECT_EQ(CountCalls("Dispatch"), 1);
  // The second request finds the object among the children: it makes no new connection, sends no
  // notification and returns the same rep.
  ASSERT_EQ(manager->Visualize(Itf(note), second.OutTyped()), S_OK);
  EXPECT_EQ(CountCalls("ConnectTo"), 1);
  EXPECT_EQ(CountCalls("Dispatch"), 1);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(manager->GetChildList()->Size(), 1);
  ASSERT_EQ(root->GetChildren()->size(), 1u);
  EXPECT_EQ((*root->GetChildren())[0].get(), first.get());
  EXPECT_EQ(manager->Destroy(), S_OK);
  EXPECT_EQ(manager->GetChildList()->Size(), 0);
  // One child was connected, so there is one disconnection. The log has not been cleared since,
  // yet this is the first entry of its kind.
  EXPECT_EQ(CountCalls("DeconnectTo"), 1);
  // Destroyed: no visualisation manager any more.
  EXPECT_EQ(manager->Init(KVRQDMVisuMngrMode3D), E_FAIL);
  EXPECT_EQ(manager->Destroy(), E_FAIL);
}

TEST_F(VisuMngrTest, ModeWithoutInterfaceOrObjectWithoutItGivesNoRep) {
  kvrhost::Annotation* note = b.Text(set, "note");
  auto manager = NewManager();
  // A value that is neither the 2D nor the 3D mode. Init accepts it, and the failure comes only
  // when an object is to be visualised.
  EXPECT_EQ(manager->Init(static_cast<KVRQDMVisuMngrMode>(5)), S_OK);
  KVRRep_var rep;
  EXPECT_EQ(manager->Visualize(Itf(note), rep.OutTyped()), E_FAIL);
  EXPECT_FALSE(rep);
  // A null object and a null output are both refused.
  EXPECT_EQ(manager->Visualize(nullptr, rep.OutTyped()), E_FAIL);
  EXPECT_EQ(manager->Visualize(Itf(note), nullptr), E_FAIL);

  // A view has no 3D visualisation.
  auto threeD = NewManager();
  ASSERT_EQ(threeD->Init(KVRQDMVisuMngrMode3D), S_OK);
  // The mode is valid this time; it is the object that lacks the interface, and the result is the
  // same failure without a rep.
  EXPECT_EQ(threeD->Visualize(static_cast<KVRITPSView*>(b.View(set, "View")), rep.OutTyped()),
            E_FAIL);
  EXPECT_FALSE(rep);
  threeD->Destroy();
  manager->Destroy();
}

TEST_F(VisuMngrTest, ChildReleasedByItsCallerStaysUntilDestroy) {
  auto manager = NewManager();
  ASSERT_EQ(manager->Init(KVRQDMVisuMngrMode3D), S_OK);
  KVRBaseUnknown_var child;
  // Nothing is registered for this name, so the object offers no visualisation in either mode.
  child.Attach(new KVRObject("KVRTestChild"));
  KVRRep_var rep;
  // No 3D visualisation: no rep, but the object is a child all the same.
  EXPECT_EQ(manager->Visualize(child, rep.OutTyped()), E_FAIL);
  // A weak reference follows the object without keeping it alive. Once the test lets go of its own
  // pointer, the manager's connection is what still holds it.
  KVRBaseUnknown_WR watched(child.get());
  child = nullptr;
  // The connection holds the child, so that the table's plain pointer stays valid.
  EXPECT_FALSE(watched.IsNull());
  EXPECT_EQ(manager->Destroy(), S_OK);
  // Destroy ends the connection and with it the last reference, so the child dies here.
  EXPECT_TRUE(watched.IsNull());
}

TEST_F(VisuMngrTest, WithoutVisualisationManagerNothingAttaches) {
  // Must come before Init, which looks for the visualisation manager. Init then fails, and Destroy
  // fails too, as it does for a manager already destroyed.
  kvrhost::Session::Current()->NoVisManager();
  auto manager = NewManager();
  EXPECT_EQ(manager->Init(KVRQDMVisuMngrMode2D), E_FAIL);
  EXPECT_EQ(manager->Destroy(), E_FAIL);
}

TEST_F(VisuMngrTest, RepOfTheWrongKindIsLeftOutAndReported) {
  // The type name links this annotation to TestFlat2DVisu, whose rep is not a bag.
  kvrhost::Annotation* flat = b.OtherAnnotation(set, "KVRTestFlat2D", "flat");
  kvrhost::Annotation* note = b.Text(set, "note");
  auto manager = NewManager();
  ASSERT_EQ(manager->Init(KVRQDMVisuMngrMode2D), S_OK);
  KVRRep_var rep;
  // The call succeeds and gives a rep, although that rep is not put under the root; the log entry
  // is the only report of it.
  ASSERT_EQ(manager->Visualize(Itf(flat), rep.OutTyped()), S_OK);
  EXPECT_EQ(CountLogged("Expected Rep not found"), 1);
  // The rejected rep was destroyed out of its cache: the object's answer is a new one.
  EXPECT_FALSE(rep->IsDestroyed());
  // No parent, so the new rep is not under the root either.
  EXPECT_EQ(rep->GetNbParents(), 0);
  KVRRep_var noteRep;
  ASSERT_EQ(manager->Visualize(Itf(note), noteRep.OutTyped()), S_OK);
  KVRRep_var root = Root(manager, true);
  // Only the note is there: the rejected rep left no trace, and rejecting it did not keep the next
  // object out.
  ASSERT_EQ(root->GetChildren()->size(), 1u);
  EXPECT_EQ((*root->GetChildren())[0].get(), noteRep.get());
  manager->Destroy();
}

TEST_F(VisuMngrTest, ChildrenBeforeTheBuildAreReportedAndAdded) {
  kvrhost::Annotation* note = b.Text(set, "note");
  auto manager = NewManager();
  KVRRep_var rep;
  // Called before Init on purpose. It succeeds, and the child is remembered until there is a root
  // to put it in.
  ASSERT_EQ(manager->Visualize(Itf(note), rep.OutTyped()), S_OK);
  // Builds the root, finds the child that is already waiting, reports it and adds its rep.
  ASSERT_EQ(manager->Init(KVRQDMVisuMngrMode3D), S_OK);
  // The report keeps the first 40 characters of the text.
  EXPECT_EQ(CountLogged("No child expected during BuildRep in nor"), 1);
  KVRRep_var root = Root(manager, false);
  ASSERT_EQ(root->GetChildren()->size(), 1u);
  EXPECT_EQ((*root->GetChildren())[0].get(), rep.get());
  manager->Destroy();
}

TEST_F(VisuMngrTest, OtherNotificationsAndDeadChildren) {
  auto manager = NewManager();
  ASSERT_EQ(manager->Init(KVRQDMVisuMngrMode3D), S_OK);
  KVRI3DGeoVisu_var visu(manager.get());
  KVRExtIVisu* extension = ExtensionOf(visu.get());
  KVRModify other(manager.get(), KVRBaseUnknown::ClassIID, 1);
  // A notification of another kind is answered with 0 and logged.
  EXPECT_EQ(extension->ModifyRep(other), 0);
  EXPECT_EQ(CountLogged("Notif != KVRQDMModifyAddChild"), 1);

  KVRBaseUnknown_var child;
  child.Attach(new KVRObject("KVRTestChild"));
  // The notification must be made while the child is alive. It takes no reference that would keep
  // it so: after the next line GetChild gives null.
  KVRQDMModifyAddChild added(manager, child);
  child = nullptr;
  EXPECT_FALSE(added.GetChild());
  // The notification is still answered with 1, handled, but with its child gone it adds nothing to
  // the root.
  EXPECT_EQ(extension->ModifyRep(added), 1);
  EXPECT_EQ(Root(manager, false)->GetChildren()->size(), 0u);
  // Cloning a notification whose child went is reported, and still copies.
  std::unique_ptr<KVRNotification> copy(added.Clone());
  EXPECT_EQ(CountLogged("NULL Child"), 1);
  ASSERT_TRUE(copy);
  // The copy is of the same class as the original, which itself derives from KVRModify.
  EXPECT_TRUE(copy->IsAKindOf("KVRQDMModifyAddChild"));
  EXPECT_TRUE(copy->IsAKindOf("KVRModify"));
  manager->Destroy();
}

TEST_F(VisuMngrTest, NotificationOfANullChildIsReported) {
  auto manager = NewManager();
  // Entries from creating the manager must not be counted with the one expected here.
  kvrhost::ClearLog();
  KVRQDMModifyAddChild added(manager, nullptr);
  EXPECT_EQ(CountLogged("ASSERTION FAILED ON POINTER"), 1);
  EXPECT_FALSE(added.GetChild());
  // The notification stays usable apart from the child: it still names the manager as its object.
  EXPECT_EQ(added.GetObject(), manager->GetImpl());
}

TEST_F(VisuMngrTest, MissingRootEndsTheProcess) {
  // Init is left out on purpose, so there is no root rep.
  auto manager = NewManager();
  KVRI3DGeoVisu_var visu(manager.get());
  KVRExtIVisu* extension = ExtensionOf(visu.get());
  ASSERT_TRUE(extension);
  // The manager stands in as its own child. That keeps the child alive, so the missing root is the
  // only thing wrong.
  KVRQDMModifyAddChild added(manager, manager);
  // EXPECT_DEATH runs the call in a separate process and compares its error output with the text,
  // so the test itself goes on.
  EXPECT_DEATH(extension->ModifyRep(added), "AssertionFailed:NULL != _rep");
}

} // namespace

// These entries tie each test class to the type name it extends. TestSetVisu has no forwarder
// entry because its tests create it directly; the other two are reached through an interface, and
// theirs name the tie types declared above.
KVR_IMPLEMENT_CLASS(TestSetVisu, DataExtension, "KVRTestSetVisu")
KVR_IMPLEMENT_CLASS(TestFlat2DVisu, DataExtension, "KVRTestFlat2D")
KVR_TIE_FORWARDER_ENTRY(KVRI2DGeoVisu, TestFlat2DVisu, TIEKVRI2DGeoVisuTestFlat2DVisu)
KVR_IMPLEMENT_CLASS(TestCellVisu, DataExtension, "KVRFace")
KVR_TIE_FORWARDER_ENTRY(KVRI3DGeoVisu, TestCellVisu, TIEKVRI3DGeoVisuTestCellVisu)
