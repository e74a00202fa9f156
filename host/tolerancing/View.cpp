/*
 * Builds an annotation view together with its drafting view and lists what the view shows or
 * holds. Annotations, held views and the attached object sit behind weak references, so each is
 * tested for life before use and a dead one drops out of the answers. The drafting view and the
 * delegated object are owned instead. The list calls return a new list, empty when nothing is left
 * alive.
 */
#include "tolerancing/View.h"

#include "feature/HandOut.h"
#include "math/KVRMathTransformation.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

View::View(const std::string& iName, const std::string& iLateType) : Annotation(iLateType, iName) {
  // Every view inherits the extraction interface in C++, so the late type decides here whether it
  // may be answered.
  if (iLateType != kExtractionLateType)
    Withhold(KVRITPSExtractionView::ClassIID);
  auto* draftingView = new DraftingView;
  draftingView->SetName(iName);
  _draftingView.Attach(draftingView);
  double identity[12];
  KVRMathTransformation().GetCoef(identity);
  Attributes().Set(kTransformationAttribute, AttributeType::DoubleList,
                   std::vector<double>(identity, identity + 12));
  SetVersion(10, 0);
}

void View::SetVersion(int iRelease, int iLevel) {
  Attributes().Set(kReleaseAttribute, AttributeType::Integer, iRelease);
  Attributes().Set(kLevelAttribute, AttributeType::Integer, iLevel);
}

View& View::Plane(const KVRMathPlane& iPlane) {
  if (DraftingView* draftingView = GetDraftingViewObject())
    draftingView->SetPlane(iPlane);
  return *this;
}

HRESULT View::GetDelegatedObject(KVRBaseUnknown** oObject) {
  if (!oObject)
    return E_INVALIDARG;
  *oObject = nullptr;
  // Having no delegated object is a normal state: the caller gets S_OK with null and must test the
  // pointer, whereas GetDraftingView fails once its view is removed.
  return _delegated ? HandOutHeld(_delegated.get(), oObject) : S_OK;
}

DraftingView* View::GetDraftingViewObject() const {
  return dynamic_cast<DraftingView*>(_draftingView.get());
}

HRESULT View::GetDraftingView(KVRBaseUnknown** oView) {
  if (!oView)
    return E_INVALIDARG;
  *oView = _draftingView.get();
  if (!*oView)
    return E_FAIL;
  (*oView)->AddRef();
  return S_OK;
}

void View::Add(Annotation* iAnnotation) {
  if (!iAnnotation)
    return;
  // Nothing checks for duplicates, so an annotation added twice is listed twice.
  _annotations.emplace_back(static_cast<KVRBaseUnknown*>(iAnnotation), iAnnotation);
  // The cast goes through Annotation because the class has several interface bases, which would
  // make a direct conversion to KVRBaseUnknown ambiguous.
  iAnnotation->SetShowingView(static_cast<KVRBaseUnknown*>(static_cast<Annotation*>(this)));
}

bool View::Shows(Annotation* iAnnotation) const {
  // A dead entry reads as null and is skipped, so neither a null argument nor a new object at a
  // reused address matches it.
  for (const auto& [annotation, object] : _annotations)
    if (annotation.Get() && annotation.Get() == static_cast<KVRBaseUnknown*>(iAnnotation))
      return true;
  return false;
}

HRESULT View::GetAnnotations(KVRITPSList** oList) {
  HRESULT hr = KVRCreateKVRITPSList(oList);
  if (FAILED(hr))
    return hr;
  for (const auto& [annotation, object] : _annotations)
    if (annotation.Get() && !object->IsNull())
      (*oList)->Append(object);
  return S_OK;
}

HRESULT View::Check() {
  ++_checks;
  return S_OK;
}

void View::AddHeldView(View* iView) {
  if (iView)
    _heldViews.emplace_back(static_cast<KVRBaseUnknown*>(static_cast<Annotation*>(iView)));
}

HRESULT View::GetHeldViews(KVRITPSList** oViews) {
  HRESULT hr = KVRCreateKVRITPSList(oViews);
  if (FAILED(hr))
    return hr;
  for (const KVRBaseUnknown_WR& view : _heldViews)
    if (auto* held = dynamic_cast<View*>(view.Get()); held && !held->IsNull())
      (*oViews)->Append(static_cast<Annotation*>(held));
  return S_OK;
}

HRESULT View::GetExtractionKind(int* oKind) {
  if (!oKind)
    return E_INVALIDARG;
  *oKind = 1;
  return S_OK;
}

HRESULT View::GetAttachedObject(KVRBaseUnknown** oObject) {
  return HandOutHeld(_attached.Get(), oObject);
}

} // namespace kvrhost

using kvrhost::View;
KVR_IMPLEMENT_CLASS(View, Implementation, "KVRTPSView")
