#include "visu/KVRTPSModelCaptureServicesImpl.h"

#include "common/KVRAssertionReport.h"
#include "common/KVRViewCode.h"
#include "drafting/KVRIDft3DViewContext.h"
#include "drafting/KVRIGenerativeViewPlane.h"
#include "math/KVRMathTransformation.h"
#include "math/KVRTolerance.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRRegistration.h"
#include "system/KVRGetEnv.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPSCaptureState.h"
#include "tolerancing/KVRITPSDraftingLink.h"
#include "tolerancing/KVRITPSList.h"
#include "tolerancing/KVRITPSViewList.h"
#include "vis/KVR3DViewpoint.h"
#include "vis/KVRPathElement.h"
#include "visu/KVRIQDM3DCameraServices.h"
#include "visu/KVRITPSVisuUpdate.h"

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <vector>

namespace {

constexpr const char* kSource = "KVRTPSModelCaptureServicesImpl";
constexpr int kCameraServices = 64;

KVRMathVector Unit(const KVRMathVector& iVector) {
  const double norm = iVector.Norm();
  if (norm == 0.0)
    return KVRMathVector(1, 0, 0);
  return (1.0 / norm) * iVector;
}

KVRMathPoint PointOf(const double iValue[3]) {
  return KVRMathPoint(iValue[0], iValue[1], iValue[2]);
}

KVRMathVector VectorOf(const double iValue[3]) {
  return KVRMathVector(iValue[0], iValue[1], iValue[2]);
}

// The scale of the model: the number in "ZKBScaleValue" when both big-scale variables are set
// and it is not below the platform's resolution, 1.0 otherwise.
double ModelScale() {
  const char* on = KVRGetEnv("ZKBBigScaleON");
  const char* value = KVRGetEnv("ZKBScaleValue");
  if (!on || !value)
    return 1.0;
  const double scale = std::strtod(value, nullptr);
  if (!(scale >= KVRGetDefaultTolerance().GetResolution()))
    return 1.0;
  return scale;
}

// How the view's plane, with directions a and b as seen in the viewpoint's frame, shows on
// screen: 1 as is, 2 turned over both ways, 3 turned over vertically, 4 horizontally.
int OrientationCode(const KVRMathVector& iA, const KVRMathVector& iB, double iTolerance) {
  const double det = iA.GetX() * iB.GetY() - iB.GetX() * iA.GetY();
  if (det >= 0)
    return iA.GetX() < -iTolerance ? 4 : 1;
  return iA.GetX() >= -iTolerance ? 3 : 2;
}

// The axes of a viewpoint's frame: a direction's components in that frame.
struct ViewpointAxes {
  KVRMathVector u{1, 0, 0}, v{1, 0, 0}, w{1, 0, 0};
  KVRMathVector Of(const KVRMathVector& iDirection) const {
    return KVRMathVector(u * iDirection, v * iDirection, w * iDirection);
  }
};

// The views met so far, by address: an open-addressed table, kept at most half full. A large
// capture meets a view for every ten annotations or so; a table of nodes would cost a fresh
// allocation for each, and a walk over them all when it goes.
class MetViews {
public:
  // True when the view was not met before (it is then recorded).
  bool Insert(KVRBaseUnknown* iView) {
    if (2 * (_count + 1) > _slots.size())
      Grow();
    std::size_t slot = SlotOf(iView);
    for (; _slots[slot]; slot = (slot + 1) & (_slots.size() - 1))
      if (_slots[slot] == iView)
        return false;
    _slots[slot] = iView;
    ++_count;
    return true;
  }

private:
  std::size_t SlotOf(KVRBaseUnknown* iView) const {
    // Objects lie at least 16 bytes apart: the low bits say nothing; a multiplicative mix
    // spreads the others.
    const std::uint64_t mixed =
        (reinterpret_cast<std::uintptr_t>(iView) >> 4) * UINT64_C(0x9E3779B97F4A7C15);
    return static_cast<std::size_t>(mixed >> 32) & (_slots.size() - 1);
  }
  void Grow() {
    std::vector<KVRBaseUnknown*> old(_slots.empty() ? 64 : 2 * _slots.size(), nullptr);
    old.swap(_slots);
    for (KVRBaseUnknown* view : old)
      if (view) {
        std::size_t slot = SlotOf(view);
        while (_slots[slot])
          slot = (slot + 1) & (_slots.size() - 1);
        _slots[slot] = view;
      }
  }
  std::vector<KVRBaseUnknown*> _slots;
  std::size_t _count = 0;
};

// Gives the view the code of its plane as the viewpoint sees it; a view whose code changes, or
// that had none, redraws its annotations.
void UpdateViewOrientation(KVRITPSView* iView, const ViewpointAxes& iAxes,
                           const KVRMathTransformation* iTransformation, double iTolerance) {
  KVRBaseUnknown_var draftingView;
  if (FAILED(iView->GetDraftingView(draftingView.OutTyped())) || !draftingView)
    return;
  KVRIGenerSpec_var generative(draftingView);
  KVRIDft3DViewContext_var context(draftingView);
  KVRMathPlane plane;
  if (!generative || !context || FAILED(generative->GetPlane(plane)))
    return;
  KVRMathVector first, second;
  plane.GetDirections(first, second);
  if (iTransformation) {
    first = iTransformation->Apply(first);
    second = iTransformation->Apply(second);
  }
  const int code = OrientationCode(iAxes.Of(first), iAxes.Of(second), iTolerance);
  KVRSetViewCode(context.get(), iView, code);
}

} // namespace

KVRTPSModelCaptureServicesImpl::KVRTPSModelCaptureServicesImpl() = default;

KVRTPSModelCaptureServicesImpl::~KVRTPSModelCaptureServicesImpl() {
  _transformation = nullptr;
}

HRESULT KVRTPSModelCaptureServicesImpl::UpdateCapture(KVRPathElement* iPath,
                                                      KVRMathTransformation* iTransformation) {
  if (!iPath) {
    KVR_ASSERT_REPORT_AT(KVRAssertTagPointer, "", kSource, 119);
    return E_UNEXPECTED;
  }
  KVRITPSCaptureState_var capture(iPath->Search(KVRITPSCaptureState::ClassIID));
  if (!capture) {
    KVR_ASSERT_REPORT_AT(KVRAssertTagPointer, "", kSource, 123);
    return E_UNEXPECTED;
  }
  _transformation = iTransformation;
  KVR3DViewpoint viewpoint;
  BuildViewpoint(capture.get(), viewpoint);
  const HRESULT result = UpdateViewsOrientation(capture.get(), viewpoint);
  _transformation = nullptr;
  return result;
}

void KVRTPSModelCaptureServicesImpl::BuildViewpoint(KVRITPSCaptureState* iCapture,
                                                    KVR3DViewpoint& ioViewpoint) {
  KVRBaseUnknown_var camera;
  iCapture->GetCamera(camera.OutTyped());
  if (!camera) {
    KVRMathPlane plane;
    if (FAILED(iCapture->GetReferencePlane(plane)))
      return;
    if (_transformation)
      plane = *_transformation * plane;
    ioViewpoint.Set(KVRMathPoint(0, 0, 0), Unit(-1.0 * plane.GetNormal()),
                    plane.GetSecondDirection());
    return;
  }
  KVRIQDM3DCameraServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(kCameraServices, services.Out())) || !services) {
    KVR_ASSERT_REPORT_AT(KVRAssertTagPointer, "", kSource, 156);
    return;
  }
  services->SetCamera(camera);
  double values[4][3];
  services->GetOrigin(values[0]);
  services->GetTarget(values[1]);
  services->GetSightDirection(values[2]);
  services->GetUpDirection(values[3]);
  const double angle = services->GetAngle();
  const double zoom = services->GetZoom();
  KVRMathPoint eye = PointOf(values[0]);
  KVRMathPoint target = PointOf(values[1]);
  KVRMathVector sight = VectorOf(values[2]);
  KVRMathVector up = VectorOf(values[3]);
  if (_transformation) {
    eye = _transformation->Apply(eye);
    target = _transformation->Apply(target);
    sight = Unit(_transformation->Apply(sight));
    up = Unit(_transformation->Apply(up));
  }
  ioViewpoint.Set(eye, sight, up);
  ioViewpoint.SetTarget(target);
  ioViewpoint.SetZoom(zoom);
  ioViewpoint.SetAngle(angle);
}

HRESULT KVRTPSModelCaptureServicesImpl::UpdateViewsOrientation(KVRITPSCaptureState* iCapture,
                                                               const KVR3DViewpoint& iViewpoint) {
  if (!iCapture) {
    KVR_ASSERT_REPORT_AT(KVRAssertTagPointer, "", kSource, 226);
    return E_UNEXPECTED;
  }
  ViewpointAxes axes;
  KVRMathPoint origin;
  iViewpoint.GetMatrix().GetComponents(axes.u, axes.v, axes.w, origin);

  // The distinct views of the capture's annotations, in the order first met, each updated as
  // soon as it is met: a view shows annotations that stand next to each other in the capture,
  // so its redraw reads them while the walk has them at hand, and a large capture is read once
  // rather than once to find the views and again to redraw them. The list holds each view met
  // until the end, so that no address in the set of those met can come back as another view.
  KVRITPSViewList_var views;
  if (FAILED(KVRCreateKVRITPSViewList(views.OutTyped())) || !views)
    return E_FAIL;
  const double tolerance = 0.001 * ModelScale();
  MetViews met;
  // Mostly the view of the annotation before: then there is nothing to look up.
  KVRBaseUnknown* last = nullptr;
  KVRITPSList_var annotations;
  if (FAILED(iCapture->GetAnnotations(annotations.OutTyped())) || !annotations)
    return S_OK;
  // A list that is ours alone is emptied as it is walked: each entry's reference goes while
  // its annotation is at hand, rather than in one more sweep of a large capture at the end.
  const bool consumed = annotations->RefCount() == 1;
  for (int i = 0, count = annotations->Size(); i < count; ++i) {
    KVRITPSDraftingLink_var link = annotations->At(consumed ? 0 : i);
    if (consumed)
      annotations->Remove(0);
    KVRITPSView_var view;
    if (!link || FAILED(link->GetView(view.OutTyped())) || !view)
      continue;
    KVRBaseUnknown* impl = view->GetImpl();
    if (impl == last)
      continue;
    last = impl;
    if (!met.Insert(impl))
      continue;
    views->Append(view.get());
    UpdateViewOrientation(view, axes, _transformation, tolerance);
  }
  return S_OK;
}

// The class factory: a new service.
class TIEKVRICreateInstanceKVRTPSModelCaptureServicesImpl
    : public KVRTie<KVRICreateInstance, KVRTPSModelCaptureServicesImpl> {
public:
  using KVRTie::KVRTie;
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_FAIL;
    *oPPV = static_cast<KVRBaseUnknown*>(new KVRTPSModelCaptureServicesImpl);
    return S_OK;
  }
};

KVR_IMPLEMENT_CLASS(KVRTPSModelCaptureServicesImpl, Implementation,
                    "KVRTPSModelCaptureServicesImpl")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSModelCaptureServicesImpl,
                        TIEKVRICreateInstanceKVRTPSModelCaptureServicesImpl)
KVR_BOA_ENTRY(KVRIQDMModelCaptureServices, KVRTPSModelCaptureServicesImpl)
