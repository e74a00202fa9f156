// The 3D context of a drafting view: whether its mirror code was ever set, and the code (1 to 4)
// that says from which side the view is seen.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIDft3DViewContext : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDft3DViewContext, KVRBaseUnknown)
public:
  // position 1: 1 once the context was valued; writes nothing on failure.
  virtual HRESULT GetValuatedFlag(KVRBoolean* oFlag) = 0;
  // position 2
  virtual HRESULT SetValuatedFlag(KVRBoolean iFlag) = 0;
  // position 3: the mirror code; writes nothing while it was never set.
  virtual HRESULT GetMirrorCode(int* oCode) = 0;
  // position 4: logged as "MirrorCode <view> <code>".
  virtual HRESULT SetMirrorCode(int iCode) = 0;
};
KVR_DECLARE_HANDLER(KVRIDft3DViewContext);
