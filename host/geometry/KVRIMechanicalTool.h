// A mechanical tool of a part (a body feature): the shape feature that holds its result, and
// the feature of another tool that uses it.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIMechanicalTool : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMechanicalTool, KVRBaseUnknown)
public:
  // positions 1 and 2 come with the Parts that use them.
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  // position 3: the shape feature that holds the tool's result (its last one), with a
  // reference for the caller; E_FAIL and null when the tool has none.
  virtual HRESULT GetShapeFeature(KVRBaseUnknown** oFeature) = 0;
  // positions 4 to 6 come with the Parts that use them.
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  virtual HRESULT Reserved6() = 0;
  // position 7: the feature of another tool that uses this one, with a reference for the
  // caller; E_FAIL and null for a tool at the top of its part.
  virtual HRESULT GetUsingFeature(KVRBaseUnknown** oFeature) = 0;
};
KVR_DECLARE_HANDLER(KVRIMechanicalTool);
