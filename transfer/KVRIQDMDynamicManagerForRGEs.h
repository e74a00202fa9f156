// The dynamic RGE manager: a cache pairing geometry components with the RGE standing on them,
// filled from the RGE container a client names and kept up by its register calls.
#pragma once

#include "om/KVRHandler.h"

class KVRIRGE;

class KVR_EXPORT KVRIQDMDynamicManagerForRGEs : public virtual IUnknown {
  KVR_DECLARE_INTERFACE(KVRIQDMDynamicManagerForRGEs, "{1D76674A-2235-4E5F-A6D2-A6A5BB9F4DDB}")
public:
  // 1: the RGE standing on the geometry; with the check, one whose support is gone or whose
  // cells are not all connected is refused.
  virtual HRESULT FindRGEOfGeometry(IUnknown* iGeometry, KVRIRGE** oRGE,
                                    unsigned char iCheckConnected) = 0;
  // 2: enters the RGE for the geometry (for the keys of its support when the geometry is null).
  virtual HRESULT RegisterRGE(IUnknown* iRGE, IUnknown* iGeometry, unsigned char iCheck) = 0;
  // 3: fills the cache from the RGE of the container.
  virtual HRESULT FillCacheFromContainer() = 0;
  // 4: takes the RGE's entries out of the cache.
  virtual HRESULT UnregisterRGE(IUnknown* iRGE, IUnknown* iGeometry) = 0;
  // 5: names the RGE container, which the manager then holds.
  virtual HRESULT SetRGEContainer(IUnknown* iContainer) = 0;
  // 6: the number of entries, -1 without a cache.
  virtual int GetCacheSize() = 0;
  // 7: the cache's statistics on the standard error stream.
  virtual HRESULT PrintCacheStats() = 0;
  // 8, 9: the key and the RGE of the entry at a 0-based index, with a reference.
  virtual HRESULT GetCachedKey(int iIndex, KVRBaseUnknown** oKey) = 0;
  virtual HRESULT GetCachedRGE(int iIndex, void** oRGE) = 0;
  // 10: removes the entry at a 0-based index.
  virtual HRESULT RemoveCachedEntry(int iIndex) = 0;

  // The names other callers know the same operations by.
  HRESULT FindOrCreateRGE(IUnknown* iGeometry, KVRIRGE** oRGE, unsigned char iCheck) {
    return FindRGEOfGeometry(iGeometry, oRGE, iCheck);
  }
  HRESULT RecordRGE(IUnknown* iRGE, IUnknown* iGeometry, unsigned char iCheck) {
    return RegisterRGE(iRGE, iGeometry, iCheck);
  }
  HRESULT RemoveRGE(IUnknown* iRGE, IUnknown* iGeometry) { return UnregisterRGE(iRGE, iGeometry); }
  int GetNbRGE() { return GetCacheSize(); }
  HRESULT GetRGEAt(int iIndex, void** oRGE) { return GetCachedRGE(iIndex, oRGE); }
  HRESULT RemoveRGEAt(int iIndex) { return RemoveCachedEntry(iIndex); }
};
KVR_DECLARE_HANDLER(KVRIQDMDynamicManagerForRGEs);
