// Weak reference: points at an object without keeping it alive, and tells when it is gone.
#pragma once

#include "om/KVRHandler.h"

namespace kvrom {
struct WeakBlock;
}

class KVR_EXPORT KVRBaseUnknown_WR {
public:
  KVRBaseUnknown_WR() = default;
  KVRBaseUnknown_WR(IUnknown* iObject);
  KVRBaseUnknown_WR(const KVRBaseUnknown_WR& iOther);
  KVRBaseUnknown_WR& operator=(const KVRBaseUnknown_WR& iOther);
  KVRBaseUnknown_WR& operator=(IUnknown* iObject);
  ~KVRBaseUnknown_WR();

  // True when no object was given or the object is gone.
  bool IsNull() const { return Get() == nullptr; }
  // True when an object was given and has gone since.
  bool IsGone() const;
  // The object without a reference, null when gone.
  KVRBaseUnknown* Get() const;
  // A strong reference, null when gone.
  KVRBaseUnknown_var Lock() const { return KVRBaseUnknown_var(Get()); }

private:
  kvrom::WeakBlock* _block = nullptr;
};
