/*
 * Keeps the process-wide registry of metaclasses and interface names, and tells the dictionary of
 * each change. A metaclass works out its late types and keys when constructed; Register then makes
 * it findable and indexes it, and Unregister undoes both. SetExtensionOf may add keys before or
 * after registration.
 */
#include "om/KVRMetaClass.h"

#include "om/KVRDictionary.h"
#include "om/KVRObjectModelerInternals.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

struct MetaRegistry {
  std::unordered_map<std::string, KVRMetaClass*> byName;
  std::vector<KVRMetaClass*> inOrder;
  std::unordered_map<IID, std::string, KVRIIDHash> interfaceNames;
};

// Allocated once and never deleted, so registrar destructors can still reach it while statics are
// being destroyed.
MetaRegistry& Registry() {
  static MetaRegistry* registry = new MetaRegistry;
  return *registry;
}

} // namespace

const char* KVRMetaClassKindName(KVRMetaClassKind iKind) {
  switch (iKind) {
  case KVRMetaClassKind::Implementation:
    return "implementation";
  case KVRMetaClassKind::DataExtension:
    return "data extension";
  case KVRMetaClassKind::CodeExtension:
    return "code extension";
  case KVRMetaClassKind::CacheExtension:
    return "cache extension";
  }
  return "unknown";
}

KVRMetaClass::KVRMetaClass(const char* iName, KVRMetaClassKind iKind, const KVRMetaClass* iBase,
                           const char* iLateType, const char* iFramework, std::size_t iInstanceSize,
                           Factory iFactory)
    : _name(iName ? iName : ""), _kind(iKind), _base(iBase),
      _framework(iFramework ? iFramework : ""), _instanceSize(iInstanceSize), _factory(iFactory) {
  // _lateTypes and _keys stay parallel. For a class A, a null or empty late type gives A in both;
  // "KVRNull" stays as the late type but gives key A.
  _lateTypes.push_back(iLateType && *iLateType ? iLateType : _name);
  _keys.push_back(KeyOf(_lateTypes.back()));
  _lateTypeKey = kvrom::InternLateType(_keys.front()).c_str();
}

bool KVRMetaClass::IsPlaceholderLateType(const std::string& iLateType) {
  return iLateType == "KVRNull" || iLateType == "Null" || iLateType == "KVRnull";
}

std::string KVRMetaClass::KeyOf(const std::string& iLateType) const {
  return IsPlaceholderLateType(iLateType) ? _name : iLateType;
}

// An index past the end falls back to the first key, which the constructor guarantees.
const std::string& KVRMetaClass::DictionaryKey(std::size_t iIndex) const {
  return iIndex < _keys.size() ? _keys[iIndex] : _keys.front();
}

bool KVRMetaClass::IsAKindOf(const char* iName) const {
  if (!iName)
    return false;
  const std::string_view name(iName);
  for (const KVRMetaClass* meta = this; meta; meta = meta->_base)
    if (meta->_name == name)
      return true;
  return false;
}

void KVRMetaClass::SetExtensionOf(const char* iLateType) {
  if (!iLateType || !*iLateType)
    return;
  std::string key = KeyOf(iLateType);
  if (std::find(_keys.begin(), _keys.end(), key) != _keys.end())
    return;
  _lateTypes.push_back(iLateType);
  _keys.push_back(key);
  // A class not yet registered only stores the key, since Register hands the whole metaclass to
  // IndexClass later. One refused for a duplicate name also fails this test.
  if (FindByName(_name.c_str()) == this)
    kvrom::IndexClassKey(this, key);
}

const KVRMetaClass* KVRMetaClass::FindByName(const char* iName) {
  if (!iName)
    return nullptr;
  auto& byName = Registry().byName;
  auto it = byName.find(iName);
  return it == byName.end() ? nullptr : it->second;
}

std::vector<const KVRMetaClass*> KVRMetaClass::All() {
  return {Registry().inOrder.begin(), Registry().inOrder.end()};
}

// Only the first key of each class is compared, and the earliest registered match wins.
const KVRMetaClass* KVRMetaClass::FindImplementationOfLateType(const char* iLateType) {
  if (!iLateType)
    return nullptr;
  for (const KVRMetaClass* meta : Registry().inOrder)
    if (!meta->IsExtension() && meta->DictionaryKey() == iLateType)
      return meta;
  return nullptr;
}

bool KVRMetaClass::Register(KVRMetaClass* iMeta) {
  if (!iMeta)
    return false;
  MetaRegistry& registry = Registry();
  // emplace leaves an existing entry alone, so the first class keeps the name.
  if (!registry.byName.emplace(iMeta->_name, iMeta).second) {
    kvrom::ReportRegistrationFault(("a second metaclass " + iMeta->_name + " is refused").c_str());
    return false;
  }
  registry.inOrder.push_back(iMeta);
  kvrom::IndexClass(iMeta);
  return true;
}

void KVRMetaClass::Unregister(KVRMetaClass* iMeta) {
  MetaRegistry& registry = Registry();
  auto it = registry.byName.find(iMeta->_name);
  // A refused duplicate shares the name but not the pointer; without this test its registrar's
  // destructor would remove the first class.
  if (it == registry.byName.end() || it->second != iMeta)
    return;
  kvrom::UnindexClass(iMeta);
  registry.byName.erase(it);
  // Libraries go in the reverse order of their registrations: the class is mostly the last.
  auto& order = registry.inOrder;
  // A reverse iterator's base() is one past its element, hence the step: for the last of three,
  // rbegin().base() is index 3 and the next one's is 2.
  auto last = std::find(order.rbegin(), order.rend(), iMeta);
  if (last != order.rend())
    order.erase(std::next(last).base());
}

// The first name registered for an identifier stays; later ones are ignored.
void KVRRegisterInterfaceName(const IID& iIID, const char* iName) {
  if (iName)
    Registry().interfaceNames.emplace(iIID, iName);
}

std::string KVRInterfaceName(const IID& iIID) {
  if (iIID == IUnknown::ClassIID)
    return "IUnknown";
  if (iIID == KVRBaseUnknown::ClassIID)
    return "KVRBaseUnknown";
  auto& names = Registry().interfaceNames;
  auto it = names.find(iIID);
  return it == names.end() ? iIID.ToString() : it->second;
}
