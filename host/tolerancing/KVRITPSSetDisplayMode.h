// The display mode of an annotation set: whether it is shown in 3D visualisation mode, and its
// workbench context.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSSetDisplayMode : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSSetDisplayMode, KVRBaseUnknown,
                             "{E7352F04-C055-11D4-9088-0004AC96DF1D}")
public:
  // position 1: 1 while the set is in 3D visualisation mode.
  virtual HRESULT Get3DVisuMode(KVRBoolean* oMode) = 0;
  // position 2
  virtual HRESULT Set3DVisuMode(KVRBoolean iMode) = 0;
  // position 3
  virtual HRESULT GetWorkbenchContext(int* oContext) = 0;
  // position 4
  virtual HRESULT SetWorkbenchContext(int iContext) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSSetDisplayMode);
