// The model capture services component, made by its name through KVRICreateInstance. It keeps
// the transformation of the current call (not owned) while the call runs.
#pragma once

#include "visu/KVRIQDMModelCaptureServices.h"

class KVR3DViewpoint;
class KVRITPSCaptureState;

class KVR_EXPORT KVRTPSModelCaptureServicesImpl : public KVRIQDMModelCaptureServices {
  KVR_DECLARE_CLASS(KVRTPSModelCaptureServicesImpl, KVRBaseUnknown, KVRIQDMModelCaptureServices)
public:
  KVRTPSModelCaptureServicesImpl();
  ~KVRTPSModelCaptureServicesImpl() override;

  HRESULT UpdateCapture(KVRPathElement* iPath, KVRMathTransformation* iTransformation) override;

private:
  // The viewpoint seen from the capture: through its camera, or from its reference plane.
  void BuildViewpoint(KVRITPSCaptureState* iCapture, KVR3DViewpoint& ioViewpoint);
  // Stores in each view of the capture the orientation code under the viewpoint.
  HRESULT UpdateViewsOrientation(KVRITPSCaptureState* iCapture, const KVR3DViewpoint& iViewpoint);

  KVRMathTransformation* _transformation = nullptr;
};
