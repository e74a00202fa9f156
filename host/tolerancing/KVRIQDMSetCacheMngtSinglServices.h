// The services of a process-wide cache of annotation sets with three switches, as other
// libraries keep one for the length of an operation.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMSetCacheMngtSinglServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMSetCacheMngtSinglServices, KVRBaseUnknown)
public:
  // position 1: the cache object, without a reference; null when there is none.
  virtual KVRBaseUnknown* GetCacheInstance() = 0;
  // position 2: deletes the process-wide cache.
  virtual HRESULT DeleteCacheInstance() = 0;
  // positions 3 to 6: the first and second switches.
  virtual HRESULT GetFirstFlag(KVRBoolean* oFlag) = 0;
  virtual HRESULT SetFirstFlag(KVRBoolean iFlag) = 0;
  virtual HRESULT GetSecondFlag(KVRBoolean* oFlag) = 0;
  virtual HRESULT SetSecondFlag(KVRBoolean iFlag) = 0;
  // positions 7 to 9: the cached sets.
  virtual HRESULT AddSetToCache(const KVRBaseUnknown_var& iSet) = 0;
  virtual HRESULT RemoveSetFromCache(const KVRBaseUnknown_var& iSet) = 0;
  virtual HRESULT ClearCache() = 0;
  // positions 10 and 11: the third switch.
  virtual HRESULT GetThirdFlag(KVRBoolean* oFlag) = 0;
  virtual HRESULT SetThirdFlag(KVRBoolean iFlag) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMSetCacheMngtSinglServices);
