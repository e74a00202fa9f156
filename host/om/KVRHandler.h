// Handlers: smart references to an interface. A handler holds one reference; assigned from
// another interface it asks for its own; dereferenced while null it raises the platform's
// null-handler error.
#pragma once

#include "om/KVRBaseUnknown.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace kvrom {
[[noreturn]] KVR_EXPORT void ThrowNullHandler(const char* iInterfaceName);
} // namespace kvrom

template <class I> class KVRHandler {
public:
  using Interface = I;

  KVRHandler() = default;
  KVRHandler(std::nullptr_t) {}
  KVRHandler(I* iPointer) : _p(iPointer) {
    if (_p)
      _p->AddRef();
  }
  template <class J, class = std::enable_if_t<!std::is_same_v<J, I>>> KVRHandler(J* iPointer) {
    Assign(iPointer);
  }
  KVRHandler(const KVRHandler& iOther) : KVRHandler(iOther._p) {}
  KVRHandler(KVRHandler&& iOther) noexcept : _p(std::exchange(iOther._p, nullptr)) {}
  template <class J> KVRHandler(const KVRHandler<J>& iOther) { Assign(iOther.get()); }
  ~KVRHandler() { Clear(); }

  KVRHandler& operator=(const KVRHandler& iOther) {
    KVRHandler copy(iOther);
    Swap(copy);
    return *this;
  }
  KVRHandler& operator=(KVRHandler&& iOther) noexcept {
    KVRHandler moved(std::move(iOther));
    Swap(moved);
    return *this;
  }
  KVRHandler& operator=(I* iPointer) {
    KVRHandler copy(iPointer);
    Swap(copy);
    return *this;
  }
  template <class J> KVRHandler& operator=(J* iPointer) {
    KVRHandler copy(iPointer);
    Swap(copy);
    return *this;
  }
  template <class J> KVRHandler& operator=(const KVRHandler<J>& iOther) {
    KVRHandler copy(iOther.get());
    Swap(copy);
    return *this;
  }
  KVRHandler& operator=(std::nullptr_t) {
    Clear();
    return *this;
  }

  I* operator->() const {
    if (!_p)
      kvrom::ThrowNullHandler(I::InterfaceName);
    return _p;
  }
  I& operator*() const { return *operator->(); }
  operator I*() const { return _p; }
  I* get() const { return _p; }
  bool operator!() const { return _p == nullptr; }
  bool IsNull() const { return _p == nullptr; }
  explicit operator bool() const { return _p != nullptr; }

  // Takes over a reference the caller already owns (a factory's or a query's result).
  void Attach(I* iPointer) {
    Clear();
    _p = iPointer;
  }
  // Gives up the reference to the caller.
  I* Detach() { return std::exchange(_p, nullptr); }
  // For an out argument of a query or factory: the handler takes the reference it gets.
  void** Out() {
    Clear();
    return reinterpret_cast<void**>(&_p);
  }
  I** OutTyped() {
    Clear();
    return &_p;
  }

  void Swap(KVRHandler& iOther) noexcept { std::swap(_p, iOther._p); }

private:
  template <class J> void Assign(J* iPointer) {
    if (!iPointer)
      return;
    if constexpr (std::is_convertible_v<J*, I*>) {
      _p = iPointer;
      _p->AddRef();
    } else {
      void* itf = nullptr;
      if (SUCCEEDED(iPointer->QueryInterface(I::ClassIID, &itf)))
        _p = static_cast<I*>(itf);
    }
  }
  void Clear() {
    if (I* p = std::exchange(_p, nullptr))
      p->Release();
  }

  I* _p = nullptr;
};

using KVRBaseUnknown_var = KVRHandler<KVRBaseUnknown>;
using IUnknown_var = KVRHandler<IUnknown>;

#define KVR_DECLARE_HANDLER(Interface) using Interface##_var = KVRHandler<Interface>

// A KVRBaseUnknown handler on any interface pointer; null when the pointer is null or the
// object gives no KVRBaseUnknown.
KVR_EXPORT KVRBaseUnknown_var MakeBaseUnknownVar(IUnknown* iPointer);

// Releases an interface pointer and sets it to null.
template <class T> void ReleaseInterfacePtr(T*& ioPointer) {
  if (ioPointer)
    ioPointer->Release();
  ioPointer = nullptr;
}

// QueryInterface that accepts a null object (E_FAIL then).
KVR_EXPORT HRESULT KVROmxQI(IUnknown* iObject, const IID& iIID, void** oPPV);

// True (1) when both pointers are the same component (same IUnknown); two nulls are the same.
KVR_EXPORT int KVRComCmp(IUnknown* iFirst, IUnknown* iSecond);

template <class I, class J> bool operator==(const KVRHandler<I>& a, const KVRHandler<J>& b) {
  return KVRComCmp(a.get(), b.get()) != 0;
}
