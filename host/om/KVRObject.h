// A plain object of a late type given by name: what it answers comes from the extensions
// registered on that late type.
#pragma once

#include "om/KVRHandler.h"

#include <string>

class KVR_EXPORT KVRObject : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRObject, KVRBaseUnknown)
public:
  explicit KVRObject(const char* iLateType, KVRBaseUnknown* iParent = nullptr);
  ~KVRObject() override;

  const char* IsA() const override { return _lateType->c_str(); }
  KVRBaseUnknown* GetParent() const { return _parent; }

private:
  // Kept once per process for each late type (see kvrom::InternLateType).
  const std::string* _lateType;
  KVRBaseUnknown_var _parent;
};
