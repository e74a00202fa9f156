// Texts handed to callers as wide strings, which they free with KVRFreeWideString.
#pragma once

#include "system/KVRAllocString.h"
#include "system/KVRUnicodeString.h"

namespace kvrhost {

// A new wide copy of iText in *oText; when memory is short *oText is null.
inline HRESULT HandOutWideText(const KVRUnicodeString& iText, wchar_t** oText) {
  if (!oText)
    return E_INVALIDARG;
  const int length = iText.GetLengthInChar();
  *oText = KVRAllocWideString(length);
  if (!*oText)
    return E_OUTOFMEMORY;
  iText.ConvertToWChar(*oText, length + 1);
  return S_OK;
}

} // namespace kvrhost
