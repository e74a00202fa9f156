// The model capture services: the reports of a missing path or capture, the viewpoint from a
// capture's reference plane or camera, the orientation codes of the views, the scale of the
// tolerance, and which views are updated and redrawn.
#include "drafting/DraftingView.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "math/KVRMathTransformation.h"
#include "om/KVRInstantiateComponent.h"
#include "system/KVRSysLog.h"
#include "tolerancing/KVRComponentTables.h"
#include "vis/Camera.h"
#include "vis/KVRPathElement.h"
#include "visu/KVRIQDMModelCaptureServices.h"
#include "KVRTestPaths.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

using kvrhost::CallLog;

KVRIQDMModelCaptureServices_var NewServices() {
  KVRIQDMModelCaptureServices_var services;
  EXPECT_SUCCEEDED_HR(KVRInstantiateComponent(
      "KVRTPSModelCaptureServicesImpl", KVRIQDMModelCaptureServices::ClassIID, services.Out()));
  return services;
}

KVRBaseUnknown* AsObject(kvrhost::Feature* iFeature) {
  return static_cast<KVRBaseUnknown*>(iFeature);
}

int Redraws() {
  int count = 0;
  for (const std::string& entry : CallLog::Entries())
    count += entry.rfind("Dispatch ", 0) == 0 ? 1 : 0;
  return count;
}

KVRMathPlane PlaneOf(const KVRMathVector& iFirst, const KVRMathVector& iSecond) {
  return KVRMathPlane(KVRMathPoint(0, 0, 0), iFirst, iSecond);
}

// A part's set with two texts shown by one view, and a capture of both.
struct CaptureFixture {
  kvrhost::ModelBuilder b;
  kvrhost::PartRef part = b.Part("Plate");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 5);
  kvrhost::Annotation* first = b.Text(set, "FIRST");
  kvrhost::Annotation* second = b.Text(set, "SECOND");
  kvrhost::View* view = b.View(set, "Face", {first, second});
  kvrhost::Capture* capture = b.Capture(set, "Capture", {first, second});

  HRESULT Update(KVRMathTransformation* iTransformation = nullptr) {
    CallLog::Clear();
    KVRPathElement_var path = PathTo({AsObject(set), AsObject(capture)});
    return NewServices()->UpdateCapture(path.get(), iTransformation);
  }
  int Code() const { return view->GetDraftingViewObject()->MirrorCode().value_or(0); }
};

TEST(ModelCaptureServices, ANullPathOrAPathWithoutCaptureIsReported) {
  CaptureFixture f;
  kvrhost::ClearLog();
  EXPECT_EQ(NewServices()->UpdateCapture(nullptr, nullptr), E_UNEXPECTED);
  KVRPathElement_var path = PathTo({AsObject(f.set), AsObject(f.first)});
  EXPECT_EQ(NewServices()->UpdateCapture(path.get(), nullptr), E_UNEXPECTED);
  ASSERT_EQ(kvrhost::LogEntries().size(), 2u);
  EXPECT_NE(kvrhost::LogEntries()[0].text.find("KVRTPSModelCaptureServicesImpl: 119]"),
            std::string::npos);
  EXPECT_NE(kvrhost::LogEntries()[1].text.find("KVRTPSModelCaptureServicesImpl: 123]"),
            std::string::npos);
}

TEST(ModelCaptureServices, TheViewPlaneAxesAsSeenFromTheReferencePlaneGiveTheCode) {
  // Seen along (0, 0, -1) with up along Y: the plane's axes give codes 1, 3, 2 and 4.
  struct Case {
    KVRMathVector first, second;
    int code;
  };
  const KVRMathVector x(1, 0, 0), y(0, 1, 0);
  for (const Case& c :
       {Case{x, y, 1}, Case{x, -1.0 * y, 3}, Case{-1.0 * x, y, 2}, Case{-1.0 * x, -1.0 * y, 4}}) {
    CaptureFixture f;
    f.capture->SetReferencePlane(PlaneOf(x, y));
    f.view->Plane(PlaneOf(c.first, c.second));
    EXPECT_EQ(f.Update(), S_OK);
    EXPECT_EQ(f.Code(), c.code) << c.first.GetX() << " " << c.second.GetY();
  }
}

TEST(ModelCaptureServices, WithoutPlaneOrCameraServicesTheFreshViewpointStays) {
  // A reference plane facing down looks along +z with up along X: the XY view reads turned
  // over vertically.
  CaptureFixture f;
  f.view->Plane(PlaneOf(KVRMathVector(1, 0, 0), KVRMathVector(0, 1, 0)));
  f.capture->SetReferencePlane(PlaneOf(KVRMathVector(0, 1, 0), KVRMathVector(1, 0, 0)));
  f.Update();
  EXPECT_EQ(f.Code(), 3);

  CaptureFixture bare;
  bare.view->Plane(PlaneOf(KVRMathVector(1, 0, 0), KVRMathVector(0, 1, 0)));
  bare.Update();
  EXPECT_EQ(bare.Code(), 1);

  // A camera seen without camera services: reported, and the fresh viewpoint is used.
  CaptureFixture noServices;
  kvrhost::CameraValues below;
  below.sight = KVRMathVector(0, 0, 1);
  KVRBaseUnknown_var camera;
  camera.Attach(static_cast<KVRI3DCamera*>(new kvrhost::Camera("Below", below)));
  noServices.capture->SetCamera(camera.get());
  noServices.view->Plane(PlaneOf(KVRMathVector(1, 0, 0), KVRMathVector(0, 1, 0)));
  kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::QDM, 64);
  kvrhost::ClearLog();
  EXPECT_EQ(noServices.Update(), S_OK);
  EXPECT_EQ(noServices.Code(), 1);
  ASSERT_EQ(kvrhost::LogEntries().size(), 1u);
  EXPECT_NE(kvrhost::LogEntries()[0].text.find(": 156]"), std::string::npos);
}

TEST(ModelCaptureServices, TheCameraAndTheTransformationPlaceTheViewpoint) {
  CaptureFixture f;
  kvrhost::CameraValues below;
  below.eye = KVRMathPoint(0, 0, -50);
  below.sight = KVRMathVector(0, 0, 1);
  below.up = KVRMathVector(0, 1, 0);
  KVRBaseUnknown_var camera;
  camera.Attach(static_cast<KVRI3DCamera*>(new kvrhost::Camera("Below", below)));
  f.capture->SetCamera(camera.get());
  f.view->Plane(PlaneOf(KVRMathVector(1, 0, 0), KVRMathVector(0, 1, 0)));
  f.Update();
  EXPECT_EQ(f.Code(), 2);
  // Mirrored about x = 0 the view's first axis turns over: seen from below, it reads as is.
  KVRMathTransformation mirror(KVRMathPlane(KVRMathPoint(0, 0, 0), KVRMathVector(1, 0, 0)));
  f.Update(&mirror);
  EXPECT_EQ(f.Code(), 1);
}

TEST(ModelCaptureServices, TheModelScaleWidensTheToleranceOnTheFirstAxis) {
  // The view plane turned 120 degrees about the sight.
  const double c = std::cos(2.0 * M_PI / 3.0), s = std::sin(2.0 * M_PI / 3.0);
  struct Case {
    std::optional<std::string> on, value;
    int code;
  };
  for (const Case& k : {Case{{}, {}, 4}, Case{"1", "1000", 1}, Case{{}, "1000", 4},
                        Case{"1", "not a number", 4}, Case{"1", "0.0001", 4}}) {
    CaptureFixture f;
    kvrhost::EnvScope& env = kvrhost::Session::Current()->Env();
    if (k.on)
      env.Set("ZKBBigScaleON", *k.on);
    if (k.value)
      env.Set("ZKBScaleValue", *k.value);
    f.capture->SetReferencePlane(PlaneOf(KVRMathVector(1, 0, 0), KVRMathVector(0, 1, 0)));
    f.view->Plane(PlaneOf(KVRMathVector(c, s, 0), KVRMathVector(-s, c, 0)));
    f.Update();
    EXPECT_EQ(f.Code(), k.code) << k.value.value_or("-");
    env.Unset("ZKBBigScaleON");
    env.Unset("ZKBScaleValue");
  }
}

TEST(ModelCaptureServices, AViewIsUpdatedOnceAndRedrawnOnlyWhenItsCodeChangesOrWasUnvalued) {
  CaptureFixture f;
  f.capture->SetReferencePlane(PlaneOf(KVRMathVector(1, 0, 0), KVRMathVector(0, 1, 0)));
  f.view->Plane(PlaneOf(KVRMathVector(1, 0, 0), KVRMathVector(0, 1, 0)));
  // Two annotations of the same view: one code write, both annotations redrawn once.
  EXPECT_EQ(f.Update(), S_OK);
  EXPECT_EQ(CallLog::Count("MirrorCode Face 1"), 1);
  EXPECT_EQ(Redraws(), 2);
  EXPECT_TRUE(f.view->GetDraftingViewObject()->IsValuated());
  // The same code again: nothing is written or redrawn.
  f.Update();
  EXPECT_EQ(CallLog::Count("MirrorCode Face 1"), 0);
  EXPECT_EQ(Redraws(), 0);
  // An unvalued context is redrawn even when its stored code is the new one.
  f.view->GetDraftingViewObject()->SetValuatedFlag(0);
  f.Update();
  EXPECT_EQ(CallLog::Count("MirrorCode Face 1"), 1);
  EXPECT_EQ(Redraws(), 2);
}

TEST(ModelCaptureServices, AnnotationsWithoutViewAndViewsWithoutDraftingViewAreSkipped) {
  CaptureFixture f;
  kvrhost::Annotation* alone = f.b.Text(f.set, "ALONE");
  f.capture->AddShown(alone);
  f.view->RemoveDraftingView();
  EXPECT_EQ(f.Update(), S_OK);
  EXPECT_EQ(Redraws(), 0);
}

} // namespace

TEST(ModelCaptureServices, ViewsMetAgainFurtherOnAreUpdatedOnce) {
  // A hundred views whose annotations come round in turn: each view met again after all the
  // others writes its code once and redraws its annotations once.
  kvrhost::ModelBuilder b;
  kvrhost::PartRef part = b.Part("Plate");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 5);
  constexpr int kViews = 100;
  std::vector<kvrhost::View*> views;
  for (int v = 0; v < kViews; ++v)
    views.push_back(b.View(set, "V" + std::to_string(v)));
  std::vector<kvrhost::Annotation*> shown;
  for (int round = 0; round < 2; ++round)
    for (kvrhost::View* view : views) {
      kvrhost::Annotation* text = b.Text(set, "T" + std::to_string(shown.size()));
      view->Add(text);
      shown.push_back(text);
    }
  kvrhost::Capture* capture = b.Capture(set, "Capture", shown);
  capture->SetReferencePlane(PlaneOf(KVRMathVector(1, 0, 0), KVRMathVector(0, 1, 0)));
  CallLog::Clear();
  KVRPathElement_var path = PathTo({AsObject(set), AsObject(capture)});
  EXPECT_EQ(NewServices()->UpdateCapture(path.get(), nullptr), S_OK);
  int writes = 0;
  for (const std::string& entry : CallLog::Entries())
    writes += entry.rfind("MirrorCode ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(writes, kViews);
  for (int v = 0; v < kViews; v += 33)
    EXPECT_EQ(CallLog::Count("MirrorCode V" + std::to_string(v) + " 1"), 1) << v;
  EXPECT_EQ(Redraws(), 2 * kViews);
}
