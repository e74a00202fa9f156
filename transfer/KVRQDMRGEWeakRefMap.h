// The cache of the dynamic RGE manager: a hash map from a geometry key (a cell, a B-rep
// feature or another geometry object) to the RGE standing on it. Both sides are weak
// references, so the map never keeps a feature alive; the entry of a deleted key goes stale
// and is dropped by Purge, Remove or the next clean-up.
#pragma once

#include "om/KVRBaseUnknown_WR.h"

class KVRSysSimpleHashTable;

struct KVRQDMRGEWeakRefMapEntry {
  KVRBaseUnknown_WR _key;
  KVRBaseUnknown_WR _value;
};

class KVR_EXPORT KVRQDMRGEWeakRefMap {
public:
  explicit KVRQDMRGEWeakRefMap(int iInitialSize);
  KVRQDMRGEWeakRefMap(const KVRQDMRGEWeakRefMap&) = delete;
  KVRQDMRGEWeakRefMap& operator=(const KVRQDMRGEWeakRefMap&) = delete;
  virtual ~KVRQDMRGEWeakRefMap();

  HRESULT Insert(KVRBaseUnknown* iKey, KVRBaseUnknown* iValue);
  HRESULT SetValue(KVRBaseUnknown* iKey, KVRBaseUnknown* iValue);
  // The RGE of the key's entry, asked for KVRIRGE; an entry whose key or value has gone sets
  // *oStale and fails.
  HRESULT LocateRGE(KVRBaseUnknown* iKey, void** oRGE, bool* oStale);
  HRESULT Remove(KVRBaseUnknown* iKey);
  HRESULT RemoveAt(int iIndex);
  HRESULT RemoveAll();
  // Drops the entries whose key has gone: S_FALSE when nothing was dropped.
  HRESULT Purge();
  HRESULT GetKey(int iIndex, KVRBaseUnknown** oKey);
  HRESULT GetRGE(int iIndex, void** oRGE);
  HRESULT PrintStats();
  int Size();

  // 0 for a null entry or a gone key, else the key's address (low 32 bits) shifted by 2.
  static unsigned int HashKey(void* iEntry);
  // Non-zero for the same entry, or for two live keys that are the same object.
  static int CompareKeys(void* iFirst, void* iSecond);

private:
  KVRQDMRGEWeakRefMapEntry* Find(KVRBaseUnknown* iKey) const;
  // Takes the entry out of the table and frees it.
  void Destroy(KVRQDMRGEWeakRefMapEntry* iEntry);

  KVRSysSimpleHashTable* _table;
};
