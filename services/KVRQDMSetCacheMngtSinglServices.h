// The facade of the process-wide cache of annotation sets, reached by the object modeler on
// the late type "KVRQDMSetCacheMngtSinglServices". It names the cache it was made for by its
// serial and answers E_FAIL once that cache is gone.
#pragma once

#include "services/KVRQDMSetCacheMngtSingleton.h"
#include "tolerancing/KVRIQDMSetCacheMngtSinglServices.h"

class KVR_EXPORT KVRQDMSetCacheMngtSinglServices : public KVRIQDMSetCacheMngtSinglServices {
  KVR_DECLARE_CLASS(KVRQDMSetCacheMngtSinglServices, KVRBaseUnknown,
                    KVRIQDMSetCacheMngtSinglServices)
public:
  KVRQDMSetCacheMngtSinglServices();
  ~KVRQDMSetCacheMngtSinglServices() override;

  // Fetches or creates the cache and keeps it (without a reference).
  void AttachCache();

  KVRBaseUnknown* GetCacheInstance() override;
  HRESULT DeleteCacheInstance() override;
  HRESULT GetFirstFlag(KVRBoolean* oFlag) override;
  HRESULT SetFirstFlag(KVRBoolean iFlag) override;
  HRESULT GetSecondFlag(KVRBoolean* oFlag) override;
  HRESULT SetSecondFlag(KVRBoolean iFlag) override;
  HRESULT AddSetToCache(const KVRBaseUnknown_var& iSet) override;
  HRESULT RemoveSetFromCache(const KVRBaseUnknown_var& iSet) override;
  HRESULT ClearCache() override;
  HRESULT GetThirdFlag(KVRBoolean* oFlag) override;
  HRESULT SetThirdFlag(KVRBoolean iFlag) override;

private:
  // The cache the facade was made for while it lives, else null.
  KVRQDMSetCacheMngtSingleton* Cache() const;

  KVRQDMSetCacheMngtSingleton* _cache = nullptr;
  std::uint64_t _serial = 0;
};

// The class factory of the facade.
class KVR_EXPORT KVRQDMSetCacheMngtSinglServicesCodeExt : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRQDMSetCacheMngtSinglServicesCodeExt, KVRBaseUnknown)
public:
  HRESULT CreateInstance(void** oObject);
};
