/*
 * Gives callers access to the process-wide set cache through a facade bound to one particular
 * cache. Each operation first goes through Cache(), which yields the cache only while the one in
 * force is the one attached at creation; otherwise the call fails without touching anything.
 * Deleting the cache through one facade therefore cuts off every other facade made for it, and
 * none of them moves to a later cache by itself. The factory at the end creates a facade and
 * attaches it before handing it out.
 */
#include "services/KVRQDMSetCacheMngtSinglServices.h"

#include "om/KVRICreateInstance.h"
#include "om/KVRRegistration.h"

#include <new>

namespace {

// The pointer to member selects the switch, so the three getters share one check. On failure
// *oFlag keeps its old value.
HRESULT ReadFlag(KVRQDMSetCacheMngtSingleton* iCache, KVRBoolean KVRQDMSetCacheMngtSingleton::*iFlag,
                 KVRBoolean* oFlag) {
  if (!iCache || !oFlag)
    return E_FAIL;
  *oFlag = iCache->*iFlag;
  return S_OK;
}

HRESULT WriteFlag(KVRQDMSetCacheMngtSingleton* iCache,
                  KVRBoolean KVRQDMSetCacheMngtSingleton::*iFlag, KVRBoolean iValue) {
  if (!iCache)
    return E_FAIL;
  iCache->*iFlag = iValue;
  return S_OK;
}

} // namespace

KVRQDMSetCacheMngtSinglServices::KVRQDMSetCacheMngtSinglServices() = default;

// Drops the pointer only: the cache outlives its facades and goes through DeleteCacheInstance.
KVRQDMSetCacheMngtSinglServices::~KVRQDMSetCacheMngtSinglServices() {
  _cache = nullptr;
}

void KVRQDMSetCacheMngtSinglServices::AttachCache() {
  _cache = KVRQDMSetCacheMngtSingleton::GetOrCreate();
  // Pointer and serial must come from the same cache, as Cache() compares both.
  _serial = _cache->Serial();
}

KVRQDMSetCacheMngtSingleton* KVRQDMSetCacheMngtSinglServices::Cache() const {
  KVRQDMSetCacheMngtSingleton* current = KVRQDMSetCacheMngtSingleton::Current();
  // _cache may point to a deleted object, so it is compared but never dereferenced; the serial is
  // read from the cache in force. If the cache with serial 1 is deleted and one with serial 2
  // lands at the same address, the pointers match but 2 differs from 1, and the result is null.
  return _cache && current == _cache && current->Serial() == _serial ? current : nullptr;
}

// Answers null, not an error code, once the cache is gone; no reference is added for the caller.
KVRBaseUnknown* KVRQDMSetCacheMngtSinglServices::GetCacheInstance() {
  return Cache();
}

HRESULT KVRQDMSetCacheMngtSinglServices::DeleteCacheInstance() {
  if (!Cache())
    return E_FAIL;
  // _cache keeps its old address afterwards, but Cache() now finds no cache in force and gives
  // null.
  KVRQDMSetCacheMngtSingleton::DeleteInstance();
  return S_OK;
}

HRESULT KVRQDMSetCacheMngtSinglServices::GetFirstFlag(KVRBoolean* oFlag) {
  return ReadFlag(Cache(), &KVRQDMSetCacheMngtSingleton::_firstFlag, oFlag);
}

HRESULT KVRQDMSetCacheMngtSinglServices::SetFirstFlag(KVRBoolean iFlag) {
  return WriteFlag(Cache(), &KVRQDMSetCacheMngtSingleton::_firstFlag, iFlag);
}

HRESULT KVRQDMSetCacheMngtSinglServices::GetSecondFlag(KVRBoolean* oFlag) {
  return ReadFlag(Cache(), &KVRQDMSetCacheMngtSingleton::_secondFlag, oFlag);
}

HRESULT KVRQDMSetCacheMngtSinglServices::SetSecondFlag(KVRBoolean iFlag) {
  return WriteFlag(Cache(), &KVRQDMSetCacheMngtSingleton::_secondFlag, iFlag);
}

HRESULT KVRQDMSetCacheMngtSinglServices::GetThirdFlag(KVRBoolean* oFlag) {
  return ReadFlag(Cache(), &KVRQDMSetCacheMngtSingleton::_thirdFlag, oFlag);
}

HRESULT KVRQDMSetCacheMngtSinglServices::SetThirdFlag(KVRBoolean iFlag) {
  return WriteFlag(Cache(), &KVRQDMSetCacheMngtSingleton::_thirdFlag, iFlag);
}

HRESULT KVRQDMSetCacheMngtSinglServices::AddSetToCache(const KVRBaseUnknown_var& iSet) {
  KVRQDMSetCacheMngtSingleton* cache = Cache();
  if (!cache || !iSet)
    return E_FAIL;
  // Add skips an object already cached, so S_OK does not mean that the list grew.
  cache->Add(iSet);
  return S_OK;
}

HRESULT KVRQDMSetCacheMngtSinglServices::RemoveSetFromCache(const KVRBaseUnknown_var& iSet) {
  KVRQDMSetCacheMngtSingleton* cache = Cache();
  if (!cache || !iSet)
    return E_FAIL;
  cache->Remove(iSet);
  return S_OK;
}

HRESULT KVRQDMSetCacheMngtSinglServices::ClearCache() {
  KVRQDMSetCacheMngtSingleton* cache = Cache();
  if (!cache)
    return E_FAIL;
  cache->Clear();
  return S_OK;
}

HRESULT KVRQDMSetCacheMngtSinglServicesCodeExt::CreateInstance(void** oObject) {
  if (!oObject)
    return E_INVALIDARG;
  *oObject = nullptr;
  auto* facade = new (std::nothrow) KVRQDMSetCacheMngtSinglServices;
  if (!facade)
    return E_FAIL;
  // Without this step _cache would stay null and the operations of the facade would fail.
  facade->AttachCache();
  *oObject = static_cast<KVRBaseUnknown*>(facade);
  return S_OK;
}

class TIEKVRICreateInstanceKVRQDMSetCacheMngtSinglServicesCodeExt
    : public KVRTie<KVRICreateInstance, KVRQDMSetCacheMngtSinglServicesCodeExt> {
public:
  using KVRTie::KVRTie;
  HRESULT CreateInstance(void** oObject) override { return Impl()->CreateInstance(oObject); }
};

// Facade and factory are registered under the same late type, so a creation request by that name
// reaches the factory.
KVR_IMPLEMENT_CLASS(KVRQDMSetCacheMngtSinglServices, Implementation,
                    "KVRQDMSetCacheMngtSinglServices")
KVR_BOA_ENTRY(KVRIQDMSetCacheMngtSinglServices, KVRQDMSetCacheMngtSinglServices)
KVR_IMPLEMENT_CLASS(KVRQDMSetCacheMngtSinglServicesCodeExt, CodeExtension,
                    "KVRQDMSetCacheMngtSinglServices")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRQDMSetCacheMngtSinglServicesCodeExt,
                        TIEKVRICreateInstanceKVRQDMSetCacheMngtSinglServicesCodeExt)
