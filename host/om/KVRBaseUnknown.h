// The base of every object of the object modeler: reference counting, interface queries
// (own class, then the extension dictionary of the late type), metaclass queries and the
// extensions an object owns.
#pragma once

#include "om/IUnknown.h"

#include <cstdint>
#include <type_traits>

class KVRMetaClass;
class KVRBaseUnknown;
namespace kvrom {
struct ExtensionTable;
struct WeakBlock;
struct LiveObjects;
// Finds the entry answering iIID for the object's late type chain, creates the extension
// and the forwarder if needed, and gives the interface (no reference added), or null.
KVR_EXPORT void* AnswerFromDictionary(KVRBaseUnknown* iObject, const IID& iIID);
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

  // IUnknown. An extension forwards all three to the object it extends. They stay virtual
  // (not final): callers hold any interface pointer as IUnknown or KVRBaseUnknown and reach
  // them through the vtable, whose first slots every interface shares. A query adds its
  // reference itself, without one more dispatch.
  HRESULT QueryInterface(const IID& iIID, void** oPPV) override {
    if (!oPPV)
      return E_INVALIDARG;
    *oPPV = nullptr;
    if (_owner)
      return _owner->QueryInterface(iIID, oPPV);
    // An object whose class answers like the base, the most frequent case, is answered
    // without the virtual refinement: the query then reads nothing of the object but this part.
    void* itf = _refinesQueries ? ResolveInterface(iIID) : ResolveAsBase(iIID);
    if (!itf)
      return E_NOINTERFACE;
    ++_ref;
    *oPPV = itf;
    return S_OK;
  }
  unsigned long AddRef() override { return _owner ? _owner->AddRef() : ++_ref; }
  unsigned long Release() override {
    if (_owner)
      return _owner->Release();
    if (_ref > 1)
      return --_ref;
    return ReleaseLast();
  }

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
  // Binds an object made apart (an extension) to the object it extends; E_FAIL once bound, for
  // a null object or for the object itself.
  virtual HRESULT SetImpl(KVRBaseUnknown* iImpl);
  // True once the component is deleted; an extension answers for its object.
  virtual bool IsNull() const;
  // 1 when iOther is the same component (the same IUnknown), else 0.
  virtual int IsEqual(IUnknown* iOther);
  // A change of the component's state (0 live, 1 removed, 2 deleted). The base passes the
  // change on to the object's extensions, so that an extension learns that its object goes.
  virtual HRESULT ChangeComponentState(int iFromState, int iToState, const void* iContext);
  // Runs ChangeComponentState on the object behind this pointer (an extension's object).
  HRESULT InvokeChangeComponentState(int iFromState, int iToState,
                                     const void* iContext = nullptr) {
    return GetImpl()->ChangeComponentState(iFromState, iToState, iContext);
  }

  // Interfaces the object's own class answers, without the dictionary (one table per class).
  // The root answers none. Inline: a class's table ends in this answer, which then reads
  // nothing of the object (an out-of-line call would first read the object's first table
  // pointer to find this part, a line of its own for most model objects).
  virtual void* FindClassInterface(const IID&) { return nullptr; }
  // The table of the root, which KVR_DECLARE_CLASS extends: no interface.
  using KVRTableClass = KVRBaseUnknown;
  static constexpr ::kvrom_detail::IIDFilter KVRClassFilter{};
  [[gnu::always_inline]] void* KVRMatchClass(const IID&) { return nullptr; }

  // --- object modeler internals ---
  // The interface without adding a reference; null when the object does not answer it. A
  // class refines it to refuse or add answers; the base answers as ResolveAsBase.
  virtual void* ResolveInterface(const IID& iIID) { return ResolveAsBase(iIID); }
  // Whether QueryInterface goes through ResolveInterface (the default) or straight to the
  // base's answer. A class that refines ResolveInterface and clears this while it answers like
  // the base must set it whenever the refinement applies.
  void SetRefinesQueries(bool iRefines) { _refinesQueries = iRefines; }
  bool RefinesQueries() const { return _refinesQueries; }
  // Makes this object an extension of iOwner: its references and queries go to the owner.
  void SetExtensionOwner(KVRBaseUnknown* iOwner) { _owner = iOwner; }
  KVRBaseUnknown* GetExtensionOwner() const { return _owner; }
  unsigned long RefCount() const { return _owner ? _owner->RefCount() : _ref; }
  // The order of creation: a later object has a greater serial.
  std::uint64_t Serial() const;
  kvrom::ExtensionTable* Extensions(bool iCreate);
  kvrom::ExtensionTable* ExistingExtensions() const { return _extensions; }
  kvrom::WeakBlock* Weak();

protected:
  // The class's own table (which never holds IUnknown or KVRBaseUnknown, so it goes first: most
  // queries end there), IUnknown, KVRBaseUnknown, then the dictionary. Inline, so that queries
  // and the classes that refine ResolveInterface answer their own interfaces without more calls.
  void* ResolveAsBase(const IID& iIID) {
    if (void* itf = FindClassInterface(iIID))
      return itf;
    if (iIID == IUnknown::ClassIID)
      return static_cast<IUnknown*>(this);
    if (iIID == KVRBaseUnknown::ClassIID)
      return this;
    return kvrom::AnswerFromDictionary(this, iIID);
  }

private:
  friend struct kvrom::LiveObjects;
  // The last reference goes: the object and its extensions are destroyed.
  unsigned long ReleaseLast();
  void DestroyExtensions();

  // What every query and reference reads comes first: a class can keep it on one cache line
  // with its own most read members (see host/ttrs/RGE.h).
  std::uint32_t _ref = 1;
  bool _refinesQueries = true;
  KVRBaseUnknown* _owner = nullptr;
  kvrom::ExtensionTable* _extensions = nullptr;
  kvrom::WeakBlock* _weak = nullptr;
  // Position in the leak accounting's table of live objects.
  std::uint32_t _liveIndex = 0;
};

inline constexpr const IID& IID_KVRBaseUnknown = KVRBaseUnknown::ClassIID;

namespace kvrom {

// A class's table as one run of comparisons, its bases' included: no call per level.
template <class C> [[gnu::always_inline]] inline void* MatchInterfaces(C*, const IID&) {
  return nullptr;
}

template <class C, class I, class... Rest>
[[gnu::always_inline]] inline void* MatchInterfaces(C* iSelf, const IID& iIID) {
  if (void* p = I::KVRMatchInterface(static_cast<I*>(iSelf), iIID))
    return p;
  return MatchInterfaces<C, Rest...>(iSelf, iIID);
}

// The class whose FindClassInterface a class uses (its own, or the one it inherits).
template <class O> O* FindClassInterfaceOwner(void* (O::*)(const IID&));
template <class C>
using FindClassInterfaceOf =
    std::remove_pointer_t<decltype(FindClassInterfaceOwner(&C::FindClassInterface))>;

// True when the class answers through the table of a KVR_DECLARE_CLASS: its filter and its
// KVRMatchClass then say what FindClassInterface answers. A class that writes its own
// FindClassInterface has none.
template <class C>
inline constexpr bool HasClassTable =
    std::is_same_v<typename C::KVRTableClass, FindClassInterfaceOf<C>>;

template <class C> constexpr ::kvrom_detail::IIDFilter ClassFilterOf() {
  if constexpr (HasClassTable<C>)
    return C::KVRClassFilter;
  else
    return ::kvrom_detail::IIDFilter::All();
}

template <class C, class... Interfaces> constexpr ::kvrom_detail::IIDFilter InterfacesFilter() {
  return (::kvrom_detail::IIDFilter{} | ... | Interfaces::KVRInterfaceFilter);
}

// A table of a few interfaces is compared faster than filtered; a filter that holds most
// identifiers turns few away.
constexpr bool FiltersQueries(const ::kvrom_detail::IIDFilter& iFilter) {
  return iFilter.Count() > 3 && iFilter.Count() < 128;
}

} // namespace kvrom

// In a class body: its metaclass and the interfaces the class derives from (its table).
// Base is the class it derives from (KVRBaseUnknown for a first-level class).
// The filter of every identifier the table and the base's answer turns most others away
// first.
#define KVR_DECLARE_CLASS(Class, Base, ...)                                                        \
public:                                                                                            \
  static const KVRMetaClass* MetaObject();                                                         \
  const KVRMetaClass* GetMetaObject() const override;                                              \
  static constexpr ::kvrom_detail::IIDFilter KVRClassFilter =                                      \
      ::kvrom::InterfacesFilter<Class __VA_OPT__(, ) __VA_ARGS__>() |                              \
      ::kvrom::ClassFilterOf<Base>();                                                              \
  using KVRTableClass = Class;                                                                     \
  void* FindClassInterface(const IID& iIID) override {                                             \
    if constexpr (::kvrom::FiltersQueries(KVRClassFilter))                                         \
      if (!KVRClassFilter.MayHold(iIID))                                                           \
        return nullptr;                                                                            \
    return KVRMatchClass(iIID);                                                                    \
  }                                                                                                \
  [[gnu::always_inline]] void* KVRMatchClass(const IID& iIID) {                                    \
    if (void* p = ::kvrom::MatchInterfaces<Class __VA_OPT__(, ) __VA_ARGS__>(this, iIID))          \
      return p;                                                                                    \
    if constexpr (::kvrom::HasClassTable<Base>)                                                    \
      return Base::KVRMatchClass(iIID);                                                            \
    else                                                                                           \
      return Base::FindClassInterface(iIID);                                                       \
  }                                                                                                \
  using KVRClassBase = Base;                                                                       \
                                                                                                   \
private:
