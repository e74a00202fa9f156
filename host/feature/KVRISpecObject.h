// A feature of the feature modeler: its father, its container, its root and its name.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRISpecObject : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRISpecObject, KVRBaseUnknown)
public:
  // position 1: the feature that aggregates this one, with a reference; E_FAIL when none.
  virtual HRESULT GetFather(KVRISpecObject** oFather) = 0;
  // position 2: the container that holds the feature, with a reference; E_FAIL when none.
  virtual HRESULT GetFeatContainer(KVRBaseUnknown** oContainer) = 0;
  // position 3: the top of the father chain (the feature itself when it has no father).
  virtual HRESULT GetRootFather(KVRISpecObject** oRoot) = 0;
  // position 4
  virtual HRESULT GetName(KVRUnicodeString& oName) = 0;
  // position 5
  virtual HRESULT SetName(const KVRUnicodeString& iName) = 0;
  // position 6: the display name comes with the Part that uses it.
  virtual HRESULT Reserved6() = 0;
  // position 7: brings the feature up to date (iContext may be null); a failure of the
  // feature's evaluation is raised.
  virtual HRESULT Update(const KVRBaseUnknown_var& iContext) = 0;
};
KVR_DECLARE_HANDLER(KVRISpecObject);
