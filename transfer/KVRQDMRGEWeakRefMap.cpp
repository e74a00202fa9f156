/*
 * Owns heap-allocated entries whose plain pointers sit in a hash table driven by HashKey and
 * CompareKeys. Lookups by key go through Find, which builds a temporary entry around the key;
 * single removals go through Destroy, which unhooks an entry before freeing it. A key's hash drops
 * to 0 when its object dies, so an entry can stop matching the place it was stored under, and
 * Purge and Destroy rebuild the table for that reason. A failed table allocation leaves _table
 * null, which the public methods check for.
 */
#include "transfer/KVRQDMRGEWeakRefMap.h"

#include "system/KVRSysSimpleHashTable.h"
#include "ttrs/KVRIRGE.h"

#include <cstdint>
#include <new>
#include <vector>

namespace {

KVRQDMRGEWeakRefMapEntry* AsEntry(void* iEntry) {
  return static_cast<KVRQDMRGEWeakRefMapEntry*>(iEntry);
}

// The object of a weak reference while it lives and is not deleted, else null.
KVRBaseUnknown* Alive(const KVRBaseUnknown_WR& iReference) {
  KVRBaseUnknown* object = iReference.Get();
  return object && !object->IsNull() ? object : nullptr;
}

} // namespace

// The hash is the address itself, so 0x12345678 gives 0x048D159E. The value 0 doubles as the mark
// of a gone key, and CompareKeys and Purge test for it.
unsigned int KVRQDMRGEWeakRefMap::HashKey(void* iEntry) {
  const KVRQDMRGEWeakRefMapEntry* entry = AsEntry(iEntry);
  KVRBaseUnknown* key = entry ? Alive(entry->_key) : nullptr;
  if (!key)
    return 0;
  return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(key) & 0xFFFFFFFFu) >> 2;
}

int KVRQDMRGEWeakRefMap::CompareKeys(void* iFirst, void* iSecond) {
  if (iFirst == iSecond)
    return 1;
  // A zero hash rules out a gone key, so both Alive calls below return objects. Two gone keys
  // therefore do not match each other; only the same entry pointer does, through the test above.
  if (!iFirst || !iSecond || HashKey(iFirst) == 0 || HashKey(iSecond) == 0)
    return 0;
  KVRBaseUnknown* first = Alive(AsEntry(iFirst)->_key);
  KVRBaseUnknown* second = Alive(AsEntry(iSecond)->_key);
  return first->IsEqual(second);
}

KVRQDMRGEWeakRefMap::KVRQDMRGEWeakRefMap(int iInitialSize)
    : _table(new (std::nothrow) KVRSysSimpleHashTable(iInitialSize, HashKey, CompareKeys)) {}

// The entries are freed first, while the table can still list them; deleting the table comes
// after.
KVRQDMRGEWeakRefMap::~KVRQDMRGEWeakRefMap() {
  RemoveAll();
  delete _table;
  _table = nullptr;
}

KVRQDMRGEWeakRefMapEntry* KVRQDMRGEWeakRefMap::Find(KVRBaseUnknown* iKey) const {
  if (!_table || !iKey)
    return nullptr;
  // The probe lives on the stack and only carries the key for hashing and comparing; it is never
  // inserted.
  KVRQDMRGEWeakRefMapEntry probe;
  probe._key = iKey;
  return AsEntry(_table->Locate(&probe));
}

void KVRQDMRGEWeakRefMap::Destroy(KVRQDMRGEWeakRefMapEntry* iEntry) {
  if (!iEntry)
    return;
  // An entry whose key has gone hashes apart from where it was stored, so the table cannot
  // find it by its key: it is then taken out by rebuilding the table without it.
  if (_table->Remove(iEntry) != iEntry) {
    std::vector<void*> kept;
    for (int i = 0; i < _table->Size(); ++i)
      if (void* entry = _table->Get(i); entry && entry != iEntry)
        kept.push_back(entry);
    // The table drops only its pointers here, so the kept entries stay allocated and are hashed
    // afresh when put back.
    _table->RemoveAll();
    for (void* entry : kept)
      _table->Insert(entry);
  }
  delete iEntry;
}

HRESULT KVRQDMRGEWeakRefMap::Insert(KVRBaseUnknown* iKey, KVRBaseUnknown* iValue) {
  if (!iKey || !iValue || !_table)
    return E_FAIL;
  auto* entry = new (std::nothrow) KVRQDMRGEWeakRefMapEntry;
  if (!entry)
    return E_FAIL;
  entry->_key = iKey;
  entry->_value = iValue;
  // Any result other than 1 means the table did not take the entry, so it is still owned here and
  // must be freed.
  if (_table->Insert(entry) != 1) {
    delete entry;
    return E_FAIL;
  }
  return S_OK;
}

HRESULT KVRQDMRGEWeakRefMap::SetValue(KVRBaseUnknown* iKey, KVRBaseUnknown* iValue) {
  if (!iKey || !iValue)
    return E_FAIL;
  KVRQDMRGEWeakRefMapEntry* entry = Find(iKey);
  if (!entry)
    return E_FAIL;
  KVRBaseUnknown_var value;
  if (FAILED(iValue->QueryInterface(KVRBaseUnknown::ClassIID, value.Out())) || !value)
    return E_FAIL;
  // The smart pointer holds the value only until the return; the entry keeps just a weak
  // reference.
  entry->_value = value.get();
  return S_OK;
}

HRESULT KVRQDMRGEWeakRefMap::LocateRGE(KVRBaseUnknown* iKey, void** oRGE, bool* oStale) {
  if (!iKey || !oRGE)
    return E_FAIL;
  if (oStale)
    *oStale = false;
  KVRQDMRGEWeakRefMapEntry* entry = Find(iKey);
  if (!entry)
    return E_FAIL;
  // CompareKeys matches live keys only, so a lookup with a dead key ends above without setting
  // oStale; the flag tells a found entry with a dead value from a missing one.
  KVRBaseUnknown* value = Alive(entry->_value);
  if (!Alive(entry->_key) || !value) {
    if (oStale)
      *oStale = true;
    return E_FAIL;
  }
  return value->QueryInterface(KVRIRGE::ClassIID, oRGE);
}

HRESULT KVRQDMRGEWeakRefMap::Remove(KVRBaseUnknown* iKey) {
  if (!iKey)
    return E_FAIL;
  KVRQDMRGEWeakRefMapEntry* entry = Find(iKey);
  if (!entry || !Alive(entry->_key))
    return E_FAIL;
  Destroy(entry);
  return S_OK;
}

HRESULT KVRQDMRGEWeakRefMap::RemoveAt(int iIndex) {
  if (iIndex < 0)
    return E_INVALIDARG;
  if (!_table || iIndex >= _table->Size())
    return E_FAIL;
  KVRQDMRGEWeakRefMapEntry* entry = AsEntry(_table->Get(iIndex));
  if (!entry)
    return E_FAIL;
  Destroy(entry);
  return S_OK;
}

HRESULT KVRQDMRGEWeakRefMap::RemoveAll() {
  if (!_table)
    return S_OK;
  // The pointers are collected first because emptying the table would lose the only record of
  // them.
  std::vector<KVRQDMRGEWeakRefMapEntry*> entries;
  for (int i = 0; i < _table->Size(); ++i)
    if (KVRQDMRGEWeakRefMapEntry* entry = AsEntry(_table->Get(i)))
      entries.push_back(entry);
  _table->RemoveAll();
  for (KVRQDMRGEWeakRefMapEntry* entry : entries)
    delete entry;
  return S_OK;
}

HRESULT KVRQDMRGEWeakRefMap::Purge() {
  if (!_table)
    return E_FAIL;
  const int count = _table->Size();
  if (count == 0)
    return S_FALSE;
  std::vector<KVRQDMRGEWeakRefMapEntry*> kept;
  std::vector<KVRQDMRGEWeakRefMapEntry*> dropped;
  for (int i = 0; i < count; ++i) {
    KVRQDMRGEWeakRefMapEntry* entry = AsEntry(_table->Get(i));
    if (!entry)
      continue;
    // Only the key decides: an entry with a live key and a gone value is kept. With five entries
    // and two gone keys, three are reinserted and the result is S_OK.
    if (HashKey(entry) != 0)
      kept.push_back(entry);
    else
      dropped.push_back(entry);
  }
  if (dropped.empty())
    return S_FALSE;
  _table->RemoveAll();
  for (KVRQDMRGEWeakRefMapEntry* entry : dropped)
    delete entry;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (_table->Insert(kept[i]) == 1)
      continue;
    // A refused entry ends the rebuild: what went back in, the refused one and the rest go.
    RemoveAll();
    // RemoveAll has freed the entries before i, so this starts at i: with three kept and the
    // second refused, it frees kept[1] and kept[2], each once.
    for (std::size_t j = i; j < kept.size(); ++j)
      delete kept[j];
    return E_FAIL;
  }
  return S_OK;
}

HRESULT KVRQDMRGEWeakRefMap::GetKey(int iIndex, KVRBaseUnknown** oKey) {
  if (!oKey)
    return E_INVALIDARG;
  KVRQDMRGEWeakRefMapEntry* entry = _table ? AsEntry(_table->Get(iIndex)) : nullptr;
  KVRBaseUnknown* key = entry ? Alive(entry->_key) : nullptr;
  if (!key)
    return E_FAIL;
  *oKey = key;
  // The map holds no reference of its own, so the caller gets one and must release it.
  key->AddRef();
  return S_OK;
}

HRESULT KVRQDMRGEWeakRefMap::GetRGE(int iIndex, void** oRGE) {
  if (!oRGE)
    return E_INVALIDARG;
  KVRQDMRGEWeakRefMapEntry* entry = _table ? AsEntry(_table->Get(iIndex)) : nullptr;
  KVRBaseUnknown* value = entry ? Alive(entry->_value) : nullptr;
  if (!value)
    return E_FAIL;
  return value->QueryInterface(KVRIRGE::ClassIID, oRGE);
}

HRESULT KVRQDMRGEWeakRefMap::PrintStats() {
  if (_table)
    _table->PrintStats();
  return S_OK;
}

int KVRQDMRGEWeakRefMap::Size() {
  return _table ? _table->Size() : 0;
}
