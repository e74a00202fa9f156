// The exported base of the navigation extensions of annotation sets: the label is the alias or
// "TPSBase"; the children are the set's non-empty sub-nodes while the set is in 3D
// visualisation mode.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRListValKVRUnicodeString.h"

class KVR_EXPORT KVRNavigateBaseSet : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRNavigateBaseSet, KVRBaseUnknown)
public:
  KVRNavigateBaseSet();
  KVRNavigateBaseSet(const KVRNavigateBaseSet& iOther);
  ~KVRNavigateBaseSet() override;

  KVRListValKVRUnicodeString* GetIdentificators();
  KVRListValKVRBaseUnknown_var* GetChildren();
};
