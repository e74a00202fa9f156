#include "om/KVRDictionary.h"

#include "om/KVRExtensionTable.h"
#include "om/KVRObjectModelerInternals.h"

#include <cstdio>
#include <list>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

struct KeyView {
  std::string_view lateType;
  IID iid;
};

struct Key {
  std::string lateType;
  IID iid;
};

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(const KeyView& k) const noexcept {
    return std::hash<std::string_view>{}(k.lateType) * 31 + KVRIIDHash{}(k.iid);
  }
  std::size_t operator()(const Key& k) const noexcept {
    return (*this)(KeyView{k.lateType, k.iid});
  }
};

struct KeyEqual {
  using is_transparent = void;
  static KeyView View(const Key& k) { return {k.lateType, k.iid}; }
  static KeyView View(const KeyView& k) { return k; }
  template <class A, class B> bool operator()(const A& a, const B& b) const noexcept {
    return View(a).iid == View(b).iid && View(a).lateType == View(b).lateType;
  }
};

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};

struct IndexedEntry {
  const KVRDictionaryEntry* entry;
  const KVRMetaClass* meta;
};

using EntryList = std::list<KVRDictionaryEntry>;
using ClassEntries = std::list<const KVRDictionaryEntry*>;

// Where an entry stands in the registration order and among the entries of its class.
struct EntryPlace {
  EntryList::iterator entry;
  ClassEntries::iterator inClass;
};

struct Dictionary {
  EntryList entries; // registration order, stable addresses
  // Each entry by its class name and interface, and the entries of each class in
  // registration order: adding, indexing and removing one class or entry looks at that class
  // or entry alone, whatever the size of the dictionary.
  std::unordered_map<Key, EntryPlace, KeyHash, KeyEqual> entryOf;
  std::unordered_map<std::string, ClassEntries, StringHash, std::equal_to<>> entriesOfClass;
  std::unordered_map<Key, IndexedEntry, KeyHash, KeyEqual> index;
  // How many index rows answer each interface: most refused queries are for interfaces that
  // no late type answers, and end here without hashing a late type.
  std::unordered_map<IID, int, KVRIIDHash> rowsPerInterface;
  std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> parents;
};

Dictionary& Dict() {
  static Dictionary* dictionary = new Dictionary;
  return *dictionary;
}

using IndexIterator = std::unordered_map<Key, IndexedEntry, KeyHash, KeyEqual>::iterator;

// Removes one index row, keeping the count of rows per interface.
IndexIterator EraseRow(IndexIterator iRow) {
  auto count = Dict().rowsPerInterface.find(iRow->first.iid);
  if (count != Dict().rowsPerInterface.end() && --count->second == 0)
    Dict().rowsPerInterface.erase(count);
  return Dict().index.erase(iRow);
}

// Puts an entry under one late type; a pair that another entry holds is refused.
bool IndexEntry(const KVRDictionaryEntry& iEntry, const KVRMetaClass* iMeta,
                const std::string& iKey) {
  auto [it, inserted] =
      Dict().index.try_emplace(Key{iKey, iEntry.iid}, IndexedEntry{&iEntry, iMeta});
  if (inserted)
    ++Dict().rowsPerInterface[iEntry.iid];
  if (inserted || it->second.entry == &iEntry)
    return true;
  kvrom::ReportRegistrationFault(("the dictionary refuses " + iEntry.interfaceName + " of " +
                                  iEntry.className + " on " + iKey + ", already answered by " +
                                  it->second.entry->className)
                                     .c_str());
  return false;
}

void* UseEntry(KVRBaseUnknown* iObject, const IndexedEntry& iIndexed, const IID& iIID) {
  const KVRDictionaryEntry* entry = iIndexed.entry;
  if (entry->condition && !entry->condition(iObject))
    return nullptr;
  kvrom::ExtensionTable* table = iObject->Extensions(false);
  if (table)
    for (const auto& answer : table->answers)
      if (answer.entry == entry)
        return answer.itf;

  const KVRMetaClass* meta = iIndexed.meta;
  KVRBaseUnknown* implementation = nullptr;
  if (!meta->IsExtension()) {
    // An implementation class answers for its own objects only.
    if (!iObject->GetMetaObject()->IsAKindOf(meta->GetName().c_str()))
      return nullptr;
    implementation = iObject;
  } else {
    table = iObject->Extensions(true);
    for (const auto& extension : table->extensions)
      if (extension.meta == meta)
        implementation = extension.object;
    if (!implementation) {
      implementation = meta->CreateInstance();
      if (!implementation)
        return nullptr;
      implementation->SetExtensionOwner(iObject);
      table = iObject->Extensions(true);
      table->extensions.push_back({meta, implementation});
    }
  }

  KVRBaseUnknown* answerer = entry->creator ? entry->creator(implementation) : nullptr;
  if (!answerer)
    return nullptr;
  bool owned = answerer != implementation;
  if (owned)
    answerer->SetExtensionOwner(iObject);
  void* itf = answerer->FindClassInterface(iIID);
  if (!itf) {
    if (owned)
      delete answerer;
    return nullptr;
  }
  table = iObject->Extensions(true);
  table->answers.push_back({entry, answerer, itf, owned});
  return itf;
}

// The entries of a class, in registration order; empty for a class without entries.
const ClassEntries& EntriesOfClass(std::string_view iClassName) {
  static const ClassEntries none;
  auto it = Dict().entriesOfClass.find(iClassName);
  return it == Dict().entriesOfClass.end() ? none : it->second;
}

// Takes out the row of one entry under one late type, when that entry holds it.
void UnindexEntry(const KVRDictionaryEntry& iEntry, const std::string& iKey) {
  auto row = Dict().index.find(KeyView{iKey, iEntry.iid});
  if (row != Dict().index.end() && row->second.entry == &iEntry)
    EraseRow(row);
}

std::vector<std::string>& Faults() {
  static std::vector<std::string>* faults = new std::vector<std::string>;
  return *faults;
}

} // namespace

namespace kvrom {

void ReportRegistrationFault(const char* iText) {
  Faults().emplace_back(iText);
  std::fprintf(stderr, "object modeler: %s\n", iText);
}

void IndexClass(const KVRMetaClass* iMeta) {
  for (const std::string& key : iMeta->DictionaryKeys())
    IndexClassKey(iMeta, key);
}

void IndexClassKey(const KVRMetaClass* iMeta, const std::string& iKey) {
  for (const KVRDictionaryEntry* entry : EntriesOfClass(iMeta->GetName()))
    IndexEntry(*entry, iMeta, iKey);
}

// The rows of a class stand under its keys, which only ever grow, for its entries.
void UnindexClass(const KVRMetaClass* iMeta) {
  auto& index = Dict().index;
  for (const KVRDictionaryEntry* entry : EntriesOfClass(iMeta->GetName()))
    for (const std::string& key : iMeta->DictionaryKeys()) {
      auto row = index.find(KeyView{key, entry->iid});
      if (row != index.end() && row->second.meta == iMeta)
        EraseRow(row);
    }
}

void* AnswerFromDictionary(KVRBaseUnknown* iObject, const IID& iIID) {
  Dictionary& dict = Dict();
  if (!dict.rowsPerInterface.count(iIID))
    return nullptr;
  std::string_view lateType = iObject->IsA() ? iObject->IsA() : "";
  // The chain of parents is short; the bound only stops a parent cycle.
  for (int depth = 0; !lateType.empty() && depth < 32; ++depth) {
    auto it = dict.index.find(KeyView{lateType, iIID});
    if (it != dict.index.end())
      if (void* itf = UseEntry(iObject, it->second, iIID))
        return itf;
    auto parent = dict.parents.find(lateType);
    if (parent == dict.parents.end())
      break;
    lateType = parent->second;
  }
  auto any = dict.index.find(KeyView{kKVRAnyObjectLateType, iIID});
  return any == dict.index.end() ? nullptr : UseEntry(iObject, any->second, iIID);
}

std::vector<std::string> LateTypeChain(const char* iLateType) {
  std::vector<std::string> chain;
  if (!iLateType)
    return chain;
  std::unordered_set<std::string> seen;
  std::string lateType = iLateType;
  while (!lateType.empty() && seen.insert(lateType).second) {
    chain.push_back(lateType);
    auto parent = Dict().parents.find(lateType);
    if (parent == Dict().parents.end())
      break;
    lateType = parent->second;
  }
  return chain;
}

std::vector<DictionaryRow> DictionaryRows() {
  std::vector<DictionaryRow> rows;
  for (const KVRDictionaryEntry& entry : Dict().entries) {
    const KVRMetaClass* meta = KVRMetaClass::FindByName(entry.className.c_str());
    if (!meta)
      continue;
    for (const std::string& key : meta->DictionaryKeys()) {
      auto it = Dict().index.find(KeyView{key, entry.iid});
      if (it != Dict().index.end() && it->second.entry == &entry)
        rows.push_back({key, &entry});
    }
  }
  return rows;
}

std::size_t DictionarySize() {
  return Dict().index.size();
}

const std::vector<std::string>& RegistrationFaults() {
  return Faults();
}

} // namespace kvrom

HRESULT KVRFillDictionary(const char* iClassName, const IID& iIID, const char* iInterfaceName,
                          KVRCreatorFunction iCreator, const char* iCreatorName,
                          KVRConditionFunction iCondition) {
  if (!iClassName || !*iClassName || !iCreator)
    return E_INVALIDARG;
  Dictionary& dict = Dict();
  if (dict.entryOf.count(KeyView{iClassName, iIID})) {
    kvrom::ReportRegistrationFault(
        (std::string("a second entry of ") + iClassName + " for one interface is refused").c_str());
    return E_FAIL;
  }
  std::string interfaceName = iInterfaceName ? iInterfaceName : KVRInterfaceName(iIID);
  KVRRegisterInterfaceName(iIID, interfaceName.c_str());
  dict.entries.push_back(KVRDictionaryEntry{
      iClassName, iIID, interfaceName, iCreatorName ? iCreatorName : "", iCreator, iCondition});
  const KVRDictionaryEntry& entry = dict.entries.back();
  ClassEntries& ofClass = dict.entriesOfClass[iClassName];
  ofClass.push_back(&entry);
  dict.entryOf.emplace(Key{iClassName, iIID},
                       EntryPlace{std::prev(dict.entries.end()), std::prev(ofClass.end())});
  const KVRMetaClass* meta = KVRMetaClass::FindByName(iClassName);
  if (!meta)
    return S_OK; // indexed when the class registers
  bool all = true;
  for (const std::string& key : meta->DictionaryKeys())
    all = IndexEntry(entry, meta, key) && all;
  return all ? S_OK : E_FAIL;
}

void KVRRemoveFromDictionary(const char* iClassName, const IID& iIID) {
  if (!iClassName)
    return;
  Dictionary& dict = Dict();
  auto found = dict.entryOf.find(KeyView{iClassName, iIID});
  if (found == dict.entryOf.end())
    return;
  const EntryPlace place = found->second;
  // An entry has rows only under the keys of the registered class of its name.
  if (const KVRMetaClass* meta = KVRMetaClass::FindByName(iClassName))
    for (const std::string& key : meta->DictionaryKeys())
      UnindexEntry(*place.entry, key);
  auto ofClass = dict.entriesOfClass.find(std::string_view(iClassName));
  if (ofClass != dict.entriesOfClass.end()) {
    ofClass->second.erase(place.inClass);
    if (ofClass->second.empty())
      dict.entriesOfClass.erase(ofClass);
  }
  dict.entryOf.erase(found);
  dict.entries.erase(place.entry);
}

void KVRSetLateTypeParent(const char* iLateType, const char* iParent) {
  if (!iLateType || !iParent)
    return;
  Dict().parents[iLateType] = iParent;
}

void KVRRemoveLateTypeParent(const char* iLateType) {
  if (iLateType)
    Dict().parents.erase(std::string(iLateType));
}

const char* KVRGetLateTypeParent(const char* iLateType) {
  if (!iLateType)
    return nullptr;
  auto it = Dict().parents.find(std::string_view(iLateType));
  return it == Dict().parents.end() ? nullptr : it->second.c_str();
}
