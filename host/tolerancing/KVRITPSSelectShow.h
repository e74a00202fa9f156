// Which object of a pick path a selection or a show/hide command acts on.
#pragma once

#include "om/KVRHandler.h"

class KVRPathElement;

class KVR_EXPORT KVRITPSSelectShow : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSSelectShow, KVRBaseUnknown)
public:
  // position 1: the identifier of the platform's select/show interface.
  virtual const IID& GetSelectShowInterface() = 0;
  // position 2: the object of the path that selection and show/hide act on, without a
  // reference for the caller; null for a null path.
  virtual KVRBaseUnknown* GetObjectToSelectShow(KVRPathElement* iPath) = 0;
  // position 3
  virtual HRESULT SelectShowReserved3() = 0;
};
KVR_DECLARE_HANDLER(KVRITPSSelectShow);
