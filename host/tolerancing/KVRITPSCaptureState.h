// The capture interface of an annotation capture.
#pragma once

#include "om/KVRHandler.h"

class KVRMathPlane;

class KVRITPSList;
class KVRITPSSet;

class KVR_EXPORT KVRITPSCaptureState : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSCaptureState, KVRBaseUnknown,
                             "{FDD59F65-8985-4FFB-9123-8FED03F4EE4F}")
public:
  // position 1: the set of the capture, with a reference.
  virtual HRESULT GetSet(KVRITPSSet** oSet) = 0;
  // position 2: 1 for the current capture of its set.
  virtual HRESULT IsCurrent(KVRBoolean* oCurrent) = 0;
  // position 3 (ours): the camera of the capture, with a reference; S_OK and null when it has
  // none.
  virtual HRESULT GetCamera(KVRBaseUnknown** oCamera) = 0;
  // position 4 (ours): the plane of the capture's reference object; E_FAIL when it has none.
  virtual HRESULT GetReferencePlane(KVRMathPlane& oPlane) = 0;
  // position 5 (ours): a new list of the annotations the capture shows, in the order given.
  virtual HRESULT GetAnnotations(KVRITPSList** oList) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSCaptureState);
