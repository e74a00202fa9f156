// Metaclasses: what the object modeler knows of a class (name, kind, base, the late types
// it extends, framework, instance size), looked up by name.
#pragma once

#include "om/KVRBaseUnknown.h"

#include <cstddef>
#include <string>
#include <vector>

enum class KVRMetaClassKind { Implementation, DataExtension, CodeExtension, CacheExtension };

const char* KVRMetaClassKindName(KVRMetaClassKind iKind);

class KVR_EXPORT KVRMetaClass {
public:
  using Factory = KVRBaseUnknown* (*)();

  KVRMetaClass(const char* iName, KVRMetaClassKind iKind, const KVRMetaClass* iBase,
               const char* iLateType, const char* iFramework, std::size_t iInstanceSize,
               Factory iFactory);
  KVRMetaClass(const KVRMetaClass&) = delete;
  KVRMetaClass& operator=(const KVRMetaClass&) = delete;

  const std::string& GetName() const { return _name; }
  KVRMetaClassKind GetKind() const { return _kind; }
  bool IsExtension() const { return _kind != KVRMetaClassKind::Implementation; }
  const KVRMetaClass* GetBase() const { return _base; }
  const std::string& GetFramework() const { return _framework; }
  std::size_t GetInstanceSize() const { return _instanceSize; }
  // The late type as registered, then those added by SetExtensionOf, in that order.
  const std::vector<std::string>& GetLateTypes() const { return _lateTypes; }
  // The late type under which an object or entry of this class is found in the dictionary.
  // Placeholder late types ("KVRNull", "Null", "KVRnull") never extend real objects: the
  // class's entries are keyed by its name instead.
  const std::string& DictionaryKey(std::size_t iIndex = 0) const;
  const std::vector<std::string>& DictionaryKeys() const { return _keys; }
  // The first dictionary key, as the text kept once per process for that late type: what
  // objects of the class answer by IsA.
  const char* LateTypeKey() const { return _lateTypeKey; }
  static bool IsPlaceholderLateType(const std::string& iLateType);

  // True when this class is iName or derives from it.
  bool IsAKindOf(const char* iName) const;
  // A new instance (extensions and default-constructible implementations); null otherwise.
  KVRBaseUnknown* CreateInstance() const { return _factory ? _factory() : nullptr; }

  // Makes the class an extension of one more late type.
  void SetExtensionOf(const char* iLateType);

  // Registered metaclasses.
  static const KVRMetaClass* FindByName(const char* iName);
  static std::vector<const KVRMetaClass*> All();
  // The implementation class whose dictionary key is this late type, if any.
  static const KVRMetaClass* FindImplementationOfLateType(const char* iLateType);
  static bool Register(KVRMetaClass* iMeta);
  static void Unregister(KVRMetaClass* iMeta);

private:
  std::string KeyOf(const std::string& iLateType) const;

  std::string _name;
  KVRMetaClassKind _kind;
  const KVRMetaClass* _base;
  std::vector<std::string> _lateTypes;
  std::vector<std::string> _keys;
  const char* _lateTypeKey;
  std::string _framework;
  std::size_t _instanceSize;
  Factory _factory;
};

// Interface metaclasses: identifier and name of the interfaces that the dictionary knows.
KVR_EXPORT void KVRRegisterInterfaceName(const IID& iIID, const char* iName);
KVR_EXPORT std::string KVRInterfaceName(const IID& iIID);
