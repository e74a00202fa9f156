// An annotation view of a set, listing the annotations it shows. An extraction view
// ("KVRTPSExtractionView") also holds other views and is attached to an object; only it answers
// KVRITPSExtractionView.
#pragma once

#include "drafting/DraftingView.h"
#include "drafting/KVRIDftCheckableObject.h"
#include "om/KVRBaseUnknown_WR.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/KVRITPSExtractionView.h"
#include "tolerancing/KVRITPSView.h"

namespace kvrhost {

class KVR_EXPORT View : public Annotation,
                        public KVRITPSView,
                        public KVRIDftCheckableObject,
                        public KVRITPSExtractionView {
  KVR_DECLARE_CLASS(View, Annotation, KVRITPSView, KVRIDftCheckableObject, KVRITPSExtractionView)
public:
  static constexpr const char* kExtractionLateType = "KVRTPSExtractionView";

  explicit View(const std::string& iName, const std::string& iLateType = "KVRTPSView");

  void Add(Annotation* iAnnotation);
  bool Shows(Annotation* iAnnotation) const;
  // How many times the view was checked.
  int CheckCount() const { return _checks; }
  // Extraction views: the views they hold and the object they are attached to (not held).
  void AddHeldView(View* iView);
  void SetAttachedObject(KVRBaseUnknown* iObject) { _attached = iObject; }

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

private:
  KVRBaseUnknown_var _draftingView;
  std::vector<KVRBaseUnknown_WR> _annotations;
  std::vector<KVRBaseUnknown_WR> _heldViews;
  KVRBaseUnknown_WR _attached;
  int _checks = 0;
};

} // namespace kvrhost
