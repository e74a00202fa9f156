// The dynamic RGE manager component: which RGE already stands on a piece of geometry a client
// is about to reference. Made through its class factory; it sits on the placeholder late type
// "KVRNull", so its entries are keyed by its class name.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRRawCollint.h"
#include "transfer/KVRIQDMDynamicManagerForRGEs.h"

class KVRQDMRGEWeakRefMap;

class KVR_EXPORT KVRQDMDynamicManagerForRGEs : public virtual KVRBaseUnknown,
                                               public KVRIQDMDynamicManagerForRGEs {
  KVR_DECLARE_CLASS(KVRQDMDynamicManagerForRGEs, KVRBaseUnknown, KVRIQDMDynamicManagerForRGEs)
public:
  KVRQDMDynamicManagerForRGEs();
  ~KVRQDMDynamicManagerForRGEs() override;

  // Any change of state cleans the manager up for good.
  HRESULT ChangeComponentState(int iFromState, int iToState, const void* iContext) override;

  HRESULT FindRGEOfGeometry(IUnknown* iGeometry, KVRIRGE** oRGE,
                            unsigned char iCheckConnected) override;
  HRESULT RegisterRGE(IUnknown* iRGE, IUnknown* iGeometry, unsigned char iCheck) override;
  HRESULT FillCacheFromContainer() override;
  HRESULT UnregisterRGE(IUnknown* iRGE, IUnknown* iGeometry) override;
  HRESULT SetRGEContainer(IUnknown* iContainer) override;
  int GetCacheSize() override;
  HRESULT PrintCacheStats() override;
  HRESULT GetCachedKey(int iIndex, KVRBaseUnknown** oKey) override;
  HRESULT GetCachedRGE(int iIndex, void** oRGE) override;
  HRESULT RemoveCachedEntry(int iIndex) override;

  // The keys under which the geometry is cached: cells (kind 1) or the geometry itself (0).
  static HRESULT GetGeometryKeys(KVRBaseUnknown* iGeometry, KVRListValKVRBaseUnknown_var* oKeys,
                                 KVRRawCollint* oKinds);

private:
  void CleanUp();
  // The RGE of one key of the geometry: the cached entry of the key, or else the RGE of an
  // earlier state of the picked cell.
  HRESULT LocateRGE(KVRBaseUnknown* iGeometry, KVRBaseUnknown* iKey, KVRIRGE** oRGE, bool* oStale);
  HRESULT LocateInRelatedFeatures(KVRBaseUnknown* iGeometry, KVRIRGE** oRGE);
  HRESULT FillWhenEmpty();

  KVRQDMRGEWeakRefMap* _map = nullptr;
  IUnknown_var _container;
};
