#include "system/KVRAllocString.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// Room for iSize characters and the terminating zero, all zero, straight from the C heap: texts
// are made and freed by the thousand in walks over a model, and the C++ array allocation adds
// only layers above the same call. Freeing one with delete[] is still caught by the memory
// checker. The terminator is written apart from the characters, so that the compiler keeps the
// allocation a plain malloc (a fill of the whole block would become a calloc, which passes by
// the allocator's cache of freed blocks).
template <class C> C* AllocZeroText(int iSize) {
  if (iSize < 0)
    return nullptr;
  const std::size_t length = static_cast<std::size_t>(iSize);
  C* text = static_cast<C*>(std::malloc((length + 1) * sizeof(C)));
  if (!text)
    return nullptr;
  text[length] = C(0);
  std::memset(text, 0, length * sizeof(C));
  return text;
}

} // namespace

char* KVRAllocString(int iSize) {
  return AllocZeroText<char>(iSize);
}

void KVRFreeString(char* iText) {
  std::free(iText);
}

wchar_t* KVRAllocWideString(int iSize) {
  return AllocZeroText<wchar_t>(iSize);
}

void KVRFreeWideString(wchar_t* iText) {
  std::free(iText);
}
