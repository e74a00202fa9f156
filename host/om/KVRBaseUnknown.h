// The base of every object of the object modeler: reference counting, interface queries
// (own class, then the extension dictionary of the late type), metaclass queries and the
// extensions an object owns.
#pragma once

#include "om/IUnknown.h"

#include <cstdint>

class KVRMetaClass;
namespace kvrom {
struct ExtensionTable;
struct WeakBlock;
} // namespace kvrom

class KVR_EXPORT KVRBaseUnknown : public virtual IUnknown {
public:
  static constexpr IID ClassIID = ::kvrom_detail::IIDFromName("KVRBaseUnknown");
  static constexpr const char* InterfaceName = "KVRBaseUnknown";
  static void* KVRMatchInterface(KVRBaseUnknown*, const IID&) { return nullptr; }

  KVRBaseUnknown();
  KVRBaseUnknown(const KVRBaseUnknown&) = delete;
  KVRBaseUnknown& operator=(const KVRBaseUnknown&) = delete;
  ~KVRBaseUnknown() override;

  // IUnknown. An extension forwards all three to the object it extends.
  HRESULT QueryInterface(const IID& iIID, void** oPPV) override;
  unsigned long AddRef() override;
  unsigned long Release() override;

  // The root metaclass "KVRBaseUnknown"; classes declared with KVR_DECLARE_CLASS answer theirs.
  static const KVRMetaClass* MetaObject();
  virtual const KVRMetaClass* GetMetaObject() const;
  // Name of the object's class.
  const char* ClassName() const;
  // The object's late type: the metaclass's unless the object says otherwise.
  virtual const char* IsA() const;
  // True when the name is the late type, a parent late type, or a class of the metaclass chain.
  virtual int IsAKindOf(const char* iName) const;
  // The object an extension extends; the object itself otherwise.
  virtual KVRBaseUnknown* GetImpl();

  // Interfaces the object's own class answers, without the dictionary (one table per class).
  virtual void* FindClassInterface(const IID& iIID);

  // --- object modeler internals ---
  // The interface without adding a reference; null when the object does not answer it.
  virtual void* ResolveInterface(const IID& iIID);
  // Makes this object an extension of iOwner: its references and queries go to the owner.
  void SetExtensionOwner(KVRBaseUnknown* iOwner) { _owner = iOwner; }
  KVRBaseUnknown* GetExtensionOwner() const { return _owner; }
  unsigned long RefCount() const { return _owner ? _owner->RefCount() : _ref; }
  std::uint64_t Serial() const { return _serial; }
  kvrom::ExtensionTable* Extensions(bool iCreate);
  kvrom::WeakBlock* Weak();

private:
  void DestroyExtensions();

  unsigned long _ref = 1;
  KVRBaseUnknown* _owner = nullptr;
  kvrom::ExtensionTable* _extensions = nullptr;
  kvrom::WeakBlock* _weak = nullptr;
  std::uint64_t _serial = 0;
};

inline constexpr const IID& IID_KVRBaseUnknown = KVRBaseUnknown::ClassIID;

namespace kvrom {

template <class C> void* MatchInterfaces(C*, const IID&) {
  return nullptr;
}

template <class C, class I, class... Rest> void* MatchInterfaces(C* iSelf, const IID& iIID) {
  if (void* p = I::KVRMatchInterface(static_cast<I*>(iSelf), iIID))
    return p;
  return MatchInterfaces<C, Rest...>(iSelf, iIID);
}

} // namespace kvrom

// In a class body: its metaclass and the interfaces the class derives from (its table).
// Base is the class it derives from (KVRBaseUnknown for a first-level class).
#define KVR_DECLARE_CLASS(Class, Base, ...)                                                        \
public:                                                                                            \
  static const KVRMetaClass* MetaObject();                                                         \
  const KVRMetaClass* GetMetaObject() const override;                                              \
  void* FindClassInterface(const IID& iIID) override {                                             \
    if (void* p = ::kvrom::MatchInterfaces<Class __VA_OPT__(, ) __VA_ARGS__>(this, iIID))          \
      return p;                                                                                    \
    return Base::FindClassInterface(iIID);                                                         \
  }                                                                                                \
  using KVRClassBase = Base;                                                                       \
                                                                                                   \
private:
