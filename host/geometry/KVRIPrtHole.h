// The part-design sizes of a hole: its diameter (the thread diameter of a threaded hole), its
// depth, its second size, its standard and its kind.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPrtHole : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtHole, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT GetSizeValue(double* oValue) = 0;
  // position 2
  virtual HRESULT GetHoleDepth(double* oDepth) = 0;
  // position 3: the drill diameter.
  virtual HRESULT GetSecondSizeValue(double* oValue) = 0;
  // position 4: the thread standard object (its name as KVRIAlias), with a reference; E_FAIL and
  // null for a hole without one.
  virtual HRESULT GetHoleStandard(KVRBaseUnknown** oStandard) = 0;
  // position 5: the hole's kind, as KVRIHole gives it.
  virtual HRESULT GetHoleKind(unsigned int* oKind) = 0;
};
KVR_DECLARE_HANDLER(KVRIPrtHole);
