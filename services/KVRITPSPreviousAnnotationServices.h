// The call to the previous-annotation service, an outside component (TPS 9): the counterpart of
// an annotation of an older generation.
#pragma once

#include "om/KVRHandler.h"

class KVRITPS;

class KVR_EXPORT KVRITPSPreviousAnnotationServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSPreviousAnnotationServices, KVRBaseUnknown)
public:
  // 1 to 4
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  // 5: the object that stands for the annotation now, with a reference for the caller.
  virtual HRESULT GetCounterpart(KVRITPS* iAnnotation, KVRBaseUnknown** oObject) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSPreviousAnnotationServices);
