// The constructed-geometry manager of a context: where its constructed geometry lives outside
// annotation sets (the geometrical set, and in assemblies the fake part and fake product), and
// the holder of its constructed geometry.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSCGManager : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSCGManager, KVRBaseUnknown)
public:
  // Each getter hands out the recorded object with a reference, or answers E_FAIL and null;
  // each setter records the object (a null object clears it).
  // positions 1, 2: the geometrical set.
  virtual HRESULT GetGeometricalSet(KVRBaseUnknown** oSet) = 0;
  virtual HRESULT SetGeometricalSet(KVRBaseUnknown* iSet) = 0;
  // positions 3, 4: the product of the fake part.
  virtual HRESULT GetFakePart(KVRBaseUnknown** oPart) = 0;
  virtual HRESULT SetFakePart(KVRBaseUnknown* iPart) = 0;
  // positions 5, 6: the fake product added to a process.
  virtual HRESULT GetFakeProduct(KVRBaseUnknown** oProduct) = 0;
  virtual HRESULT SetFakeProduct(KVRBaseUnknown* iProduct) = 0;
  // positions 7, 8: the holder (an object answering KVRIDescendants).
  virtual HRESULT GetHolder(KVRBaseUnknown** oHolder) = 0;
  virtual HRESULT SetHolder(KVRBaseUnknown* iHolder) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSCGManager);
