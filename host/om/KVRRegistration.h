// Registration of a class with the object modeler, written as one block at the bottom of
// the class's source file:
//
//   KVR_IMPLEMENT_CLASS(KVREQDMFormat, DataExtension, "KVRTPSTolerance")
//   KVR_EXTENSION_OF(KVREQDMFormat, "KVRTPSDimension")
//   KVR_TIE_ENTRY(KVRIQDMFormat, KVREQDMFormat)
//
// Each macro builds a static registrar whose destructor undoes the registration when the
// library is unloaded. Registrars find each other by name, so they do not depend on the
// order of static initializers.
#pragma once

#include "om/KVRDictionary.h"
#include "om/KVRMetaClass.h"

#include <concepts>
#include <type_traits>

#ifndef KVR_FRAMEWORK_NAME
#define KVR_FRAMEWORK_NAME "KVRTest"
#endif

namespace kvrom {

template <class C> KVRMetaClass::Factory FactoryOf() {
  if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
    return []() -> KVRBaseUnknown* { return new C(); };
  else
    return nullptr;
}

// KVRBaseUnknown must be a virtual base, so that a class answering several interfaces has
// a single count and identity.
template <class C>
concept HasSingleVirtualBaseUnknown =
    std::is_convertible_v<C*, KVRBaseUnknown*> && !requires(KVRBaseUnknown * p) {
  static_cast<C*>(p);
};

struct ClassRegistrar {
  explicit ClassRegistrar(const KVRMetaClass* iMeta) : meta(const_cast<KVRMetaClass*>(iMeta)) {
    KVRMetaClass::Register(meta);
  }
  ~ClassRegistrar() { KVRMetaClass::Unregister(meta); }
  KVRMetaClass* meta;
};

struct ExtensionOfRegistrar {
  ExtensionOfRegistrar(const KVRMetaClass* iMeta, const char* iLateType) {
    const_cast<KVRMetaClass*>(iMeta)->SetExtensionOf(iLateType);
  }
};

struct EntryRegistrar {
  EntryRegistrar(const char* iClass, const IID& iIID, const char* iInterface,
                 KVRCreatorFunction iCreator, const char* iCreatorName,
                 KVRConditionFunction iCondition = nullptr)
      : className(iClass), iid(iIID) {
    KVRFillDictionary(iClass, iIID, iInterface, iCreator, iCreatorName, iCondition);
  }
  ~EntryRegistrar() { KVRRemoveFromDictionary(className, iid); }
  const char* className;
  IID iid;
};

// The forwarder of an interface onto a class that does not derive from it: a small class
// deriving from KVRTie<Interface, Class>, one line per method through Impl().
template <class I, class C> class KVRTie : public I, public virtual KVRBaseUnknown {
public:
  explicit KVRTie(KVRBaseUnknown* iImplementation)
      : _implementation(dynamic_cast<C*>(iImplementation)) {}
  void* FindClassInterface(const IID& iIID) override {
    return I::KVRMatchInterface(static_cast<I*>(this), iIID);
  }

protected:
  C* Impl() const { return _implementation; }

private:
  C* _implementation;
};

} // namespace kvrom

using kvrom::KVRTie;

// Forwarder construction, as the creators use it: a BOA creator hands back the
// implementation itself; a TIE creator builds the forwarder and links it to the
// implementation it forwards to.
inline KVRBaseUnknown* ToCreateBOA(KVRBaseUnknown* iImplementation) {
  return iImplementation;
}
template <class Forwarder> KVRBaseUnknown* Tie_Link(KVRBaseUnknown* iImplementation) {
  return iImplementation ? new Forwarder(iImplementation) : nullptr;
}

#define KVR_IMPLEMENT_CLASS(Class, Kind, LateType)                                                 \
  static_assert(::kvrom::HasSingleVirtualBaseUnknown<Class>,                                       \
                #Class " must derive from KVRBaseUnknown virtually");                              \
  const KVRMetaClass* Class::MetaObject() {                                                        \
    static KVRMetaClass meta(#Class, KVRMetaClassKind::Kind, Class::KVRClassBase::MetaObject(),    \
                             LateType, KVR_FRAMEWORK_NAME, sizeof(Class),                          \
                             ::kvrom::FactoryOf<Class>());                                         \
    return &meta;                                                                                  \
  }                                                                                                \
  const KVRMetaClass* Class::GetMetaObject() const {                                               \
    return MetaObject();                                                                           \
  }                                                                                                \
  static ::kvrom::ClassRegistrar kvrClassRegistrar_##Class(Class::MetaObject());

#define KVR_EXTENSION_OF(Class, LateType)                                                          \
  static ::kvrom::ExtensionOfRegistrar KVR_CONCAT(kvrExtensionOf_##Class##_,                       \
                                                  __LINE__)(Class::MetaObject(), LateType);

#define KVR_CONCAT_INNER(a, b) a##b
#define KVR_CONCAT(a, b) KVR_CONCAT_INNER(a, b)

#define KVR_DEFINE_ENTRY(Prefix, Interface, Class, Body, Condition)                                \
  extern "C" KVR_EXPORT KVRBaseUnknown* Prefix##Interface##Class(KVRBaseUnknown* iImpl) {          \
    Body                                                                                           \
  }                                                                                                \
  static ::kvrom::EntryRegistrar kvrEntry_##Prefix##Interface##Class(                              \
      #Class, Interface::ClassIID, #Interface, &Prefix##Interface##Class,                          \
      #Prefix #Interface #Class, Condition);

// TIE of a class that derives from the interface: the creator hands back the class itself.
#define KVR_TIE_ENTRY(Interface, Class)                                                            \
  static_assert(std::is_base_of_v<Interface, Class>, #Class " does not derive from " #Interface);  \
  KVR_DEFINE_ENTRY(CreateTIE, Interface, Class, return ToCreateBOA(iImpl);, nullptr)

#define KVR_TIE_ENTRY_IF(Interface, Class, Condition)                                              \
  static_assert(std::is_base_of_v<Interface, Class>, #Class " does not derive from " #Interface);  \
  KVR_DEFINE_ENTRY(CreateTIE, Interface, Class, return ToCreateBOA(iImpl);, Condition)

// TIE through a forwarder class (KVRTie<Interface, Class>) that the object then owns.
#define KVR_TIE_FORWARDER_ENTRY(Interface, Class, Forwarder)                                       \
  KVR_DEFINE_ENTRY(CreateTIE, Interface, Class, return Tie_Link<Forwarder>(iImpl);, nullptr)

#define KVR_TIE_FORWARDER_ENTRY_IF(Interface, Class, Forwarder, Condition)                         \
  KVR_DEFINE_ENTRY(CreateTIE, Interface, Class, return Tie_Link<Forwarder>(iImpl);, Condition)

// BOA: the class derives from the interface and is handed back itself.
#define KVR_BOA_ENTRY(Interface, Class)                                                            \
  static_assert(std::is_base_of_v<Interface, Class>, #Class " does not derive from " #Interface);  \
  KVR_DEFINE_ENTRY(CreateBOA, Interface, Class, return ToCreateBOA(iImpl);, nullptr)
