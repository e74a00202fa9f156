// A one-call refresh of an object's visualisation.
#pragma once

#include "om/IUnknown.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSVisualization : public virtual IUnknown {
  KVR_DECLARE_INTERFACE(KVRITPSVisualization, "{F1FD27BA-6930-486A-9598-AF3B29C84ACD}")
public:
  // 1: the object's visualisation update's ModifyVisu; E_FAIL when it has none.
  virtual HRESULT UpdateVisualization() = 0;
};
KVR_DECLARE_HANDLER(KVRITPSVisualization);
