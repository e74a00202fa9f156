#include "system/KVRAllocString.h"

#include <cstddef>
#include <new>

char* KVRAllocString(int iSize) {
  if (iSize < 0)
    return nullptr;
  return new (std::nothrow) char[static_cast<std::size_t>(iSize) + 1]();
}

void KVRFreeString(char* iText) {
  delete[] iText;
}

wchar_t* KVRAllocWideString(int iSize) {
  if (iSize < 0)
    return nullptr;
  return new (std::nothrow) wchar_t[static_cast<std::size_t>(iSize) + 1]();
}

void KVRFreeWideString(wchar_t* iText) {
  delete[] iText;
}
