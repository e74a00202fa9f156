// A dimension annotation of the tolerancing model; its values are read through the interfaces
// it answers besides this one.
#pragma once

#include "om/KVRHandler.h"
#include "tolerancing/KVRTPSDimensionTypes.h"

class KVR_EXPORT KVRITPSDimension : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSDimension, KVRBaseUnknown)
public:
  // position 1 (ours): the dimension type, as the advanced interface's first method.
  virtual HRESULT GetKind(KVRTPSDimensionType* oType) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSDimension);
