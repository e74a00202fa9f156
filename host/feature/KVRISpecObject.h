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
  // position 6: re-evaluates the feature; E_FAIL when the update fails. An error of the
  // evaluation is raised (KVRError).
  virtual HRESULT Update() = 0;
};
KVR_DECLARE_HANDLER(KVRISpecObject);
