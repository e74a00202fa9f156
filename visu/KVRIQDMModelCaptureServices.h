// Keeps the views of a moved or transformed capture oriented as its camera sees them.
#pragma once

#include "om/KVRHandler.h"

class KVRMathTransformation;
class KVRPathElement;

class KVR_EXPORT KVRIQDMModelCaptureServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMModelCaptureServices, KVRBaseUnknown,
                             "{5D0C2F3A-4B8E-4E71-A6C2-9F1B7E3D6C09}")
public:
  // 1: rebuilds the viewpoint of the capture that iPath leads to, under iTransformation when
  // given, and updates the orientation code of each of its views (their annotations are
  // redrawn when a code changes). 0, E_UNEXPECTED after a report, or the views' update result.
  virtual HRESULT UpdateCapture(KVRPathElement* iPath, KVRMathTransformation* iTransformation) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMModelCaptureServices);
