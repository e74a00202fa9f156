// The broken state of an RGE: an RGE is broken when the geometry it stands on is gone or was
// broken by the model; the state is computed by its update and cleared by its reset.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIRGEBroken : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIRGEBroken, KVRBaseUnknown)
public:
  // position 1: computes the state; ioStatus becomes 1 when the RGE is broken and is left as it
  // was otherwise. oScratch receives the state alone.
  virtual HRESULT UpdateBrokenState(unsigned char& ioStatus, unsigned char& oScratch) = 0;
  // position 2: clears the state.
  virtual HRESULT ResetBrokenState() = 0;
  // position 3: the state as last computed (1 broken).
  virtual HRESULT GetBrokenState(unsigned char& oBroken) = 0;
};
KVR_DECLARE_HANDLER(KVRIRGEBroken);
