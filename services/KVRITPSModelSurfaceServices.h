// The calls to the model-surface service, an outside component (TPS 11): the objects that stand
// for a selected surface of an older generation.
#pragma once

#include "om/KVRHandler.h"

class KVRIUnknownList;

class KVR_EXPORT KVRITPSModelSurfaceServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSModelSurfaceServices, KVRBaseUnknown)
public:
  // 1: for a model surface, with the object above it in the selection path.
  virtual HRESULT GetObjectsOfModelSurface(KVRBaseUnknown* iSurface, KVRBaseUnknown* iAbove,
                                           KVRIUnknownList** oObjects) = 0;
  // 2: for a solid face.
  virtual HRESULT GetObjectsOfSurface(KVRBaseUnknown* iSurface, KVRIUnknownList** oObjects) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSModelSurfaceServices);
