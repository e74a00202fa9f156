// The root of every interface: reference counting and interface queries.
#pragma once

#include "om/IID.h"
#include "om/KVRTypes.h"

// The static members serve the tables of KVR_DECLARE_CLASS. A filter must hold every identifier
// its match function answers, because a class may reject an identifier on the filter alone; the
// macros below extend both together.
class KVR_EXPORT IUnknown {
public:
  static constexpr IID ClassIID = KVR_IID("{00000000-0000-0000-C000-000000000046}");
  static constexpr const char* InterfaceName = "IUnknown";

  // In KVRBaseUnknown a successful query adds a reference that the caller must release, and a
  // failed one leaves *oPPV null.
  virtual HRESULT QueryInterface(const IID& iIID, void** oPPV) = 0;
  virtual unsigned long AddRef() = 0;
  // KVRBaseUnknown starts its count at 1, so the creator holds a reference without calling AddRef.
  // The Release that drops the last one destroys the object and returns 0.
  virtual unsigned long Release() = 0;

  // The end of each chain of matches: a declared interface compares its own identifier, then asks
  // its base, and null here lets the class try its next interface. IUnknown's own identifier is
  // not answered here; KVRBaseUnknown::ResolveAsBase compares it after the class table.
  static void* KVRMatchInterface(IUnknown*, const IID&) { return nullptr; }
  // The identifiers KVRMatchInterface answers: none here.
  static constexpr ::kvrom_detail::IIDFilter KVRInterfaceFilter{};

protected:
  // Protected, so that code holding an IUnknown pointer gives it up with Release and cannot delete
  // it.
  virtual ~IUnknown() = default;
};

inline constexpr const IID& IID_IUnknown = IUnknown::ClassIID;

// Declares an interface's identifier and name inside its class body. Interfaces derive
// virtually from KVRBaseUnknown (or IUnknown), so an object that answers several of them
// has one reference count and one identity.
#define KVR_DECLARE_INTERFACE_BASE(Name, Base, IIDText)                                            \
public:                                                                                            \
  static constexpr IID ClassIID = KVR_IID(IIDText);                                                \
  static constexpr const char* InterfaceName = #Name;                                              \
  static constexpr ::kvrom_detail::IIDFilter KVRInterfaceFilter =                                  \
      ::kvrom_detail::IIDFilter::Of(ClassIID) | Base::KVRInterfaceFilter;                          \
  static void* KVRMatchInterface(Name* iSelf, const IID& iIID) {                                   \
    if (iIID == ClassIID)                                                                          \
      return static_cast<Name*>(iSelf);                                                            \
    return Base::KVRMatchInterface(iSelf, iIID);                                                   \
  }                                                                                                \
                                                                                                   \
private:

// For an interface that extends only IUnknown. One that derives from another interface needs the
// BASE form, or queries for the parent's identifier find no match through it. The expansion ends
// in private:, so the class body must write public: before its methods.
#define KVR_DECLARE_INTERFACE(Name, IIDText) KVR_DECLARE_INTERFACE_BASE(Name, IUnknown, IIDText)

// For host interfaces that have no published identifier: one is made from the name.
#define KVR_DECLARE_NAMED_INTERFACE_BASE(Name, Base)                                               \
public:                                                                                            \
  static constexpr IID ClassIID = ::kvrom_detail::IIDFromName(#Name);                              \
  static constexpr const char* InterfaceName = #Name;                                              \
  static constexpr ::kvrom_detail::IIDFilter KVRInterfaceFilter =                                  \
      ::kvrom_detail::IIDFilter::Of(ClassIID) | Base::KVRInterfaceFilter;                          \
  static void* KVRMatchInterface(Name* iSelf, const IID& iIID) {                                   \
    if (iIID == ClassIID)                                                                          \
      return static_cast<Name*>(iSelf);                                                            \
    return Base::KVRMatchInterface(iSelf, iIID);                                                   \
  }                                                                                                \
                                                                                                   \
private:

// The identifier follows from the exact spelling of the name, so renaming the interface changes it
// for everyone who queries it.
#define KVR_DECLARE_NAMED_INTERFACE(Name) KVR_DECLARE_NAMED_INTERFACE_BASE(Name, IUnknown)

// An interface without a declaration macro of its own can yield the identifier it inherits from
// its base.
template <class I> constexpr const IID& KVRIIDOf() {
  return I::ClassIID;
}
