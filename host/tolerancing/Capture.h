// An annotation capture of a set.
#pragma once

#include "drafting/KVRIDftCheckableObject.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/KVRITPSCaptureState.h"

namespace kvrhost {

class KVR_EXPORT Capture : public Annotation,
                           public KVRITPSCaptureState,
                           public KVRIDftCheckableObject {
  KVR_DECLARE_CLASS(Capture, Annotation, KVRITPSCaptureState, KVRIDftCheckableObject)
public:
  explicit Capture(const std::string& iName);

  void SetCurrent(bool iCurrent) { _current = iCurrent; }
  int CheckCount() const { return _checks; }

  HRESULT GetSet(KVRITPSSet** oSet) override { return Annotation::GetSet(oSet); }
  HRESULT IsCurrent(KVRBoolean* oCurrent) override;
  HRESULT Check() override;

private:
  bool _current = false;
  int _checks = 0;
};

} // namespace kvrhost
