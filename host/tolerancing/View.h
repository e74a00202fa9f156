// An annotation view of a set, listing the annotations it shows. An extraction view
// ("KVRTPSExtractionView") also holds other views and is attached to an object; only it answers
// KVRITPSExtractionView.
#pragma once

#include "drafting/DraftingView.h"
#include "drafting/KVRIDftCheckableObject.h"
#include "om/KVRBaseUnknown_WR.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/KVRIQDMView.h"
#include "tolerancing/KVRITPSExtractionView.h"
#include "tolerancing/KVRITPSView.h"

namespace kvrhost {

class KVR_EXPORT View : public Annotation,
                        public KVRITPSView,
                        public KVRIDftCheckableObject,
                        public KVRITPSExtractionView,
                        public KVRIQDMView {
  KVR_DECLARE_CLASS(View, Annotation, KVRITPSView, KVRIDftCheckableObject, KVRITPSExtractionView,
                    KVRIQDMView)
public:
  static constexpr const char* kExtractionLateType = "KVRTPSExtractionView";
  // The transformation that follows the view's TTRS: twelve reals, valued with the identity's
  // coefficients when the view is made.
  static constexpr const char* kTransformationAttribute = "ViewTransf";
  // The TTRS modeler's version the view was made in: release and level, 10 and 0 (ours) when
  // made.
  static constexpr const char* kReleaseAttribute = "TTRSVersionRelease";
  static constexpr const char* kLevelAttribute = "TTRSVersionLevel";

  explicit View(const std::string& iName, const std::string& iLateType = "KVRTPSView");

  void Add(Annotation* iAnnotation);
  bool Shows(Annotation* iAnnotation) const;
  // How many times the view was checked.
  int CheckCount() const { return _checks; }
  // Extraction views: the views they hold and the object they are attached to (not held).
  void AddHeldView(View* iView);
  void SetAttachedObject(KVRBaseUnknown* iObject) { _attached = iObject; }
  // The plane of the view's drafting view.
  View& Plane(const KVRMathPlane& iPlane);
  // The object the view's 2D layout is delegated to (held).
  void SetDelegatedObject(KVRBaseUnknown* iObject) { _delegated = MakeBaseUnknownVar(iObject); }
  void SetVersion(int iRelease, int iLevel);

  HRESULT GetSet(KVRITPSSet** oSet) override { return Annotation::GetSet(oSet); }
  HRESULT GetAnnotations(KVRITPSList** oList) override;
  HRESULT GetDraftingView(KVRBaseUnknown** oView) override;
  HRESULT Check() override;

  // The drafting view, made with the view (plane z = 0); null once removed.
  DraftingView* GetDraftingViewObject() const;
  void RemoveDraftingView() { _draftingView = nullptr; }

  // KVRITPSExtractionView
  HRESULT GetHeldViews(KVRITPSList** oViews) override;
  HRESULT GetExtractionKind(int* oKind) override;
  HRESULT GetAttachedObject(KVRBaseUnknown** oObject) override;

  // KVRIQDMView
  HRESULT QDMViewReserved1() override { return E_NOTIMPL; }
  HRESULT QDMViewReserved2() override { return E_NOTIMPL; }
  HRESULT QDMViewReserved3() override { return E_NOTIMPL; }
  HRESULT QDMViewReserved4() override { return E_NOTIMPL; }
  HRESULT QDMViewReserved5() override { return E_NOTIMPL; }
  HRESULT QDMViewReserved6() override { return E_NOTIMPL; }
  HRESULT QDMViewReserved7() override { return E_NOTIMPL; }
  HRESULT QDMViewReserved8() override { return E_NOTIMPL; }
  HRESULT GetDelegatedObject(KVRBaseUnknown** oObject) override;
  HRESULT QDMViewReserved10() override { return E_NOTIMPL; }

private:
  KVRBaseUnknown_var _delegated;
  KVRBaseUnknown_var _draftingView;
  // The annotations shown, not held: each beside its object, read while the weak reference
  // says it is alive, so that listing a large view casts nothing.
  std::vector<std::pair<KVRBaseUnknown_WR, Annotation*>> _annotations;
  std::vector<KVRBaseUnknown_WR> _heldViews;
  KVRBaseUnknown_WR _attached;
  int _checks = 0;
};

} // namespace kvrhost
