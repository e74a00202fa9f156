// An annotation capture of a set.
#pragma once

#include "drafting/KVRIDftCheckableObject.h"
#include "math/KVRMathPlane.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/KVRITPSCaptureState.h"

#include <optional>
#include <utility>
#include <vector>

namespace kvrhost {

class KVR_EXPORT Capture : public Annotation,
                           public KVRITPSCaptureState,
                           public KVRIDftCheckableObject {
  KVR_DECLARE_CLASS(Capture, Annotation, KVRITPSCaptureState, KVRIDftCheckableObject)
public:
  explicit Capture(const std::string& iName);

  void SetCurrent(bool iCurrent) { _current = iCurrent; }
  int CheckCount() const { return _checks; }
  // The capture's camera (held) and the plane of its reference object.
  void SetCamera(KVRBaseUnknown* iCamera);
  void SetReferencePlane(std::optional<KVRMathPlane> iPlane) { _referencePlane = iPlane; }
  void AddShown(Annotation* iAnnotation);

  HRESULT GetSet(KVRITPSSet** oSet) override { return Annotation::GetSet(oSet); }
  HRESULT IsCurrent(KVRBoolean* oCurrent) override;
  HRESULT GetCamera(KVRBaseUnknown** oCamera) override;
  HRESULT GetReferencePlane(KVRMathPlane& oPlane) override;
  HRESULT GetAnnotations(KVRITPSList** oList) override;
  HRESULT Check() override;

private:
  KVRBaseUnknown_var _camera;
  std::optional<KVRMathPlane> _referencePlane;
  // Held, as the capture's content: a deleted annotation refuses every query and is left out.
  std::vector<std::pair<KVRBaseUnknown_var, Annotation*>> _shown;
  bool _current = false;
  int _checks = 0;
};

} // namespace kvrhost
