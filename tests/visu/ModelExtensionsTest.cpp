// The extensions around visualisation: the graphic model of sets and constructed geometry, the
// object that selection and show/hide act on, the one-call visualisation refresh and the 2D
// layout delegation of views.
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRITPSSelectShow.h"
#include "tree/KVRITPSSubNode.h"
#include "tree/KVRITPSSubNodeManager.h"
#include "vis/KVRI4GPHVQModelDelegation.h"
#include "vis/KVRIHVQModel.h"
#include "vis/KVRISelectShow.h"
#include "vis/KVRPathElement.h"
#include "tolerancing/KVRIQDMView.h"
#include "visu/KVRITPSVisualization.h"
#include "visu/KVRITPSVisuUpdate.h"
#include "KVRTestPaths.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

using kvrhost::CallLog;

KVRBaseUnknown* AsObject(kvrhost::Feature* iFeature) {
  return static_cast<KVRBaseUnknown*>(iFeature);
}

// Members are initialised in the order they are declared, and each one uses those above it: the
// set needs the part, the text needs the set. Reordering them would read members not yet
// initialised.
struct SetFixture {
  kvrhost::ModelBuilder b;
  kvrhost::PartRef part = b.Part("Bracket");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 5);
  kvrhost::Annotation* text = b.Text(set, "NOTE");
  KVRBaseUnknown* product = static_cast<KVRBaseUnknown*>(part.product);
};

TEST(GraphicModel, TheModelerNameIsFoundByItsPosition) {
  SetFixture f;
  KVRIHVQModel_var model(static_cast<KVRIQDMSet*>(f.set));
  ASSERT_TRUE(model);
  KVRListValKVRUnicodeString names;
  // A missing or empty list of names counts as a match and answers 1, the same value as a match in
  // first place.
  EXPECT_EQ(model->MatchesModelerNames(nullptr), 1);
  EXPECT_EQ(model->MatchesModelerNames(&names), 1);
  names.Append("A");
  // Positions count from 1, which leaves 0 free to mean that no name matched. With "A" alone the
  // answer is 0; once "HB&N" follows it, the answer is 2.
  EXPECT_EQ(model->MatchesModelerNames(&names), 0);
  names.Append("HB&N");
  EXPECT_EQ(model->MatchesModelerNames(&names), 2);
  EXPECT_EQ(model->PrepareModelRep(), S_OK);
}

TEST(GraphicModel, AModelRepGivenBackIsDestroyedAndCanBeHadAgain) {
  SetFixture f;
  KVRIHVQModel_var model(static_cast<KVRIQDMSet*>(f.set));
  ASSERT_TRUE(model);
  EXPECT_EQ(model->ReleaseModelRep(nullptr), E_FAIL);
  // The second round shows that giving the rep back leaves no stale pointer behind: the model must
  // hand out a usable rep again.
  for (int round = 0; round < 2; ++round) {
    KVRRep* rep = model->GetModelRep();
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->GetModel(), AsObject(f.set));
    EXPECT_EQ(model->ReleaseModelRep(rep), S_OK);
  }
  // Constructed geometry of the older kinds has no 3D visualisation of its own.
  kvrhost::ConstructedGeometry* point = f.b.ConstructedGeometry(f.set, "TPSPoint", "Point");
  KVRIHVQModel_var pointModel(static_cast<KVRBaseUnknown*>(static_cast<kvrhost::Feature*>(point)));
  ASSERT_TRUE(pointModel);
  // The interface is there although it yields no rep, so a caller has to test the rep itself and
  // not just the interface.
  EXPECT_EQ(pointModel->GetModelRep(), nullptr);
}

TEST(SelectShow, ASetsPathGivesItsNearestAnnotationObjectElseTheProduct) {
  SetFixture f;
  kvrhost::View* view = f.b.View(f.set, "View", {f.text});
  kvrhost::Capture* capture = f.b.Capture(f.set, "Capture");
  KVRITPSSelectShow_var selectShow(static_cast<KVRIQDMSet*>(f.set));
  ASSERT_TRUE(selectShow);
  EXPECT_EQ(selectShow->GetSelectShowInterface(), KVRISelectShow::ClassIID);
  EXPECT_EQ(selectShow->SelectShowReserved3(), E_NOTIMPL);
  EXPECT_EQ(selectShow->GetObjectToSelectShow(nullptr), nullptr);
  // The search favours the end of the path: a text, view or capture after the set wins over the
  // set, and the set wins over the product. A part is not an annotation object, so that path falls
  // back to the product, and an empty path gives null.
  struct Case {
    std::vector<KVRBaseUnknown*> path;
    KVRBaseUnknown* expected;
  };
  KVRBaseUnknown* set = AsObject(f.set);
  for (const Case& c :
       {Case{{f.product, set, AsObject(f.text)}, AsObject(f.text)}, Case{{f.product, set}, set},
        Case{{f.product, set, AsObject(view)}, AsObject(view)},
        Case{{f.product, set, AsObject(capture)}, AsObject(capture)},
        Case{{f.product, static_cast<KVRBaseUnknown*>(f.part.part)}, f.product},
        Case{{}, nullptr}}) {
    KVRPathElement_var path;
    path.Attach(new KVRPathElement);
    for (KVRBaseUnknown* object : c.path)
      path->AddChildElement(object);
    KVRBaseUnknown* found = selectShow->GetObjectToSelectShow(path.get());
    // Two interface pointers to one object can hold different addresses, so both sides are reduced
    // to their implementation object before they are compared.
    EXPECT_EQ(found ? found->GetImpl() : nullptr, c.expected ? c.expected->GetImpl() : nullptr)
        << c.path.size();
  }
}

TEST(SelectShow, AProductsPathGivesItsLeaf) {
  SetFixture f;
  // Asked of the product instead of the set, the same interface gives the last element of the path
  // without looking for an annotation object. An empty path has no last element and gives null.
  KVRITPSSelectShow_var selectShow(f.product);
  ASSERT_TRUE(selectShow);
  KVRPathElement_var path = PathTo({f.product, AsObject(f.set)});
  KVRBaseUnknown* found = selectShow->GetObjectToSelectShow(path.get());
  EXPECT_EQ(found ? found->GetImpl() : nullptr, AsObject(f.set)->GetImpl());
  KVRPathElement_var empty = PathTo({});
  EXPECT_EQ(selectShow->GetObjectToSelectShow(empty.get()), nullptr);
}

TEST(SelectShow, TheExtensionsAreTrackedWhileTrackingIsOn) {
  SetFixture f;
  // The tracking switch is a global shared with other tests, so its value is kept and put back at
  // the end.
  const int saved = KVRTPSPurifyEnv;
  KVRTPSPurifyEnv = 1;
  // Cleared after the fixture is built and before the extensions are asked for, so that the list
  // holds only what this test creates.
  kvrhost::ClearPurifyTracking();
  kvrhost::Annotation* text = f.b.Text(f.set, "TRACKED");
  KVRITPSSelectShow_var selectShow(static_cast<KVRITPS*>(text));
  KVRITPSSelectShow_var productSelectShow(f.product);
  ASSERT_TRUE(selectShow);
  ASSERT_TRUE(productSelectShow);
  // The text's extension has the same class as the set's, while the product has its own. The
  // product's name is expected first although it was asked for second.
  EXPECT_EQ(kvrhost::PurifyTrackedClassNames(),
            (std::vector<std::string>{"KVRETPSSelectShowProduct", "KVRETPSSelectShowSet"}));
  KVRTPSPurifyEnv = saved;
}

TEST(Visualization, TheRefreshIsTheVisualisationUpdatesModification) {
  SetFixture f;
  KVRITPSSubNodeManager_var manager(static_cast<KVRIQDMSet*>(f.set));
  ASSERT_TRUE(manager);
  KVRITPSSubNode_var subNode;
  ASSERT_SUCCEEDED_HR(
      manager->GetSubNodeOfObject(static_cast<KVRITPS*>(f.text), subNode.OutTyped()));
  ASSERT_TRUE(subNode);
  // The refresh is asked of the annotation's sub-node, not of the annotation, and the update it is
  // compared with below comes from the same sub-node.
  KVRITPSVisualization_var visualization(subNode);
  ASSERT_TRUE(visualization);
  CallLog::Clear();
  const HRESULT refreshed = visualization->UpdateVisualization();
  // A copy, not a reference: the log is cleared before the second call, and a reference would then
  // compare the log with itself.
  const std::vector<std::string> byRefresh = CallLog::Entries();
  CallLog::Clear();
  EXPECT_EQ(refreshed, KVRITPSVisuUpdate_var(subNode)->ModifyVisu());
  EXPECT_EQ(byRefresh, CallLog::Entries());
  // Without this check the test would also pass if both calls did nothing and logged nothing.
  EXPECT_FALSE(byRefresh.empty());

  // A restricted area has no visualisation update.
  kvrhost::Annotation* area = f.b.OtherAnnotation(f.set, "KVRTPSRestrictedArea", "Area");
  KVRITPSVisualization_var areaVisualization(static_cast<KVRITPS*>(area));
  ASSERT_TRUE(areaVisualization);
  // An annotation can offer the visualisation interface without having an update behind it; the
  // refresh then answers E_FAIL instead of quietly succeeding.
  EXPECT_EQ(areaVisualization->UpdateVisualization(), E_FAIL);
}

TEST(ViewDelegation, AViewIsDelegatedWhenItNamesAnObjectToDelegateTo) {
  SetFixture f;
  kvrhost::View* view = f.b.View(f.set, "View");
  KVRI4GPHVQModelDelegation_var delegation(static_cast<KVRITPSView*>(view));
  ASSERT_TRUE(delegation);
  EXPECT_EQ(delegation->IsDelegated(), 0);
  view->SetDelegatedObject(AsObject(f.text));
  EXPECT_EQ(delegation->IsDelegated(), 1);
  // The delegated object is still set, but the view no longer answers for this interface. The
  // result falls back to 0, so the delegation depends on reaching the view through it at the time
  // of the call.
  view->Withhold(KVRIQDMView::ClassIID);
  EXPECT_EQ(delegation->IsDelegated(), 0);
}

} // namespace
