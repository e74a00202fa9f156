// The camera services component: defaults without camera, the null-camera report, the
// editor's placement of points and directions, the switch that turns that placement off, and
// feature cameras that answer their own values.
#include "fixture/CallLog.h"
#include "fixture/Session.h"
#include "math/KVRMathTransformation.h"
#include "om/KVRInstantiateComponent.h"
#include "system/KVRSysLog.h"
#include "tolerancing/KVRComponentTables.h"
#include "vis/Camera.h"
#include "visu/KVRIQDM3DCameraServices.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

using kvrhost::CameraValues;

struct Triple {
  double x, y, z;
};

// The getters fill their array and return nothing, so the array is the only evidence of what they
// did. Taking the getter as a member pointer lets one helper serve the plain and the feature
// variants.
Triple Read(void (KVRIQDM3DCameraServices::*iGetter)(double[3]), KVRIQDM3DCameraServices* iS) {
  // Starting from -7, a value no test expects, makes a getter that writes nothing fail the
  // comparison; starting from zeros would let it pass for the default origin.
  double value[3] = {-7, -7, -7};
  (iS->*iGetter)(value);
  return {value[0], value[1], value[2]};
}

// The tolerance is absolute and applies to each component, since normalised and placed values go
// through floating-point arithmetic. iWhat names the getter, because a failure is reported from
// inside this helper and not from the calling line.
void ExpectNear(const Triple& iActual, const Triple& iExpected, const char* iWhat) {
  EXPECT_NEAR(iActual.x, iExpected.x, 1e-12) << iWhat;
  EXPECT_NEAR(iActual.y, iExpected.y, 1e-12) << iWhat;
  EXPECT_NEAR(iActual.z, iExpected.z, 1e-12) << iWhat;
}

// Creates the component by its number, 64; the last test of this file makes it by class name
// instead. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
// value, so after a failure the handle may come back empty.
KVRIQDM3DCameraServices_var NewServices() {
  KVRIQDM3DCameraServices_var services;
  EXPECT_SUCCEEDED_HR(KVRQDMInstantiateComponent(64, services.Out()));
  return services;
}

KVRBaseUnknown_var NewCamera(const CameraValues& iValues, const char* iName = "Camera") {
  KVRBaseUnknown_var camera;
  camera.Attach(static_cast<KVRI3DCamera*>(new kvrhost::Camera(iName, iValues)));
  return camera;
}

// Angle 30 and zoom 2 differ from the defaults 13.5 and 1.0, and no point lies at the origin, so
// reading this camera cannot be mistaken for falling back to a default. The sight is the unit
// direction from eye to target, from z = 100 down to z = 10.
CameraValues Beta() {
  CameraValues values;
  values.eye = KVRMathPoint(30, 20, 100);
  values.target = KVRMathPoint(30, 20, 10);
  values.sight = KVRMathVector(0, 0, -1);
  values.up = KVRMathVector(0, 1, 0);
  values.angle = 30;
  values.zoom = 2;
  return values;
}

// The default up direction is (1, 0, 1) brought to unit length: each non-zero component is about
// 0.7071, and the squares add up as 0.5 + 0.5 = 1.
const double kHalf = 1.0 / std::sqrt(2.0);

TEST(CameraServices, WithoutCameraEveryGetterAnswersItsDefaultAndSettersDoNothing) {
  KVRIQDM3DCameraServices_var services = NewServices();
  ASSERT_TRUE(services);
  KVRIQDM3DCameraServices* s = services.get();
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetOrigin, s), {0, 0, 0}, "origin");
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetSightDirection, s), {1, 0, 0}, "sight");
  // The default up is not perpendicular to the default sight (1, 0, 0), and it differs from the
  // feature camera's default up below. The two defaults are separate values and cannot be merged.
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetUpDirection, s), {kHalf, 0, kHalf}, "up");
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetTarget, s), {0, 0, 0}, "target");
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetFeatureOrigin, s), {0, 0, 0}, "feature origin");
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetFeatureTarget, s), {0, 0, 0}, "feature target");
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetFeatureSightDirection, s), {1, 0, 0}, "f sight");
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetFeatureUpDirection, s), {1, 0, 0}, "f up");
  EXPECT_EQ(s->IsFeatureCameraActive(), 0);
  EXPECT_EQ(s->GetAngle(), 13.5);
  EXPECT_EQ(s->GetZoom(), 1.0);
  const double point[3] = {1, 2, 3};
  // The getters hide a missing camera behind defaults, but the setters must report it. A point, a
  // scalar and the option are tried.
  EXPECT_FAILED_HR(s->SetOrigin(point));
  EXPECT_FAILED_HR(s->SetAngle(10));
  EXPECT_FAILED_HR(s->SetCameraOption(2));
}

TEST(CameraServices, ANullCameraIsReportedAndLeavesTheServiceWithoutCamera) {
  struct Case {
    bool editor;
    const char* line;
  };
  // The log right-aligns the number in four columns, hence one blank before 125 and two before 95.
  // The blanks are part of the searched text, and the numbers tell the two entry points apart.
  for (const Case& c : {Case{false, " 125]"}, Case{true, "  95]"}}) {
    KVRIQDM3DCameraServices_var services = NewServices();
    ASSERT_SUCCEEDED_HR(services->SetCamera(NewCamera(Beta())));
    // Cleared after the first camera is adopted, so that the single entry expected below can only
    // come from the null camera.
    kvrhost::ClearLog();
    const HRESULT result = c.editor ? services->SetCameraInEditorContext(KVRBaseUnknown_var())
                                    : services->SetCamera(KVRBaseUnknown_var());
    EXPECT_EQ(result, E_UNEXPECTED);
    // An ASSERT, because back() on an empty list would be undefined.
    ASSERT_EQ(kvrhost::LogEntries().size(), 1u);
    const std::string& text = kvrhost::LogEntries().back().text;
    EXPECT_NE(text.find("ON POINTER : NULL handler"), std::string::npos) << text;
    EXPECT_NE(text.find("KVRQDM3DCameraServicesImpl:" + std::string(c.line)), std::string::npos)
        << text;
    // The camera adopted before is gone.
    EXPECT_EQ(services->GetAngle(), 13.5);
    ExpectNear(Read(&KVRIQDM3DCameraServices::GetOrigin, services.get()), {0, 0, 0}, "origin");
  }
}

TEST(CameraServices, TheEditorPlacementMovesPointsAndKeepsDirectionsUnit) {
  // A placement that doubles lengths and shifts by 10 along x.
  kvrhost::Session::Current()->CurrentEditor().SetTransformation(KVRMathTransformation(
      KVRMath3x3Matrix(KVRMathVector(2, 0, 0), KVRMathVector(0, 2, 0), KVRMathVector(0, 0, 2)),
      KVRMathVector(10, 0, 0)));
  KVRIQDM3DCameraServices_var services = NewServices();
  ASSERT_SUCCEEDED_HR(services->SetCameraInEditorContext(NewCamera(Beta())));
  KVRIQDM3DCameraServices* s = services.get();
  // Points take the full placement: the eye (30, 20, 100) doubles to (60, 40, 200) and shifts to
  // (70, 40, 200), and the target's z goes from 10 to 20.
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetOrigin, s), {70, 40, 200}, "origin");
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetTarget, s), {70, 40, 20}, "target");
  // Directions are not shifted and lose the scale again: (0, 0, -1) becomes (0, 0, -2) under the
  // matrix and is then brought back to length 1. Angle and zoom are not placed at all.
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetSightDirection, s), {0, 0, -1}, "sight");
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetUpDirection, s), {0, 1, 0}, "up");
  EXPECT_EQ(s->GetAngle(), 30);
  EXPECT_EQ(s->GetZoom(), 2);

  // SetCamera ignores the editor; the display-capture switch makes the editor variant do so.
  ASSERT_SUCCEEDED_HR(services->SetCamera(NewCamera(Beta())));
  // The editor still holds its transformation here, so this also shows that SetCamera drops the
  // placement left by the earlier editor call.
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetOrigin, s), {30, 20, 100}, "identity");
  // The same service has already run the editor call with the switch unset. The result expected
  // below therefore needs the switch to be looked up again at the next call, not remembered from
  // the first.
  kvrhost::Session::Current()->Env().Set("KVR_QDM_P58_DISPLAY_CAPTURE", "1");
  ASSERT_SUCCEEDED_HR(services->SetCameraInEditorContext(NewCamera(Beta())));
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetOrigin, s), {30, 20, 100}, "switch");
}

TEST(CameraServices, AZeroDirectionBecomesTheFirstAxis) {
  CameraValues values = Beta();
  values.up = KVRMathVector(0, 0, 0);
  // Length 4 shows that directions are normalised even without an editor placement: (0, 0, -4)
  // divided by 4 gives (0, 0, -1). The zero vector above has no length to divide by, hence the
  // fixed axis.
  values.sight = KVRMathVector(0, 0, -4);
  KVRIQDM3DCameraServices_var services = NewServices();
  ASSERT_SUCCEEDED_HR(services->SetCamera(NewCamera(values)));
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetUpDirection, services.get()), {1, 0, 0}, "up");
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetSightDirection, services.get()), {0, 0, -1},
             "sight");
}

TEST(CameraServices, AFeatureCameraAnswersItsOwnValuesOnlyWhileItsFlagIsSet) {
  CameraValues own;
  own.eye = KVRMathPoint(30, -100, 5);
  own.target = KVRMathPoint(30, 0, 5);
  // Length 2 on purpose: an active feature camera's sight comes back as (0, 2, 0), neither
  // normalised nor placed, unlike that of an ordinary camera.
  own.sight = KVRMathVector(0, 2, 0);
  own.up = KVRMathVector(0, 0, 1);
  // The camera carries two sets of values: its own, answered while the flag is 1, and Beta's,
  // answered as those of an ordinary camera once it is 0. The raw pointer is kept so that the flag
  // can be changed later.
  auto* feature = new kvrhost::FeatureCamera("Gamma", 1, own, Beta());
  KVRBaseUnknown_var camera;
  camera.Attach(static_cast<KVRI3DCamera*>(feature));
  kvrhost::Session::Current()->CurrentEditor().SetTransformation(
      KVRMathTransformation(KVRMathVector(10, 0, 0)));
  KVRIQDM3DCameraServices_var services = NewServices();
  ASSERT_SUCCEEDED_HR(services->SetCameraInEditorContext(camera));
  KVRIQDM3DCameraServices* s = services.get();
  EXPECT_EQ(s->IsFeatureCameraActive(), 1);
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetOrigin, s), {30, -100, 5}, "own eye, not placed");
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetSightDirection, s), {0, 2, 0}, "own sight");

  // The flag changes on the camera after the service has adopted it, and SetCamera is not called
  // again. The service must therefore ask for the flag at each read and not keep the value found
  // at adoption.
  feature->SetFeatureFlag(0);
  EXPECT_EQ(s->IsFeatureCameraActive(), 0);
  // Beta's eye is now answered and the editor's shift applies again: 30 + 10 = 40 along x.
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetOrigin, s), {40, 20, 100}, "placed eye");
  // The feature getters answer the own values whatever the flag.
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetFeatureOrigin, s), {30, -100, 5}, "f eye");
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetFeatureTarget, s), {30, 0, 5}, "f target");
  ExpectNear(Read(&KVRIQDM3DCameraServices::GetFeatureUpDirection, s), {0, 0, 1}, "f up");
}

TEST(CameraServices, SettersPassTheValuesToTheCameraUnchanged) {
  auto* raw = new kvrhost::Camera("Beta camera", Beta());
  KVRBaseUnknown_var camera;
  camera.Attach(static_cast<KVRI3DCamera*>(raw));
  // The shift by 10 is there to be ignored: only the getters apply the placement, so a point set
  // through the service is stored in the camera's own coordinates.
  kvrhost::Session::Current()->CurrentEditor().SetTransformation(
      KVRMathTransformation(KVRMathVector(10, 0, 0)));
  KVRIQDM3DCameraServices_var services = NewServices();
  ASSERT_SUCCEEDED_HR(services->SetCameraInEditorContext(camera));
  const double point[3] = {1, 2, 3};
  // Length 5 would show up as 1 if the setters normalised directions as the getters do.
  const double vector[3] = {0, 0, 5};
  EXPECT_SUCCEEDED_HR(services->SetOrigin(point));
  EXPECT_SUCCEEDED_HR(services->SetTarget(point));
  EXPECT_SUCCEEDED_HR(services->SetSightDirection(vector));
  EXPECT_SUCCEEDED_HR(services->SetUpDirection(vector));
  EXPECT_SUCCEEDED_HR(services->SetAngle(12));
  EXPECT_SUCCEEDED_HR(services->SetZoom(3));
  EXPECT_SUCCEEDED_HR(services->SetCameraOption(4));
  // The camera itself is read, since the service's getters would place and normalise the values.
  // The x of the eye is the component the shift would have altered.
  EXPECT_EQ(raw->Values().eye.GetX(), 1);
  EXPECT_EQ(raw->Values().target.GetZ(), 3);
  EXPECT_EQ(raw->Values().sight.GetZ(), 5);
  EXPECT_EQ(raw->Values().up.GetZ(), 5);
  EXPECT_EQ(raw->Values().angle, 12);
  EXPECT_EQ(raw->Values().zoom, 3);
  // The option is observed through the call log, whose entry carries the camera's name and the
  // value passed.
  EXPECT_EQ(kvrhost::CallLog::Count("CameraOption Beta camera 4"), 1);
}

TEST(CameraServices, TheComponentIsAlsoMadeByItsClassName) {
  KVRIQDM3DCameraServices_var services;
  ASSERT_SUCCEEDED_HR(KVRInstantiateComponent("KVRQDM3DCameraServicesImpl",
                                              KVRIQDM3DCameraServices::ClassIID, services.Out()));
  ASSERT_TRUE(services);
  // The default zoom shows that a component made this way also starts without a camera.
  EXPECT_EQ(services->GetZoom(), 1.0);
}

} // namespace
