// A display target of the visualisation: objects added to it are shown in it.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIDisplayTarget : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDisplayTarget, KVRBaseUnknown)
public:
  // position 1 (ours): shows the object.
  virtual HRESULT AddObject(KVRBaseUnknown* iObject) = 0;
  // position 2 (ours): stops showing the object (iMode 0 in the library's calls).
  virtual HRESULT RemoveObject(KVRBaseUnknown* iObject, int iMode) = 0;
};
KVR_DECLARE_HANDLER(KVRIDisplayTarget);
