// What an annotation set does when a process-wide cache of sets that holds it is cleared.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMSetCacheParticipant : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMSetCacheParticipant, KVRBaseUnknown,
                             "{E1F81487-F524-4EBC-956C-7C6B355C1A1C}")
public:
  // position 1
  virtual HRESULT Reserved1() { return E_NOTIMPL; }
  // position 2: the cache that held the set was cleared.
  virtual HRESULT CacheCleared() = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMSetCacheParticipant);
