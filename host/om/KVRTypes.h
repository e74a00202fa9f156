// Result codes and the small scalar types that every host and library interface uses.
#pragma once

#include <cstdint>

using HRESULT = std::int32_t;
using KVRBoolean = unsigned char;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
// The unsigned literal wraps to a negative 32-bit value in the cast, so the top bit alone makes
// FAILED true for this and the codes below.
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// S_FALSE (1) counts as success here, so code that must tell it from S_OK has to compare the value
// itself.
inline constexpr bool SUCCEEDED(HRESULT hr) {
  return hr >= 0;
}
inline constexpr bool FAILED(HRESULT hr) {
  return hr < 0;
}

#define KVR_EXPORT __attribute__((visibility("default")))
