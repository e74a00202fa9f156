// The host's answer of KVRIQDMBrokenAnnotation on the annotation late types until the library
// computes the broken state itself: the broken flag is the annotation's knob (Broken()). The
// library's own extension takes these late types over when it comes, and this one goes.
#pragma once

#include "tolerancing/KVRIQDMBrokenAnnotation.h"

namespace kvrhost {

class KVR_EXPORT BrokenAnnotationStandIn : public KVRIQDMBrokenAnnotation {
  KVR_DECLARE_CLASS(BrokenAnnotationStandIn, KVRBaseUnknown, KVRIQDMBrokenAnnotation)
public:
  HRESULT GetBrokenStatus(KVRBoolean* oBroken) override;
  HRESULT ComputeBrokenStatus(void*) override { return E_NOTIMPL; }
  HRESULT UpdateVisuOfBrokenStatus() override { return E_NOTIMPL; }
};

} // namespace kvrhost
