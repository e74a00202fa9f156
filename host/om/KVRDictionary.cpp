#include "om/KVRDictionary.h"

#include "om/KVRExtensionTable.h"
#include "om/KVRObjectModelerInternals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// The parents of a late type are followed this deep at most: the bound only stops a cycle.
constexpr int kChainDepth = 32;

// A row tried for a query, with the late type it stands under (kept once per process) and how
// far up the chain that is; the row of every object has no late type.
struct Candidate {
  IndexedEntry row;
  const std::string* lateType;
  int depth;
};

// The rows a query of one interface on one late type tries, in order, as the dictionary stood
// at one generation. Found by the text IsA gave: equal pointers are checked to hold the same
// text, so that a late type kept in an object that went and one made at the same place later
// never share an answer.
constexpr int kCachedCandidates = 3;
struct Resolution {
  const char* lateType = nullptr;
  const std::string* text = nullptr;
  IID iid{};
  std::uint64_t generation = 0;
  int count = 0;
  Candidate candidates[kCachedCandidates] = {};
};
constexpr unsigned kResolutionBits = 10;

// Rows are counted per interface in buckets of the identifier's bits: an empty bucket tells,
// without a lookup, that no late type answers the interface (most refused queries).
constexpr unsigned kRowBucketBits = 12;

std::size_t RowBucket(const IID& iIID) {
  const auto words = std::bit_cast<std::array<std::uint64_t, 2>>(iIID);
  return static_cast<std::size_t>(((words[0] ^ words[1]) * 0xD6E8FEB86659FD93ull) >>
                                  (64 - kRowBucketBits));
}

std::size_t ResolutionSlot(const char* iLateType, const IID& iIID) {
  const auto words = std::bit_cast<std::array<std::uint64_t, 2>>(iIID);
  const std::uint64_t mixed =
      (reinterpret_cast<std::uintptr_t>(iLateType) * 0x9E3779B97F4A7C15ull) ^ words[0] ^ words[1];
  return static_cast<std::size_t>((mixed * 0xD6E8FEB86659FD93ull) >> (64 - kResolutionBits));
}

bool SameText(const char* iText, const std::string& iKept) {
  return iText == iKept.c_str() ||
         (std::strncmp(iText, iKept.data(), iKept.size()) == 0 && iText[iKept.size()] == '\0');
}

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
  std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> parents;
  std::uint32_t rowsInBucket[std::size_t{1} << kRowBucketBits] = {};
  // The bits (ParentBit) of the late types that have a parent: most have none.
  std::uint64_t withParents = 0;
  // Bumped by every change of the index or of the parents: resolutions of an older one are
  // not used.
  std::uint64_t generation = 1;
  Resolution resolutions[std::size_t{1} << kResolutionBits];
};

// One bit of 64 per late type, from its length and its first and last characters.
std::uint64_t ParentBit(std::string_view iLateType) {
  if (iLateType.empty())
    return 0;
  const std::size_t mixed = iLateType.size() * 31 +
                            static_cast<unsigned char>(iLateType.front()) * 7 +
                            static_cast<unsigned char>(iLateType.back());
  return std::uint64_t{1} << (mixed & 63);
}

[[gnu::noinline]] Dictionary* NewDictionary() {
  return new Dictionary;
}

Dictionary& Dict() {
  static Dictionary* dictionary = NewDictionary();
  return *dictionary;
}

bool MayHaveParent(std::string_view iLateType) {
  return (Dict().withParents & ParentBit(iLateType)) != 0;
}

void Changed() {
  ++Dict().generation;
}

using IndexIterator = std::unordered_map<Key, IndexedEntry, KeyHash, KeyEqual>::iterator;

// Removes one index row, keeping the count of rows per interface.
IndexIterator EraseRow(IndexIterator iRow) {
  Changed();
  --Dict().rowsInBucket[RowBucket(iRow->first.iid)];
  return Dict().index.erase(iRow);
}

// Puts an entry under one late type; a pair that another entry holds is refused.
bool IndexEntry(const KVRDictionaryEntry& iEntry, const KVRMetaClass* iMeta,
                const std::string& iKey) {
  auto [it, inserted] =
      Dict().index.try_emplace(Key{iKey, iEntry.iid}, IndexedEntry{&iEntry, iMeta});
  if (inserted) {
    Changed();
    ++Dict().rowsInBucket[RowBucket(iEntry.iid)];
  }
  if (inserted || it->second.entry == &iEntry)
    return true;
  kvrom::ReportRegistrationFault(("the dictionary refuses " + iEntry.interfaceName + " of " +
                                  iEntry.className + " on " + iKey + ", already answered by " +
                                  it->second.entry->className)
                                     .c_str());
  return false;
}

// True when the class is iClass or derives from it, or from a class of the same name.
bool IsOfClass(const KVRMetaClass* iMeta, const KVRMetaClass* iClass) {
  for (const KVRMetaClass* meta = iMeta; meta; meta = meta->GetBase())
    if (meta == iClass)
      return true;
  return iMeta->IsAKindOf(iClass->GetName().c_str());
}

// The answer of an entry not yet made for the object: its extension (made if needed) and the
// forwarder its creator gives.
[[gnu::noinline]] void* MakeAnswer(KVRBaseUnknown* iObject, const IndexedEntry iIndexed,
                                   const IID& iIID) {
  const KVRDictionaryEntry* entry = iIndexed.entry;
  kvrom::ExtensionTable* table = nullptr;
  const KVRMetaClass* meta = iIndexed.meta;
  KVRBaseUnknown* implementation = nullptr;
  if (!meta->IsExtension()) {
    // An implementation class answers for its own objects only.
    if (!IsOfClass(iObject->GetMetaObject(), meta))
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
  table->AddAnswer({entry, answerer, itf, owned});
  return itf;
}

inline void* UseEntry(KVRBaseUnknown* iObject, const IndexedEntry iIndexed, const IID& iIID) {
  const KVRDictionaryEntry* entry = iIndexed.entry;
  if (entry->condition && !entry->condition(iObject))
    return nullptr;
  if (const kvrom::ExtensionTable* table = iObject->ExistingExtensions())
    if (void* itf = table->AnswerOf(entry))
      return itf;
  return MakeAnswer(iObject, iIndexed, iIID);
}

// The rows a query tries from the late type iLateType at depth iDepth: that of each late type
// up the chain that has one, then that of every object. At most kChainDepth + 1.
int CollectCandidates(std::string_view iLateType, int iDepth, const IID& iIID,
                      Candidate* oCandidates) {
  Dictionary& dict = Dict();
  int count = 0;
  for (int depth = iDepth; !iLateType.empty() && depth < kChainDepth; ++depth) {
    auto it = dict.index.find(KeyView{iLateType, iIID});
    if (it != dict.index.end())
      oCandidates[count++] = {it->second, &kvrom::InternLateType(iLateType), depth};
    auto parent = dict.parents.find(iLateType);
    if (parent == dict.parents.end())
      break;
    iLateType = parent->second;
  }
  auto any = dict.index.find(KeyView{kKVRAnyObjectLateType, iIID});
  if (any != dict.index.end())
    oCandidates[count++] = {any->second, nullptr, 0};
  return count;
}

void* TryCandidates(KVRBaseUnknown* iObject, const IID& iIID, const Candidate* iCandidates,
                    int iCount);

// After a row refused while the dictionary changed: the rows past it, as the dictionary now
// stands.
void* ResumeAfter(KVRBaseUnknown* iObject, const IID& iIID, const Candidate& iRefused) {
  if (!iRefused.lateType)
    return nullptr;
  Candidate candidates[kChainDepth + 1];
  auto parent = Dict().parents.find(*iRefused.lateType);
  const std::string_view next =
      parent == Dict().parents.end() ? std::string_view() : std::string_view(parent->second);
  const int count = CollectCandidates(next, iRefused.depth + 1, iIID, candidates);
  return TryCandidates(iObject, iIID, candidates, count);
}

// Each row in turn until one answers. A row may make extensions that change the dictionary
// (a library they load): the rows past it are then found again.
[[gnu::noinline]] void* TryCandidates(KVRBaseUnknown* iObject, const IID& iIID,
                                      const Candidate* iCandidates, int iCount) {
  const std::uint64_t generation = Dict().generation;
  for (int i = 0; i < iCount; ++i) {
    if (void* itf = UseEntry(iObject, iCandidates[i].row, iIID))
      return itf;
    if (Dict().generation != generation)
      return ResumeAfter(iObject, iIID, iCandidates[i]);
  }
  return nullptr;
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
  Changed();
  for (const std::string& key : iMeta->DictionaryKeys())
    IndexClassKey(iMeta, key);
}

void IndexClassKey(const KVRMetaClass* iMeta, const std::string& iKey) {
  Changed();
  for (const KVRDictionaryEntry* entry : EntriesOfClass(iMeta->GetName()))
    IndexEntry(*entry, iMeta, iKey);
}

// The rows of a class stand under its keys, which only ever grow, for its entries.
void UnindexClass(const KVRMetaClass* iMeta) {
  Changed();
  auto& index = Dict().index;
  for (const KVRDictionaryEntry* entry : EntriesOfClass(iMeta->GetName()))
    for (const std::string& key : iMeta->DictionaryKeys()) {
      auto row = index.find(KeyView{key, entry->iid});
      if (row != index.end() && row->second.meta == iMeta)
        EraseRow(row);
    }
}

} // namespace kvrom

namespace {

bool Holds(const Resolution& iKept, const char* iLateType, const std::string* iText,
           const IID& iIID) {
  return iKept.generation == Dict().generation && iKept.lateType == iLateType &&
         iKept.text == iText && iKept.iid == iIID;
}

// The rows of the resolution past the one that refused. A row's creator may have queried
// further and put another resolution in its place: the rows are then found again, the
// dictionary being the same.
[[gnu::noinline]] void* TryKeptFrom(KVRBaseUnknown* iObject, const IID& iIID, const char* iLateType,
                                    const std::string* iText, const Resolution& iKept, int iFrom) {
  const std::uint64_t generation = Dict().generation;
  for (int i = iFrom; Holds(iKept, iLateType, iText, iIID) && i < iKept.count; ++i) {
    const Candidate candidate = iKept.candidates[i];
    if (void* itf = UseEntry(iObject, candidate.row, iIID))
      return itf;
    if (Dict().generation != generation)
      return ResumeAfter(iObject, iIID, candidate);
    iFrom = i + 1;
  }
  if (Holds(iKept, iLateType, iText, iIID))
    return nullptr;
  Candidate found[kChainDepth + 1];
  const int count = CollectCandidates(iLateType, 0, iIID, found);
  return iFrom < count ? TryCandidates(iObject, iIID, found + iFrom, count - iFrom) : nullptr;
}

// A query whose late type and interface have no resolution of the dictionary as it stands: the
// rows are found and kept, unless there are more than a resolution holds.
[[gnu::noinline]] void* ResolveAndAnswer(KVRBaseUnknown* iObject, const IID& iIID,
                                         const char* iLateType, Resolution& oKept) {
  Candidate found[kChainDepth + 1];
  const int count = CollectCandidates(iLateType, 0, iIID, found);
  if (count > kCachedCandidates)
    return TryCandidates(iObject, iIID, found, count);
  oKept.lateType = iLateType;
  oKept.text = &kvrom::InternLateType(iLateType);
  oKept.iid = iIID;
  oKept.generation = Dict().generation;
  oKept.count = count;
  std::copy(found, found + count, oKept.candidates);
  return count == 0 ? nullptr : TryKeptFrom(iObject, iIID, iLateType, oKept.text, oKept, 0);
}

} // namespace

namespace kvrom {

// The rows to try are those the resolution of the late type and interface kept, found again
// when the dictionary changed since or when another pair took its place. Most queries end at
// the first row, with the answer its entry already made.
void* AnswerFromDictionary(KVRBaseUnknown* iObject, const IID& iIID) {
  Dictionary& dict = Dict();
  if (dict.rowsInBucket[RowBucket(iIID)] == 0)
    return nullptr;
  const char* lateType = iObject->IsA();
  if (!lateType)
    lateType = "";
  Resolution& kept = dict.resolutions[ResolutionSlot(lateType, iIID)];
  if (kept.generation != dict.generation || kept.lateType != lateType || !(kept.iid == iIID) ||
      !SameText(lateType, *kept.text))
    return ResolveAndAnswer(iObject, iIID, lateType, kept);
  if (kept.count == 0)
    return nullptr;
  const Candidate first = kept.candidates[0];
  const std::string* text = kept.text;
  const std::uint64_t generation = dict.generation;
  if (void* itf = UseEntry(iObject, first.row, iIID))
    return itf;
  if (dict.generation != generation)
    return ResumeAfter(iObject, iIID, first);
  return TryKeptFrom(iObject, iIID, lateType, text, kept, 1);
}

bool LateTypeChainHolds(const char* iLateType, std::string_view iName) {
  if (!iLateType)
    return false;
  std::string_view lateType(iLateType);
  for (int depth = 0; !lateType.empty() && depth < kChainDepth; ++depth) {
    if (lateType == iName)
      return true;
    if (!MayHaveParent(lateType))
      return false;
    auto parent = Dict().parents.find(lateType);
    if (parent == Dict().parents.end())
      return false;
    lateType = parent->second;
  }
  if (lateType.empty())
    return false;
  // A chain this long turns in a cycle, or is longer than queries follow: every late type of it.
  for (const std::string& each : LateTypeChain(iLateType))
    if (each == iName)
      return true;
  return false;
}

const std::string& InternLateType(std::string_view iLateType) {
  static auto* kept = new std::unordered_set<std::string, StringHash, std::equal_to<>>;
  auto it = kept->find(iLateType);
  if (it == kept->end())
    it = kept->emplace(iLateType).first;
  return *it;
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
  Changed();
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
  Changed();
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
  Changed();
  Dict().parents[iLateType] = iParent;
  Dict().withParents |= ParentBit(iLateType);
}

void KVRRemoveLateTypeParent(const char* iLateType) {
  if (!iLateType)
    return;
  Changed();
  Dictionary& dict = Dict();
  dict.parents.erase(std::string(iLateType));
  dict.withParents = 0;
  for (const auto& [lateType, parent] : dict.parents)
    dict.withParents |= ParentBit(lateType);
}

const char* KVRGetLateTypeParent(const char* iLateType) {
  if (!iLateType)
    return nullptr;
  auto it = Dict().parents.find(std::string_view(iLateType));
  return it == Dict().parents.end() ? nullptr : it->second.c_str();
}
