// One appearance of an object in the specification tree: the object that a node shows.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRNavigInstance : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRNavigInstance, KVRBaseUnknown)
public:
  explicit KVRNavigInstance(IUnknown* iReference);
  ~KVRNavigInstance() override;

  // The object the node shows (no reference added); null when none.
  KVRBaseUnknown* GetReference() const { return _reference.get(); }

private:
  KVRBaseUnknown_var _reference;
};
